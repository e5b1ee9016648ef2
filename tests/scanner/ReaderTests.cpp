/*
 * Checks readers that turn picture, audio and video files into catalogue records. Picture readers
 * are driven directly over byte images built in memory and written to a temporary folder. Audio
 * and video go through GetUnitInfoReader, with media made by ffmpeg at test time and one helper
 * process shared by the calls. ReadRecord joins choosing a reader, taking its record and casting
 * it, so a null result means either no reader or another record type. The last test replaces the
 * video library with a table of answers, so its conversions run without files.
 */
#include "CatalogueRecords.h"
#include "MakeMedia.h"
#include "PictureFixtures.h"
#include "scanner/BMPInfoReader.h"
#include "scanner/GetUnitInfoReader.h"
#include "scanner/InputFile.h"
#include "scanner/JPEGInfoReader.h"
#include "scanner/MediaCategory.h"
#include "scanner/MediaInfoVideoReader.h"
#include "scanner/VideoReaderProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>

namespace
{
/// The installed helper, shared by the tests of this file.
VideoReaderProcess VideoReader;

using namespace PictureFixtures;

// Compared member by member in this order, width before height. The fixtures differ: Bmp takes
// width first, while Frame and BaselineFrame take height first, so BaselineFrame(480, 640) is
// expected as {640, 480, ...}.
struct PictureValues
{
    int Width, Height, HorizontalResolution, VerticalResolution, ColorDepth;
};

struct PictureCase
{
    const char* Name;
    std::string Bytes;
    std::optional<PictureValues> Expected;  ///< none: Read is false
};

// Runs one reader type over a table of byte images. Each case overwrites the same file and gets a
// new InputFile and Reader, so no reader state passes to the next case. A failed ASSERT leaves
// this function and skips the remaining cases; the trace names the one that failed.
template <typename Reader>
void CheckPictureCases(const std::vector<PictureCase>& cases)
{
    TestFolder folder;
    for (const PictureCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        folder.WriteFile("picture", c.Bytes);
        InputFile file(folder / "picture");
        ASSERT_TRUE(file.IsOpen());
        Reader reader;
        // Read has to agree with the table both ways: a refused picture must give false, and a
        // picture with expected values must give true. GetInfo is asked only after a successful
        // Read.
        ASSERT_EQ(reader.Read(file), c.Expected.has_value());
        if (!c.Expected)
            continue;
        const auto info = std::dynamic_pointer_cast<PictureInfo>(reader.GetInfo());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Width.GetValue(), c.Expected->Width);
        EXPECT_EQ(info->Height.GetValue(), c.Expected->Height);
        EXPECT_EQ(info->HorizontalResolution.GetValue(), c.Expected->HorizontalResolution);
        EXPECT_EQ(info->VerticalResolution.GetValue(), c.Expected->VerticalResolution);
        EXPECT_EQ(info->ColorDepth.GetValue(), c.Expected->ColorDepth);
        // The reader fills in what the header tells; the record's ID has to stay null.
        EXPECT_TRUE(info->PictureInfoID.IsNull());
    }
}

// Two seconds of a 440 Hz sine as MP3. The trailing space matters, because tests append further
// ffmpeg options directly to this text.
const std::string Tone = "-f lavfi -i sine=frequency=440:duration=2:sample_rate=44100 -c:a libmp3lame ";

// Gives null when no reader is chosen or the record is not a Record, so callers assert the pointer
// before using its members. The category check is an EXPECT because gtest's ASSERT macros need a
// function returning void. It dereferences the record, so a chosen reader must have one to give.
template <typename Record>
std::shared_ptr<Record> ReadRecord(const std::string& path, int categoryId)
{
    const std::unique_ptr<UnitInfoReader> reader = GetUnitInfoReader(path, categoryId, VideoReader);
    if (reader == nullptr)
        return nullptr;
    UnitInfoPtr info = reader->GetInfo();
    EXPECT_EQ(MediaCategory::OfRecord(*info), categoryId);
    return std::dynamic_pointer_cast<Record>(info);
}
}

