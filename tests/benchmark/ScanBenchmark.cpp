// How close a folder add comes to the speed of the bare walk of its tree. Builds a
// synthetic tree (by default 200,000 files in 10,000 folders) in a temporary folder,
// times a bare walk of it (the walker's own listing: readdir and statx) and a folder
// add of it through the three workers into a fresh catalogue, up to the commit, and
// removes it all again.
// Run from the build tree: bin/ScanBenchmark [files] [folders]

#include "ScanAdd.h"
#include "SqliteWrapper.h"
#include "platform/DataFolders.h"
#include "scanner/FolderListing.h"
#include "support/TestFolder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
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
        if (descriptor < 0 || ftruncate(descriptor, (i * 7919) % 65536) != 0)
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

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}

int main(int argc, char** argv)
{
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
    auto start = Clock::now();
    BuildTree(tree, files, folders);
    std::printf("Tree of %d files in %d folders made in %.2f s under %s\n", files, folders, SecondsSince(start),
                work.Path().c_str());

    start = Clock::now();
    const long walked = BareWalk(tree);
    const double walkSeconds = SecondsSince(start);
    if (walked != files)
        std::fprintf(stderr, "the walk found %ld files, not %d\n", walked, files);
    std::printf("Bare walk:  %7.2f s  %10.0f files/s\n", walkSeconds, files / walkSeconds);

    const std::string catalogue = work / "catalogue.db3";
    std::filesystem::copy_file(DataFolders::InstalledDataFolder() + "empty.db3", catalogue);
    CSqliteWrapper db;
    db.Open(catalogue, false);
    ScanAdd add(db);
    AddRequest request;
    request.Path = tree;
    request.Name = "tree";
    request.StorageId = db.AddStorage("Shelf", "");
    start = Clock::now();
    const ScanResult result = add.Run(request);
    const double addSeconds = SecondsSince(start);
    if (result != ScanSucceeded)
    {
        std::fprintf(stderr, "the add did not succeed (result %d)\n", static_cast<int>(result));
        return 1;
    }
    const double countSeconds = std::chrono::duration<double>(add.GetRecorder().GetSizeCountedAt() - start).count();
    std::printf("Folder add: %7.2f s  %10.0f files/s  (counting walk %.2f s, then the add to its commit %.2f s)\n",
                addSeconds, files / addSeconds, countSeconds, addSeconds - countSeconds);
    std::printf("Add / walk: %7.1f\n", addSeconds / walkSeconds);
    std::printf("Peak resident memory: %.1f MiB\n", PeakResidentKiB() / 1024.0);
    return 0;
}
