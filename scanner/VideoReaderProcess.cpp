/*
 * Keeps one helper process alive across files and turns each path into one request and one answer.
 * Read starts the helper when none runs, and Exchange sends the path and takes the reply. A failed
 * exchange kills the helper, so the late bytes of one answer cannot be taken for the start of the
 * next.
 */
#include "scanner/VideoReaderProcess.h"

#include "foundation/ErrorLog.h"
#include "platform/DataFolders.h"

#include <utility>
#include <vector>

VideoReaderProcess::Limits VideoReaderProcess::DefaultLimits()
{
    return Limits{DataFolders::ProgramFolder() + "shelvara-video-reader"};
}

VideoReaderProcess::VideoReaderProcess(std::function<bool()> stop, Limits limits)
    : Stop(std::move(stop)),
      Bounds(std::move(limits))
{
}

void VideoReaderProcess::SetLimits(Limits limits)
{
    // The helper gets its address space limit when it starts, so new limits need a new process.
    Child.Kill();
    Bounds = std::move(limits);
}

VideoReaderProtocol::Answers VideoReaderProcess::Read(const std::string& path)
{
    if (!Child.IsRunning())
    {
        if (const int error = Child.Start(Bounds.Program, {Bounds.Program}, Bounds.AddressSpace); error != 0)
        {
            ErrorLog::Instance().ReportLastError(error, false, true);
            return std::nullopt;
        }
    }
    VideoReaderProtocol::Answers answers;
    if (!Exchange(path, answers))
        Child.Kill();
    return answers;
}

bool VideoReaderProcess::Exchange(const std::string& path, VideoReaderProtocol::Answers& answers)
{
    // One deadline covers the whole answer: its pieces share the time and do not each get it anew.
    const auto deadline = std::chrono::steady_clock::now() + Bounds.TimePerFile;
    const auto receive = [&](void* bytes, size_t count) { return Child.Receive(bytes, count, deadline, Stop); };
    char status = 0;
    if (!Child.Send(VideoReaderProtocol::EncodeRequest(path)) || !receive(&status, 1))
        return false;
    // The helper works but has no answers for this file, so the exchange counts as complete and
    // the helper stays for the next path.
    if (status == 0)
        return true;
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < VideoReaderProtocol::Parameters.size(); ++i)
    {
        std::uint32_t length = 0;
        // The length is checked before memory is taken for the text: 65537 ends the exchange.
        if (!receive(&length, sizeof length) || length > VideoReaderProtocol::LongestAnswer)
            return false;
        std::wstring text(length, L'\0');
        if (!receive(text.data(), length * sizeof(wchar_t)))
            return false;
        texts.push_back(std::move(text));
    }
    // Set only when each text has arrived, so a failure halfway leaves the caller's answers empty.
    answers = std::move(texts);
    return true;
}
