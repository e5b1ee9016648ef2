// Timings of the catalogue operations that must stay fast on a large catalogue: a
// million units in 100 discs of 100 folders of 100 files each.
// Run from the build tree: bin/CatalogueBenchmark [folder for the catalogue]

#include "CatalogueFixture.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{
// These give 100 * (1 + 100 * (1 + 100)) = 1,010,100 units: 1,000,000 files, 10,000 folders and
// 100 discs.
constexpr int Discs = 100;
constexpr int FoldersPerDisc = 100;
constexpr int FilesPerFolder = 100;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Catalogue
{
    int Storage = 0;
    std::vector<int> DiscIds;
    std::vector<int> FolderIds;
};

/// Fills the catalogue as adds do: one transaction per disc, totals written at its end.
Catalogue Fill(CSqliteWrapper& db)
{
    Catalogue catalogue;
    catalogue.Storage = db.AddStorage("Shelf", "");
    const DateTime time{2024, 5, 17, 10, 30, 0};
    for (int d = 0; d < Discs; ++d)
    {
        // One transaction spans the 10,101 units of a disc; outside a transaction SQLite commits
        // each statement on its own, which would dominate the fill time.
        db.BeginTransaction();
        // Disc 42 gets the label DISC_042, the number 1042 and the shared size, the values main()
        // later passes to FindSameDiscs.
        const int info = db.AddDiscInfo({wxString::Format("DISC_%03d", d), 1000u + d, 4700000000});
        const int disc = db.AddUnit(UnitType::Disc, wxString::Format("Disc %03d", d), "", 1, catalogue.Storage, 0, {},
                                    0, time, time, info, true);
        catalogue.DiscIds.push_back(disc);
        for (int f = 0; f < FoldersPerDisc; ++f)
        {
            const int folder = db.AddUnit(UnitType::Folder, wxString::Format("Folder %03d", f), "", 1,
                                          catalogue.Storage, disc, {}, 0, time, time, 0, false);
            catalogue.FolderIds.push_back(folder);
            for (int i = 0; i < FilesPerFolder; ++i)
            {
                const wxString name = wxString::Format("track %03d.mp3", i);
                db.AddUnit(UnitType::File, name, "", db.GetFileCategory(name), catalogue.Storage, folder, {}, 4096 + i,
                           time, time, 0, false);
            }
            // The sizes 4096 + i for i from 0 to 99 add up to 100 * 4096 + 4950 = 414,550 bytes,
            // so the constant 4950 holds only while FilesPerFolder is 100.
            db.SetUnitTotals(folder, FilesPerFolder, 0, int64_t{FilesPerFolder} * 4096 + 4950, false);
        }
        db.SetUnitTotals(disc, FoldersPerDisc * FilesPerFolder, FoldersPerDisc,
                         int64_t{FoldersPerDisc} * (int64_t{FilesPerFolder} * 4096 + 4950), true);
        db.CommitTransaction();
    }
    return catalogue;
}

/// The mean time of the call over the ids, in microseconds.
template <typename Call>
double MeanMicroseconds(const std::vector<int>& ids, Call call)
{
    // ids must not be empty, since the mean divides by its size. The factor 1000 turns
    // milliseconds into microseconds.
    const Clock::time_point start = Clock::now();
    for (const int id : ids)
        call(id);
    return MillisecondsSince(start) * 1000.0 / static_cast<double>(ids.size());
}

std::vector<int> EveryNth(const std::vector<int>& ids, size_t step)
{
    std::vector<int> picked;
    // A step of 0 would never end the loop. With 10,000 folders and a step of 10, the picks are
    // ids[0], ids[10] and so on, 1,000 in all, spread over every disc.
    for (size_t i = 0; i < ids.size(); i += step)
        picked.push_back(ids[i]);
    return picked;
}
}

