/*
 * Stores picture, music and film details and reads them back through the unit that refers to them.
 * Each test adds a media row, passes its id to AddFile and asks for the details by the returned
 * unit id, so both the stored columns and the link from the unit are covered. Values left unset
 * have to come back as null.
 */
#include "CatalogueFixture.h"

namespace
{
class MediaInformation : public CatalogueTest
{
protected:
    // Adds a file unit that refers to the given media row, or to none when info is null. The
    // storage is made on the first call and reused; Shelf is 0 until then, and each test starts
    // with a fresh fixture.
    int AddFile(int category, const CNullable<int>& info)
    {
        if (Shelf == 0)
            Shelf = Db.AddStorage("Shelf", "");
        return Db.AddUnit(UnitType::File, "file", "", category, Shelf, 0, info, 1, {}, {}, 0, true);
    }

    int Shelf = 0;
};
}

TEST_F(MediaInformation, PictureRowsOfNullsGetAscendingIdsAndReadBackThroughTheirUnit)
{
    const int empty = Db.AddPictureInfo(PictureInfo());
    const int filled = Db.AddPictureInfo(PictureInfo(1920, 1080, 72, 96, 24));
    EXPECT_GT(filled, empty);
    EXPECT_EQ(Value(wxString::Format("SELECT Width IS NULL AND ColorDepth IS NULL FROM PictureInfo "
                                     "WHERE PictureInfoID = %d",
                                     empty)),
              "1");

    const PictureInfo read = Db.GetPictureInfo(AddFile(BuiltInCategory::Picture, filled));
    EXPECT_EQ(read.PictureInfoID, CNullable<int>(filled));
    EXPECT_EQ(read.Width, CNullable<std::int64_t>(1920));
    EXPECT_EQ(read.Height, CNullable<std::int64_t>(1080));
    EXPECT_EQ(read.HorizontalResolution, CNullable<std::int64_t>(72));
    EXPECT_EQ(read.VerticalResolution, CNullable<std::int64_t>(96));
    EXPECT_EQ(read.ColorDepth, CNullable<std::int64_t>(24));
}

TEST_F(MediaInformation, MusicTextsAreStoredExactlyAndNullsStayNull)
{
    MusicInfo music;
    music.Duration = 215;
    music.Bitrate = 320;
    music.ChannelsNumber = 2;
    music.SamplingRate = 44100;
    music.Artist = wxString("AC/DC");
    music.Title = wxString("It's a Long Way to the Top (If You Wanna Rock 'n' Roll)");
    // An empty album is a present value, while Genre is never set. The typeof query at the end
    // shows the difference in the table itself: "text" for the one and "null" for the other,
    // joined to "textnull".
    music.Album = wxString();
    music.Year = 1975;
    music.TrackNumber = 1;
    music.Comments = wxString::FromUTF8("\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f \"live\"; DROP TABLE Units; --");

    const int info = Db.AddMusicInfo(music);
    const MusicInfo read = Db.GetMusicInfo(AddFile(BuiltInCategory::Music, info));
    EXPECT_EQ(read.MusicInfoID, info);
    EXPECT_EQ(read.Duration, music.Duration);
    EXPECT_EQ(read.Bitrate, music.Bitrate);
    EXPECT_EQ(read.ChannelsNumber, music.ChannelsNumber);
    EXPECT_EQ(read.SamplingRate, music.SamplingRate);
    EXPECT_EQ(read.Artist, music.Artist);
    EXPECT_EQ(read.Title, music.Title);
    EXPECT_EQ(read.Album, music.Album);
    EXPECT_EQ(read.Year, music.Year);
    EXPECT_EQ(read.TrackNumber, music.TrackNumber);
    EXPECT_TRUE(read.Genre.IsNull());
    EXPECT_EQ(read.Comments, music.Comments);
    EXPECT_EQ(
        Value(wxString::Format("SELECT typeof(Album) || typeof(Genre) FROM MusicInfo WHERE MusicInfoID = %d", info)),
        "textnull");
}

TEST_F(MediaInformation, FilmWithoutCodecReadsItAsNull)
{
    FilmInfo film;
    film.Width = 720;
    film.Height = 576;
    const int info = Db.AddFilmInfo(film);
    const FilmInfo read = Db.GetFilmInfo(AddFile(BuiltInCategory::Film, info));
    EXPECT_EQ(read.FilmInfoID, info);
    EXPECT_EQ(read.Width, CNullable<std::int64_t>(720));
    EXPECT_EQ(read.Height, CNullable<std::int64_t>(576));
    EXPECT_TRUE(read.Codec.IsNull());
    EXPECT_TRUE(read.Duration.IsNull());
}

TEST_F(MediaInformation, UnitWithoutMediaRowReadsAllNull)
{
    // The unit exists but names no media row. All three readers are tried on it, although its
    // category is Music, and each has to return nulls and not throw.
    const int unit = AddFile(BuiltInCategory::Music, {});
    const MusicInfo music = Db.GetMusicInfo(unit);
    EXPECT_TRUE(music.Duration.IsNull() && music.Artist.IsNull() && music.Title.IsNull() && music.Year.IsNull() &&
                music.Comments.IsNull());
    EXPECT_TRUE(Db.GetPictureInfo(unit).PictureInfoID.IsNull());
    EXPECT_TRUE(Db.GetFilmInfo(unit).Codec.IsNull());
    // No unit has this id, and the answer is the same as for a unit without details.
    EXPECT_TRUE(Db.GetMusicInfo(9999).Title.IsNull());
}
