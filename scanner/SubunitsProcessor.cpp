/*
 * Converts the walker's entries into records for the database writer, one batch at a time. The
 * thread drains the SubunitInfo queue, and each entry becomes a SubunitData pushed to the next
 * queue as soon as it is complete. Success is passed on through that queue's finished flag, a
 * failure through the receiver.
 */
#include "scanner/SubunitsProcessor.h"

#include "foundation/ErrorLog.h"
#include "platform/TextConversion.h"
#include "scanner/ConsumerLoop.h"
#include "scanner/ScanQueues.h"

#include <cerrno>
#include <ctime>
#include <memory>

bool FileTimeToLocalSystemTime(const FileTime& time, DateTime& local)
{
    // Cleared so that an error left by an earlier call is not reported for this one. When the
    // conversion fails without setting errno, EOVERFLOW stands in.
    errno = 0;
    if (LocalTime::FromMoment(static_cast<std::time_t>(time.Seconds), static_cast<long>(time.Nanoseconds), local))
        return true;
    const int error = errno != 0 ? errno : EOVERFLOW;
    ErrorLog::Instance().ReportLastError(error, false, true);
    return false;
}

void SubunitsProcessor::Start(ScanReceiver* receiver)
{
    // The old thread must be gone before the queue is reset, or it could still push a record or
    // set the flag for the new run.
    Thread.StopAndJoin();
    Receiver = receiver;
    GetSubunitDataQueue().Clear();
    GetSubunitDataQueue().SetFinished(false);
    Thread.Run([this] { return ProcessThread(); });
}

ScanResult SubunitsProcessor::ProcessThread()
{
    switch (RunConsumerLoop(GetSubunitInfoQueue(), Thread, &SubunitsProcessor::ProcessBatch))
    {
    case ConsumerLoopEnd::Cancelled:
        return ScanCancelled;
    case ConsumerLoopEnd::Failed:
        if (Receiver != nullptr)
            Receiver->OnScanFinished(ScanFailed);
        return ScanFailed;
    case ConsumerLoopEnd::Drained:
        break;
    }
    // Set only when the input is drained. After a cancel or a failure it stays false, so a partial
    // run does not look complete to the writer.
    GetSubunitDataQueue().SetFinished(true);
    return ScanSucceeded;
}

bool SubunitsProcessor::ProcessBatch(const SubunitInfoBatch& batch)
{
    for (const SubunitInfo& info : batch)
    {
        if (!ProcessSubunit(info))
            return false;
    }
    return true;
}

bool SubunitsProcessor::ProcessSubunit(const SubunitInfo& info)
{
    const FileEntry& entry = info.GetFindData();
    auto data = std::make_shared<SubunitData>(info.GetId(), info.GetParentId(), info.IsFile(),
                                              TextConversion::ToValidUtf8(entry.NativeName));
    if (info.IsFile())
    {
        data->SetSize(entry.Size);
        DateTime created;
        DateTime modified;
        // Both times are converted before the push, so a failing entry is not queued, though
        // entries before it in the batch already are.
        if (!FileTimeToLocalSystemTime(entry.Created, created) || !FileTimeToLocalSystemTime(entry.Modified, modified))
            return false;
        data->SetCreated(created);
        data->SetModified(modified);
        if (const UnitInfoReaderPtr reader = info.GetReader())
            data->SetInfo(reader->GetInfo());
    }
    GetSubunitDataQueue().Push(std::move(data));
    return true;
}
