// How close a folder add comes to the speed of the bare walk of its tree. Builds a
// synthetic tree (by default 200,000 files in 10,000 folders) in a temporary folder;
// five times it times a bare walk of it (the walker's own listing: readdir and statx)
// and then a folder add of it through the three workers into a fresh catalogue, up to
// the commit, each add in a child process whose peak memory is taken; it prints the
// medians, then the catalogue's size and the time of a listing and of a name search in
// it, and removes it all again.
// Run from the build tree: bin/ScanBenchmark [files] [folders]

#include "ScanAdd.h"
#include "SqliteWrapper.h"
#include "platform/DataFolders.h"
#include "platform/FolderListing.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Folders in two levels (the first sqrt(folders) directly in the root, the rest spread
/// below them) and the files spread evenly over them, with sizes up to 64 KiB that
/// take no space (sparse) and extensions that no media reader serves.
void BuildTree(const std::string& root, int files, int folders)
{
    const int topLevel = std::max(1, static_cast<int>(std::sqrt(folders)));
    std::vector<std::string> paths;
    paths.reserve(folders);
    for (int i = 0; i < folders; ++i)
    {
        paths.push_back(i < topLevel ? root + "/top" + std::to_string(i)
                                     : paths[i % topLevel] + "/folder" + std::to_string(i));
        std::filesystem::create_directory(paths.back());
    }
    const char* extensions[] = {"txt", "dat", "log", "bin"};
    for (int i = 0; i < files; ++i)
    {
        const std::string path = paths[i % folders] + "/file" + std::to_string(i) + "." + extensions[i % 4];
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0 || ftruncate(descriptor, static_cast<std::int64_t>(i) * 7919 % 65536) != 0)
            throw std::runtime_error("cannot make " + path);
        close(descriptor);
    }
}

/// The walker's listing of every folder, breadth first; gives the number of files.
long BareWalk(const std::string& root)
{
    long files = 0;
    std::deque<std::string> pending{root};
    FileEntry entry;
    int error = 0;
    for (bool isRoot = true; !pending.empty(); isRoot = false)
    {
        FolderListing listing(pending.front(), isRoot);
        for (FolderListing::Step step; (step = listing.Next(entry, error)) != FolderListing::Step::End;)
        {
            if (step != FolderListing::Step::Entry)
                continue;
            if (entry.IsFolder())
                pending.push_back(pending.front() + "/" + entry.NativeName);
            else
                ++files;
        }
        pending.pop_front();
    }
    return files;
}

/// The largest peak resident memory of the adds, each run in a child process of its own.
long PeakResidentKiBOfAdds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The median time of repeated runs of the work, in seconds.
template <typename Work>
double MedianTime(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = Clock::now();
        work();
        times.push_back(SecondsSince(start));
    }
    return Median(times);
}

/// One timed folder add of the tree into a fresh catalogue at the path.
struct AddRun
{
    double Seconds = 0;
    double CountSeconds = 0;
    int RootUnitId = 0;
};

AddRun AddTree(const std::string& tree, const std::string& catalogue)
{
    std::filesystem::remove(catalogue);
    std::filesystem::copy_file(DataFolders::InstalledDataFolder() + "empty.db3", catalogue);
    CSqliteWrapper db;
    db.Open(catalogue, false);
    ScanAdd add(db);
    AddRequest request;
    request.Path = tree;
    request.Name = "tree";
    request.StorageId = db.AddStorage("Shelf", "");
    const auto start = Clock::now();
    const ScanResult result = add.Run(request);
    AddRun run;
    run.Seconds = SecondsSince(start);
    if (result != ScanSucceeded)
        throw std::runtime_error("the add did not succeed (result " + std::to_string(static_cast<int>(result)) + ")");
    run.CountSeconds = std::chrono::duration<double>(add.GetRecorder().GetSizeCountedAt() - start).count();
    run.RootUnitId = add.GetRootUnitId();
    db.Close();
    return run;
}

/// AddTree in a child process, so that its memory is measured alone; the child hands
/// its figures back through a pipe.
AddRun AddTreeInChild(const std::string& tree, const std::string& catalogue)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start a child process");
    if (child == 0)
    {
        close(channel[0]);
        int status = 0;
        try
        {
            const AddRun run = AddTree(tree, catalogue);
            status = write(channel[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run) ? 0 : 1;
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "%s\n", error.what());
            status = 1;
        }
        _exit(status);
    }
    close(channel[1]);
    AddRun run;
    const ssize_t got = read(channel[0], &run, sizeof run);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof run) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the add failed");
    return run;
}
}

int main(int argc, char** argv)
{
    constexpr int Runs = 5;
    const int files = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int folders = argc > 2 ? std::atoi(argv[2]) : 10000;
    if (files < 0 || folders < 1)
    {
        std::fprintf(stderr, "usage: %s [files] [folders]\n", argv[0]);
        return 2;
    }

    TestFolder work;
    const std::string tree = work / "tree";
    std::filesystem::create_directory(tree);
    const auto start = Clock::now();
    BuildTree(tree, files, folders);
    std::printf("Tree of %d files in %d folders made in %.2f s under %s\n", files, folders, SecondsSince(start),
                work.Path().c_str());

    // Paired runs: each add follows a walk of the same tree, so both see the same cache.
    const std::string catalogue = work / "catalogue.db3";
    std::vector<double> walks, adds, counts, ratios;
    AddRun last;
    for (int i = 0; i < Runs; ++i)
    {
        const auto walkStart = Clock::now();
        const long walked = BareWalk(tree);
        walks.push_back(SecondsSince(walkStart));
        if (walked != files)
            std::fprintf(stderr, "the walk found %ld files, not %d\n", walked, files);
        try
        {
            last = AddTreeInChild(tree, catalogue);
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        adds.push_back(last.Seconds);
        counts.push_back(last.CountSeconds);
        ratios.push_back(last.Seconds / walks.back());
    }
    const double walkSeconds = Median(walks);
    const double addSeconds = Median(adds);
    const double countSeconds = Median(counts);
    std::printf("Medians of %d runs:\n", Runs);
    std::printf("Bare walk:  %7.2f s  %10.0f files/s\n", walkSeconds, files / walkSeconds);
    std::printf("Folder add: %7.2f s  %10.0f files/s  (counting walk %.2f s, then the add to its commit %.2f s)\n",
                addSeconds, files / addSeconds, countSeconds, addSeconds - countSeconds);
    std::printf("Add / walk: %7.2f  (paired runs: %.2f to %.2f)\n", Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    std::printf("Peak resident memory of an add: %.1f MiB\n", PeakResidentKiBOfAdds() / 1024.0);

    const auto bytes = static_cast<double>(std::filesystem::file_size(catalogue));
    std::printf("Catalogue: %.1f MiB, %.1f bytes per file\n", bytes / (1024 * 1024), files > 0 ? bytes / files : 0.0);
    CSqliteWrapper db;
    db.Open(catalogue, false);
    size_t listed = 0;
    const double listing = MedianTime(101, [&] { listed = db.GetChildUnits(last.RootUnitId, false).size(); });
    std::printf("Children of the added folder (%zu units): %.3f ms\n", listed, listing * 1000);
    SearchCriteria criteria;
    criteria.Name = "file" + std::to_string(files / 2) + ".";
    criteria.CategoryId = -1;
    size_t found = 0;
    const double search = MedianTime(Runs, [&] { found = db.Search(criteria).size(); });
    std::printf("Name search (%zu found): %.3f s\n", found, search);
    return 0;
}