TEST(JPEGInfoReader, ReadsJfifHeadersAndRefusesOtherFrames)
{
    const std::string frame = BaselineFrame(480, 640);
    const std::string full = Jfif(1, 72, 72, frame);
    // Finds the start of the frame header for the truncated cases. The bytes before it hold no
    // earlier FF C0, since the quantisation table is filled with 0x10.
    const size_t frameStart = full.find("\xFF\xC0");
    // Unit 2 densities are multiplied by 2.54 and cut to whole numbers: 118 gives 299.72, so 299,
    // and 65535 gives 166458. Units 0 and 1 pass unchanged. Depth is precision times components,
    // so 12 bits by 3 is 36. The short frame ends after the first height byte: 480 is 0x01E0, so
    // 0x01 alone reads as 256 and the width as 0, yet Read still succeeds.
    CheckPictureCases<JPEGInfoReader>({
        {"dots per inch", Jfif(1, 72, 72, frame), PictureValues{640, 480, 72, 72, 24}},
        {"dots per centimetre", Jfif(2, 118, 118, frame), PictureValues{640, 480, 299, 299, 24}},
        {"100 dots per centimetre", Jfif(2, 100, 50, frame), PictureValues{640, 480, 254, 127, 24}},
        {"aspect ratio only", Jfif(0, 1, 2, frame), PictureValues{640, 480, 1, 2, 24}},
        {"largest values", Jfif(2, 65535, 65535, BaselineFrame(65535, 65535)),
         PictureValues{65535, 65535, 166458, 166458, 24}},
        {"12-bit precision", Jfif(1, 300, 300, Frame(0xC0, 12, 10, 20, 3)), PictureValues{20, 10, 300, 300, 36}},
        {"frame header cut short", full.substr(0, frameStart + 6), PictureValues{0, 256, 72, 72, 24}},
        {"progressive frame", Jfif(1, 72, 72, Frame(0xC2, 8, 480, 640, 3)), std::nullopt},
        {"one component", Jfif(1, 72, 72, Frame(0xC0, 8, 480, 640, 1)), std::nullopt},
        {"no frame header", full.substr(0, frameStart), std::nullopt},
        {"Exif instead of JFIF",
         std::string("\xFF\xD8\xFF\xE1\x00\x10"
                     "Exif\0\0",
                     12) +
             frame,
         std::nullopt},
        {"JFXX extension", "\xFF\xD8\xFF\xE0" + BigEndian16(16) + "JFXX" + std::string(9, '\0') + frame, std::nullopt},
        {"cut inside APP0", full.substr(0, 8), std::nullopt},
        {"not a JPEG", "GIF89a" + frame, std::nullopt},
        {"empty file", "", std::nullopt},
    });
}

TEST(BMPInfoReader, ReadsTheInfoHeaderAsItStands)
{
    const std::string picture = Bmp(640, 480, 24, 2835, 2835);
    // Pixels per metre are multiplied by 0.0254 and cut toward zero: 2835 gives 72.009, so 72, and
    // INT_MIN gives -54546084. A negative height keeps its sign. Missing bytes read as zero: 20
    // bytes hold the 14-byte file header, the 4-byte header size and the low half of the width,
    // 0x0280, which is 640. Only a wrong or incomplete "BM" mark is refused.
    CheckPictureCases<BMPInfoReader>({
        {"72 DPI", picture, PictureValues{640, 480, 72, 72, 24}},
        {"96 DPI", Bmp(800, 600, 32, 3780, 3780), PictureValues{800, 600, 96, 96, 32}},
        {"top-down", Bmp(640, -480, 8, 2835, 3780), PictureValues{640, -480, 72, 96, 8}},
        {"extreme values", Bmp(INT_MIN, INT_MAX, 65535, INT_MAX, INT_MIN),
         PictureValues{INT_MIN, INT_MAX, 54546084, -54546084, 65535}},
        {"cut inside the info header", picture.substr(0, 20), PictureValues{640, 0, 0, 0, 0}},
        {"file header only", picture.substr(0, 14), PictureValues{0, 0, 0, 0, 0}},
        {"not BM", "BA" + picture.substr(2), std::nullopt},
        {"one byte", "B", std::nullopt},
    });
}

