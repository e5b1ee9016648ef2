/*
 * Runs one media read on a worker thread: ReadThread picks the reader, keeps its record in Record
 * and then reports to the receiver.
 */
#include "scanner/SingleFileReader.h"

#include "scanner/GetUnitInfoReader.h"

#include <utility>

void SingleFileReader::SetVideoReaderLimits(VideoReaderProcess::Limits limits)
{
    VideoReader.SetLimits(std::move(limits));
}

void SingleFileReader::Start(const std::string& path, int categoryId, ScanReceiver* receiver)
{
    // The thread reads these fields without a lock, so the old run must have ended before they
    // change.
    Thread.StopAndJoin();
    Path = path;
    CategoryId = categoryId;
    Receiver = receiver;
    Record.reset();
    Thread.Run([this] { return ReadThread(); });
}

ScanResult SingleFileReader::ReadThread()
{
    if (const std::unique_ptr<UnitInfoReader> reader = GetUnitInfoReader(Path, CategoryId, VideoReader))
        Record = reader->GetInfo();
    VideoReader.End();
    const ScanResult result = Thread.IsCancelled() ? ScanCancelled : ScanSucceeded;
    if (Receiver != nullptr)
        Receiver->OnScanFinished(result);
    return result;
}
