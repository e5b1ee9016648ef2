#include "dialogs/FilmInfoTab.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CFilmInfoTab::SetDuration(int seconds)
{
    Duration = DurationText(seconds);
}

void CFilmInfoTab::SetWidth(int pixels)
{
    Width = wxString::Format("%d", pixels);
}

void CFilmInfoTab::SetHeight(int pixels)
{
    Height = wxString::Format("%d", pixels);
}

void CFilmInfoTab::SetBitrate(int kbitPerSecond)
{
    Bitrate = wxString::Format(_("%d kbit/s"), kbitPerSecond);
}

void CFilmInfoTab::CreateControls()
{
    SetPageContent(this, CreateValueBox(this, _("Video:"),
                                        {{DurationId, _("Duration:"), Duration},
                                         {WidthId, _("Width:"), Width},
                                         {HeightId, _("Height:"), Height},
                                         {BitrateId, _("Bitrate:"), Bitrate},
                                         {CodecId, _("Codec:"), Codec}}));
}