int main(int argc, char** argv)
{
    // Declared before db and so destroyed after it, which keeps the folder in place while the
    // catalogue is open.
    TestFolder temporary;
    const std::string folder = argc > 1 ? argv[1] : temporary.Path();
    const std::string path = folder + "/benchmark.db3";
    // Overwriting lets a second run in the same folder start from the empty template instead of
    // the last run's units.
    std::filesystem::copy_file(TemplatePath(), path, std::filesystem::copy_options::overwrite_existing);

    CSqliteWrapper db;
    db.Open(path, false);
    Clock::time_point start = Clock::now();
    const Catalogue catalogue = Fill(db);
    const double fill = MillisecondsSince(start);
    // The text lives in a temporary that lasts until printf returns; fill is already fixed, so the
    // count query is not timed.
    std::printf("units in the catalogue: %s (filled in %.1f s, %.1f us a unit)\n",
                QueryRows(db, "SELECT COUNT(*) FROM Units")[0][0].c_str(), fill / 1000.0,
                fill * 1000.0 / (Discs * (1 + FoldersPerDisc * (1 + FilesPerFolder))));
    db.SetAlphabeticalOrder(true);

    const std::vector<int> folders = EveryNth(catalogue.FolderIds, 10);
    // Adds up the result sizes of the timed calls, so that their results are used; main() returns
    // 1 if the sum stays 0.
    std::size_t listed = 0;
    std::printf("GetChildUnits of a folder (%d files), mean of %zu: %.1f us\n", FilesPerFolder, folders.size(),
                MeanMicroseconds(folders, [&](int id) { listed += db.GetChildUnits(id, false).size(); }));
    std::printf("GetChildUnits of a disc (%d folders), mean of %d: %.1f us\n", FoldersPerDisc, Discs,
                MeanMicroseconds(catalogue.DiscIds, [&](int id) { listed += db.GetChildUnits(id, false).size(); }));
    // One storage exists, so its id is repeated 100 times to get a mean over the same listing.
    std::printf("GetChildUnits of the storage (%d discs), mean of 100: %.1f us\n", Discs,
                MeanMicroseconds(std::vector<int>(100, catalogue.Storage),
                                 [&](int id) { listed += db.GetChildUnits(id, true).size(); }));
    std::printf("GetUnitPath of a folder, mean of %zu: %.1f us\n", folders.size(),
                MeanMicroseconds(folders, [&](int id) { listed += db.GetUnitPath(id).size(); }));

    SearchCriteria criteria;
    criteria.Name = "Folder 042";
    criteria.CategoryId = -1;
    start = Clock::now();
    const size_t found = db.Search(criteria).size();
    std::printf("Search by a name part over every unit: %zu found in %.1f ms\n", found, MillisecondsSince(start));

    start = Clock::now();
    const size_t same = db.FindSameDiscs(true, true, true, {"DISC_042", 1042u, 4700000000}).size();
    std::printf("FindSameDiscs with every check: %zu found in %.3f ms\n", same, MillisecondsSince(start));

    for (int i = 0; i < 3; ++i)
    {
        // The indexes 0, 40 and 80 stay inside the 100 discs. The deletes come last because they
        // shrink the catalogue that the other timings measure.
        const int disc = catalogue.DiscIds[static_cast<size_t>(i) * 40];
        start = Clock::now();
        db.DeleteUnit(disc);
        std::printf("DeleteUnit of a disc of %d files and %d folders: %.1f ms\n", FoldersPerDisc * FilesPerFolder,
                    FoldersPerDisc, MillisecondsSince(start));
    }
    // With 3 of the 100 discs deleted, 970,000 files, 9,700 folders and 97 discs are expected.
    const StorageProperties totals = db.GetStorageProperties(catalogue.Storage);
    std::printf("storage after the deletes: %" PRId64 " files, %" PRId64 " folders, %" PRId64 " discs\n",
                totals.FilesNumber, totals.FoldersNumber, totals.DiscsNumber);
    return listed > 0 ? 0 : 1;
}