TEST(GetUnitInfoReader, ChoosesTheReaderByCategoryAndPictureHeader)
{
    TestFolder folder;
    folder.WriteFile("bitmap.jpg", Bmp(64, 32, 24, 2835, 2835));  // a BMP under a JPEG name
    folder.WriteFile("photo.jpg", Jfif(1, 300, 300, BaselineFrame(20, 40)));
    folder.WriteFile("notes.jpg", "not a picture");

    // The width of 64 can only come from the BMP header, so the contents decide between the
    // picture readers, not the extension.
    const auto bitmap = ReadRecord<PictureInfo>(folder / "bitmap.jpg", BuiltInCategory::Picture);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width.GetValue(), 64);
    const auto photo = ReadRecord<PictureInfo>(folder / "photo.jpg", BuiltInCategory::Picture);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->HorizontalResolution.GetValue(), 300);

    EXPECT_EQ(GetUnitInfoReader(folder / "notes.jpg", BuiltInCategory::Picture, VideoReader), nullptr);
    EXPECT_EQ(GetUnitInfoReader(folder / "photo.jpg", 1, VideoReader), nullptr);  // Data
    EXPECT_EQ(GetUnitInfoReader(folder / "photo.jpg", 7, VideoReader), nullptr);  // a custom category
    // The category comes before the contents: a valid JPEG gets no reader when asked for as music.
    EXPECT_EQ(GetUnitInfoReader(folder / "photo.jpg", BuiltInCategory::Music, VideoReader), nullptr);
    EXPECT_EQ(GetUnitInfoReader(folder / "missing.jpg", BuiltInCategory::Picture, VideoReader), nullptr);
    EXPECT_EQ(GetUnitInfoReader(folder.Path(), BuiltInCategory::Picture, VideoReader), nullptr);  // a folder
}

TEST(AudioInfoReader, EmptyTitleAndTrackZeroStayNullWhileThePropertiesAreSet)
{
    TestFolder folder;
    MakeMedia("ffmpeg", Tone + "-ac 2 -b:a 128k -metadata title= -metadata track=0 -metadata artist=AC/DC",
              folder / "tone.mp3");
    const auto music = ReadRecord<MusicInfo>(folder / "tone.mp3", BuiltInCategory::Music);
    // A failed ASSERT inside MakeMedia returns from MakeMedia alone and the test goes on, so this
    // check is what stops it before a null record is used.
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Title.IsNull());
    EXPECT_TRUE(music->TrackNumber.IsNull());
    EXPECT_TRUE(music->Year.IsNull());
    EXPECT_TRUE(music->Album.IsNull());
    EXPECT_EQ(music->Artist.GetValue(), "AC/DC");
    // Kilobits per second, with 124 to 132 accepted.
    EXPECT_NEAR(music->Bitrate.GetValue(), 128, 4);
    EXPECT_EQ(music->ChannelsNumber.GetValue(), 2);
    // Whole seconds. An MP3 frame holds 1152 samples, and 88200 samples do not fill a whole number
    // of frames, so the stream does not end exactly at two seconds.
    EXPECT_EQ(music->Duration.GetValue(), 2);
    EXPECT_EQ(music->SamplingRate.GetValue(), 44100);
}

