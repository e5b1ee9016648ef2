#pragma once

#include "platform/HelperProcess.h"
#include "scanner/VideoReaderProtocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

/// The helper process that reads video files for one add: started with the first file,
/// fed the paths one by one, bounded in time for each file and in memory, and killed when
/// a file overruns or the add is stopped; the next file starts a new one. A file the
/// library would hold for minutes, or that makes it ask for gigabytes, thus costs the
/// add a few seconds and its film information, never more.
class VideoReaderProcess
{
public:
    /// The helper program to run and how far it may go.
    struct Limits
    {
        std::string Program;
        std::chrono::milliseconds TimePerFile{5000};
        std::uint64_t AddressSpace = std::uint64_t{512} << 20;
    };

    /// The installed helper with its usual limits.
    static Limits DefaultLimits();

    /// stop, when given, is asked at least every 50 ms while a file is read: true ends
    /// the helper and the read at once.
    explicit VideoReaderProcess(std::function<bool()> stop = {}, Limits limits = DefaultLimits());

    /// The answers for the file at path (native bytes); none when the helper cannot run,
    /// the library does not take the file, the file overruns a limit, or stop answered true.
    /// A file that the helper leaves without answers is logged, silently, with the
    /// reason; a helper that cannot be started is logged too, once in an add.
    VideoReaderProtocol::Answers Read(const std::string& path);

    /// Ends the add (End); the next Read starts a helper with these limits.
    void SetLimits(Limits limits);

    /// Ends the helper at the end of an add: the next Read starts a new one, and logs
    /// again a helper that cannot be started.
    void End();

private:
    /// How a request ended.
    enum class Exchanged
    {
        Answered,  ///< the answers, or the library's refusal of the file
        Stopped,   ///< stop answered true
        TimedOut,  ///< no whole answer within the time per file
        Ended,     ///< the helper went
        Garbled,   ///< an answer out of the protocol: the helper is not one of this build
    };

    /// Sends the request and takes the answer into answers; the helper must go unless
    /// it answered.
    Exchanged Exchange(const std::string& path, VideoReaderProtocol::Answers& answers);
    /// Logs the file that the helper could not be started for, and the helper itself
    /// the first time in an add.
    void LogStartFailure(const std::string& path, int error);
    /// Logs why the helper left the file without answers; a stop is not logged.
    void LogUnanswered(const std::string& path, Exchanged exchanged) const;

    std::function<bool()> Stop;
    Limits Bounds;
    HelperProcess Child;
    bool StartFailureLogged = false;
};
