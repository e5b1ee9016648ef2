/*
 * Turns a music file's numbers into display text and builds the page from it. The setters only
 * store strings; CreateControls later puts them into two boxes, so a value has to be set before
 * the controls are created to be shown.
 */
#include "dialogs/AudioInfoTab.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CAudioInfoTab::SetTrackNumber(std::int64_t trackNumber)
{
    TrackNumber = CountText(trackNumber);
}

void CAudioInfoTab::SetYear(std::int64_t year)
{
    Year = CountText(year);
}

void CAudioInfoTab::SetDuration(std::int64_t seconds)
{
    // The length appears twice, as DurationText writes it and in plain seconds: 125 ends in "(125
    // seconds)". The cast matches %lld on platforms where std::int64_t is long.
    Duration = wxString::Format(_("%s (%lld seconds)"), DurationText(seconds), static_cast<long long>(seconds));
}

void CAudioInfoTab::SetBitrate(std::int64_t kbitPerSecond)
{
    Bitrate = wxString::Format(_("%lld kbit/s"), static_cast<long long>(kbitPerSecond));
}

void CAudioInfoTab::SetSamplingRate(std::int64_t hertz)
{
    SamplingRate = wxString::Format(_("%lld Hz"), static_cast<long long>(hertz));
}

void CAudioInfoTab::SetChannels(std::int64_t channels)
{
    // Any other count is followed by a lone blank.
    const wxString kind = channels == 1 ? _("(mono)") : channels == 2 ? _("(stereo)") : wxString();
    // With 2 channels the count's text is followed by " (stereo)".
    Channels = CountText(channels) + " " + kind;
}

void CAudioInfoTab::CreateControls()
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    // Copyable is asked for the tags only; the box below keeps CreateValueBox's default style.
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
