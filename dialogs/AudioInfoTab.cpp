#include "dialogs/AudioInfoTab.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CAudioInfoTab::SetTrackNumber(int trackNumber)
{
    TrackNumber = wxString::Format("%d", trackNumber);
}

void CAudioInfoTab::SetYear(int year)
{
    Year = wxString::Format("%d", year);
}

void CAudioInfoTab::SetDuration(int seconds)
{
    Duration =
        wxString::Format(_("%02d:%02d:%02d (%d seconds)"), seconds / 3600, seconds % 3600 / 60, seconds % 60, seconds);
}

void CAudioInfoTab::SetBitrate(int kbitPerSecond)
{
    Bitrate = wxString::Format(_("%d kbit/s"), kbitPerSecond);
}

void CAudioInfoTab::SetSamplingRate(int hertz)
{
    SamplingRate = wxString::Format(_("%d Hz"), hertz);
}

void CAudioInfoTab::SetChannels(int channels)
{
    // Any other count is followed by a lone blank.
    const wxString kind = channels == 1 ? _("(mono)") : channels == 2 ? _("(stereo)") : wxString();
    Channels = wxString::Format("%d %s", channels, kind);
}

void CAudioInfoTab::CreateControls()
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(CreateValueBox(this, _("Tag Info:"),
                                {{TrackNumberId, _("Track #:"), TrackNumber},
                                 {TitleId, _("Title:"), Title},
                                 {ArtistId, _("Artist:"), Artist},
                                 {AlbumId, _("Album:"), Album},
                                 {YearId, _("Year:"), Year},
                                 {GenreId, _("Genre:"), Genre}},
                                ValueStyle::Copyable),
                 wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    content->Add(CreateValueBox(this, _("File Info:"),
                                {{DurationId, _("Duration:"), Duration},
                                 {BitrateId, _("Bitrate:"), Bitrate},
                                 {SamplingRateId, _("Sampling Rate:"), SamplingRate},
                                 {ChannelsId, _("Channels:"), Channels}}),
                 wxSizerFlags().Expand());
    SetPageContent(this, content);
}
