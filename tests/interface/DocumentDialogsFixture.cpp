/*
 * Prepares a catalogue file in a temporary folder and opens it in a real document. The order is
 * fixed: the file is filled and its connection closed before the document opens it, and the frame
 * is gone before the document is released. The helpers at the end reach the document's working
 * copy through a connection of their own, so they see and change data without the document taking
 * part.
 */
#include "DocumentDialogsFixture.h"

#include "../catalogue/CatalogueFixture.h"

#include <filesystem>

MusicInfo DocumentDialogsTest::MusicTags()
{
    MusicInfo music;
    music.Duration = 725;
    music.Bitrate = 192;
    music.ChannelsNumber = 2;
    music.SamplingRate = 44100;
    // The Cyrillic texts would come back changed if Unicode were lost on the way through the
    // database or a dialog.
    music.Artist = wxString(L"Ария");
    music.Title = wxString(L"Штиль");
    music.Album = wxString(L"Химера");
    music.Year = 2001;
    music.TrackNumber = 7;
    music.Genre = wxString("Rock");
    music.Comments = wxString("not shown");
    return music;
}

FilmInfo DocumentDialogsTest::FilmFigures()
{
    FilmInfo film;
    film.Duration = 725;
    film.Width = 1280;
    film.Height = 720;
    film.Bitrate = 2500;
    film.Codec = wxString("AVC");
    return film;
}

PictureInfo DocumentDialogsTest::PictureFigures()
{
    PictureInfo picture;
    picture.Width = 1024;
    picture.Height = 768;
    picture.HorizontalResolution = 96;
    picture.VerticalResolution = 96;
    picture.ColorDepth = 24;
    return picture;
}

DocumentDialogsTest::DocumentDialogsTest()
{
    const std::string path = Temp / "catalogue.db3";
    std::filesystem::copy_file(TemplatePath(), path);
    {
        CSqliteWrapper db;
        db.Open(path, false);
        Shelf = db.AddStorage("Shelf", "top shelf");
        Box = db.AddStorage("Box", "");
        Attic = db.AddStorage("Attic", "");
        TreeWriter writer(db);
        // Collects the new units' IDs by name. merge keeps the entry already there when a name
        // repeats, so names must be unique across the whole catalogue for Id to find the right
        // unit.
        Units.merge(writer.Add(Shelf, DiscNode("Holiday", {FolderNode("Photos", {FileNode("sea.jpg", 200)}),
                                                           FileNode("song.mp3", 300), FileNode("clip.mkv", 1000)})));
        Units.merge(writer.Add(Shelf, FolderNode("Projects", {FileNode("plan.doc", 50)})));
        Units.merge(writer.Add(Box, DiscNode("Music", {FileNode("track.flac", 400)})));
        // Ties a media row to a file that is already written. It must run after the units are
        // added, as Units.at throws for an unknown name.
        const auto link = [&](const wxString& file, int infoId) {
            db.Execute(wxString::Format("UPDATE Units SET UnitInfoID = %d WHERE UnitID = %d", infoId, Units.at(file)));
        };
        link("song.mp3", db.AddMusicInfo(MusicTags()));
        link("clip.mkv", db.AddFilmInfo(FilmFigures()));
        link("sea.jpg", db.AddPictureInfo(PictureFigures()));
        db.AddCategory("music");
        // The ID is read back by name: the first cell of the first row, turned from text into a
        // number.
        MusicCategory = std::stoi(QueryRows(db, "SELECT CategoryID FROM Categories WHERE Name = 'music'")[0][0]);
        db.Close();
    }

    Document = std::make_unique<CShelvaraDoc>(Window);
    FrameWindow = new wxFrame(nullptr, wxID_ANY, "Dialogs", wxPoint(0, 0), wxSize(800, 600));
    FrameWindow->Show();
    PumpEvents();
    // An ASSERT cannot be used in a constructor, so the failure is only recorded and the test body
    // still runs.
    if (!Document->OpenDocumentFile(path))
        ADD_FAILURE() << "the catalogue did not open";
    PumpEvents();
}

DocumentDialogsTest::~DocumentDialogsTest()
{
    // Destroy only schedules the frame's deletion. Pumping events lets it finish while the
    // document still exists.
    FrameWindow->Destroy();
    PumpEvents();
    Document.reset();
}

void DocumentDialogsTest::ChangeBehindTheDocument(const wxString& sql)
{
    // The document is not told of the change, so what it has already read may now differ from the
    // file.
    CSqliteWrapper db;
    db.Open(Doc().GetWorkingCopyPath(), false);
    db.Execute(sql);
    db.Close();
}

std::vector<std::vector<std::string>> DocumentDialogsTest::Query(const wxString& sql)
{
    CSqliteWrapper db;
    db.Open(Doc().GetWorkingCopyPath(), false);
    auto rows = QueryRows(db, sql);
    db.Close();
    return rows;
}
