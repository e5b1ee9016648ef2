#include "dialogs/FilmInfoTab.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CFilmInfoTab::SetDuration(std::int64_t seconds)
{
    Duration = DurationText(seconds);
}

void CFilmInfoTab::SetWidth(std::int64_t pixels)
{
    Width = CountText(pixels);
}

void CFilmInfoTab::SetHeight(std::int64_t pixels)
{
    Height = CountText(pixels);
}

void CFilmInfoTab::SetBitrate(std::int64_t kbitPerSecond)
{
    Bitrate = wxString::Format(_("%lld kbit/s"), static_cast<long long>(kbitPerSecond));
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