TEST(AudioInfoReader, FilesWithoutAudioUnderAudioNamesGiveNoRecord)
{
    TestFolder folder;
    folder.WriteFile("notes.mp3", "Just a line of text, no audio at all.\n");
    // The explicit -f is needed in both commands: ffmpeg would otherwise pick the container from
    // the output name, and .mp3 would not give a bare PNG.
    MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=64x48 -frames:v 1 -f image2 -c:v png", folder / "picture.mp3");
    MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=64x48:rate=25 -t 1 -c:v mpeg4 -f mp4", folder / "silent.m4a");
    for (const char* name : {"notes.mp3", "picture.mp3", "silent.m4a"})
    {
        SCOPED_TRACE(name);
        // Shows that the file exists and opens, so the null below comes from its contents and not
        // from a missing file.
        ASSERT_TRUE(InputFile(folder / name).IsOpen());
        EXPECT_EQ(GetUnitInfoReader(folder / name, BuiltInCategory::Music, VideoReader), nullptr);
    }
    // A real tone keeps its record.
    MakeMedia("ffmpeg", Tone, folder / "tone.mp3");
    const auto music = ReadRecord<MusicInfo>(folder / "tone.mp3", BuiltInCategory::Music);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->SamplingRate.GetValue(), 44100);
}

// Minus signs in number tags must not end up as negative numbers in the catalogue; the record
// itself is still made.
TEST(AudioInfoReader, NegativeTrackAndYearTexts_StayNull)
{
    TestFolder folder;
    MakeMedia("ffmpeg", Tone + "-metadata track=-5 -metadata date=-7", folder / "tone.mp3");
    const auto music = ReadRecord<MusicInfo>(folder / "tone.mp3", BuiltInCategory::Music);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->TrackNumber.IsNull());
    EXPECT_TRUE(music->Year.IsNull());
}

TEST(AudioInfoReader, KeepsCyrillicAndLatin1TagTexts)
{
    TestFolder folder;
    // The command runs through a shell, so the artist needs single quotes to keep its space. The
    // Cyrillic file name also tests that a path outside ASCII reaches the audio reader.
    MakeMedia("ffmpeg",
              Tone + "-ac 1 -b:a 64k -metadata title=Песня -metadata album=Альбом -metadata 'artist=Café Señor' "
                     "-metadata track=7 -metadata date=1999 -metadata genre=Rock",
              folder / "песня.mp3");
    const auto music = ReadRecord<MusicInfo>(folder / "песня.mp3", BuiltInCategory::Music);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Title.GetValue(), wxString::FromUTF8("Песня"));
    EXPECT_EQ(music->Album.GetValue(), wxString::FromUTF8("Альбом"));
    // A hex escape takes in all hex digits that follow; here the space and the "o" end them,
    // leaving é and ñ as single characters.
    EXPECT_EQ(music->Artist.GetValue(), wxString(L"Caf\xE9 Se\xF1or"));
    EXPECT_EQ(music->Genre.GetValue(), "Rock");
    EXPECT_EQ(music->TrackNumber.GetValue(), 7);
    EXPECT_EQ(music->Year.GetValue(), 1999);
    EXPECT_EQ(music->ChannelsNumber.GetValue(), 1);
}

