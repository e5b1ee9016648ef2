#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The media page of a music file: its tags and audio properties, display only. The
/// properties dialog calls a setter for each value that is known; a value never set shows
/// empty.
class CAudioInfoTab final : public CPropertyPage
{
public:
    enum ControlId
    {
        TitleId = 1084,
        TrackNumberId = 1085,
        ArtistId = 1086,
        AlbumId = 1087,
        YearId = 1088,
        GenreId = 1089,
        DurationId = 1090,
        BitrateId = 1091,
        SamplingRateId = 1092,
        ChannelsId = 1093,
    };

    CAudioInfoTab() = default;

    void SetTitle(const wxString& title) { Title = title; }
    void SetTrackNumber(std::int64_t trackNumber);
    void SetArtist(const wxString& artist) { Artist = artist; }
    void SetAlbum(const wxString& album) { Album = album; }
    void SetYear(std::int64_t year);
    void SetGenre(const wxString& genre) { Genre = genre; }
    void SetDuration(std::int64_t seconds);
    void SetBitrate(std::int64_t kbitPerSecond);
    void SetSamplingRate(std::int64_t hertz);
    void SetChannels(std::int64_t channels);

private:
    void CreateControls() override;

    wxString Title;
    wxString TrackNumber;
    wxString Artist;
    wxString Album;
    wxString Year;
    wxString Genre;
    wxString Duration;
    wxString Bitrate;
    wxString SamplingRate;
    wxString Channels;
};
