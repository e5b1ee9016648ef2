#pragma once

#include "InterfaceTest.h"
#include "ViewsFixture.h"
#include "shell/ImageListsHolder.h"
#include "shell/ShelvaraDoc.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <wx/frame.h>

/// A real document on a catalogue for the dialogs that read and edit it, with a frame as
/// their parent and no views; the dialogs may be shown for real. The catalogue:
///   Shelf (notes "top shelf"): disc Holiday { folder Photos { sea.jpg }, song.mp3,
///                              clip.mkv }, folder Projects { plan.doc }
///   Box:   disc Music { track.flac }
///   Attic: nothing
/// song.mp3, clip.mkv and sea.jpg carry media rows (MusicTags, FilmFigures,
/// PictureFigures), track.flac none. Besides the built-in categories there is a custom
/// one named "music".
class DocumentDialogsTest : public testing::Test
{
private:
    TestFolder Temp;
    ImageListsHolder Images;

protected:
    DocumentDialogsTest();
    ~DocumentDialogsTest() override;

    static MusicInfo MusicTags();
    static FilmInfo FilmFigures();
    static PictureInfo PictureFigures();

    CShelvaraDoc& Doc() { return *Document; }
    wxFrame& Frame() { return *FrameWindow; }
    /// The UnitID of a unit of the catalogue, by name.
    int Id(const wxString& name) const { return Units.at(name); }
    /// Runs a catalogue statement on the working copy behind the document's back.
    void ChangeBehindTheDocument(const wxString& sql);
    /// Every row of a query on the working copy, each cell as its text or "NULL".
    std::vector<std::vector<std::string>> Query(const wxString& sql);

    ViewsWindow Window{Images};
    int Shelf = 0;
    int Box = 0;
    int Attic = 0;
    int MusicCategory = 0;  ///< the custom category "music"

private:
    std::unique_ptr<CShelvaraDoc> Document;
    wxFrame* FrameWindow = nullptr;
    std::map<wxString, int> Units;
};