TEST(MediaInfoVideoReader, ReadsTheFirstVideoStreamOfRealFiles)
{
    TestFolder folder;
    // Raw 4:2:0 video of 64 x 48 pixels at 25 frames a second: 921600 bit/s exactly.
    const std::string raw = folder / "\xD0\xBA\xD0\xB8\xD0\xBD\xD0\xBE\xFF.avi";  // Cyrillic and a stray byte
    // The path stays a byte string throughout, because 0xFF is never valid in UTF-8 and the name
    // could not pass through a strict text conversion.
    MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=64x48:rate=25 -t 2 -c:v rawvideo -pix_fmt yuv420p", raw);
    const auto film = ReadRecord<FilmInfo>(raw, BuiltInCategory::Film);
    ASSERT_TRUE(film);
    EXPECT_EQ(film->Width.GetValue(), 64);
    EXPECT_EQ(film->Height.GetValue(), 48);
    // A frame is 64 x 48 x 1.5 = 4608 bytes, or 36864 bits; 25 of them give 921600 bit/s, which is
    // cut to 921 kbit/s.
    EXPECT_EQ(film->Bitrate.GetValue(), 921);
    EXPECT_EQ(film->Duration.GetValue(), 2);
    EXPECT_EQ(film->Codec.GetValue(), "YUV");

    // Matroska gives its durations with decimals.
    MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=320x240:rate=25 -t 3 -c:v mpeg4 -b:v 500k", folder / "clip.mkv");
    const auto clip = ReadRecord<FilmInfo>(folder / "clip.mkv", BuiltInCategory::Film);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Width.GetValue(), 320);
    EXPECT_EQ(clip->Duration.GetValue(), 3);
    EXPECT_EQ(clip->Codec.GetValue(), "MPEG-4 Visual");
    // The encoder only aims at 500k, so the test asks for a value but not for an exact one.
    EXPECT_FALSE(clip->Bitrate.IsNull());

    // A file without a video stream gives a record with every member null.
    folder.WriteFile("text.avi", "no video here");
    // Unlike the music category, where plain text gets no reader, the film category still gives a
    // record here.
    const auto none = ReadRecord<FilmInfo>(folder / "text.avi", BuiltInCategory::Film);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Width.IsNull() && none->Height.IsNull() && none->Bitrate.IsNull() && none->Duration.IsNull() &&
                none->Codec.IsNull());
}

TEST(MediaInfoVideoReader, MakesTheRecordFromTheLibrarysAnswers)
{
    // One set of library answers and the record they should give. An expected member left empty
    // means that the record's member must be null.
    struct Case
    {
        const char* Name;
        std::map<std::wstring, wxString> Answers;
        std::optional<int> Width, Bitrate, Duration;
        std::optional<wxString> Codec;
    };
    // Bit rates are divided by 1000 and durations turned from milliseconds into whole seconds,
    // both cut down: 1500000 gives 1500, and 999 gives 0, which is a value and not null. The
    // oversized bit rate ends at INT_MAX itself, not at a thousandth of it.
    const Case cases[] = {
        {"no answers", {}, {}, {}, {}, {}},
        {"nominal bit rate when the bit rate is empty",
         {{L"BitRate", ""}, {L"BitRate_Nominal", "1500000"}},
         {},
         1500,
         {},
         {}},
        {"measured bit rate first", {{L"BitRate", "921600"}, {L"BitRate_Nominal", "5000"}}, {}, 921, {}, {}},
        {"duration with decimals", {{L"Duration", "1000.000000"}, {L"Width", "720"}}, 720, {}, 1, {}},
        {"duration below a second", {{L"Duration", "999"}}, {}, {}, 0, {}},
        {"codec name first", {{L"Codec/String", "XviD"}, {L"Format", "MPEG-4 Visual"}}, {}, {}, {}, wxString("XviD")},
        {"format when the codec name is empty", {{L"Format", "AVC"}}, {}, {}, {}, wxString("AVC")},
        {"bit rate beyond every integer", {{L"BitRate", "99999999999999999999999"}}, {}, INT_MAX, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const FilmInfo info = MediaInfoVideoReader::MakeFilmInfo([&c](const wchar_t* name) {
            const auto answer = c.Answers.find(name);
            // A name without an entry answers with empty text, so an absent value and an empty one
            // look the same to MakeFilmInfo.
            return answer == c.Answers.end() ? wxString() : answer->second;
        });
        EXPECT_EQ(info.Width, c.Width ? CNullable<std::int64_t>(*c.Width) : CNullable<std::int64_t>());
        // No case answers for the height, so it must stay null whatever else is set.
        EXPECT_TRUE(info.Height.IsNull());
        EXPECT_EQ(info.Bitrate, c.Bitrate ? CNullable<std::int64_t>(*c.Bitrate) : CNullable<std::int64_t>());
        EXPECT_EQ(info.Duration, c.Duration ? CNullable<std::int64_t>(*c.Duration) : CNullable<std::int64_t>());
        EXPECT_EQ(info.Codec, c.Codec ? CNullable<wxString>(*c.Codec) : CNullable<wxString>());
    }
}
