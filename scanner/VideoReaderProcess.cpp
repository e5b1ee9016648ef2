/*
 * Keeps one helper process running across video files and trades one request and one answer with
 * it for each. Read starts the helper when none is running, and Exchange sends the path and
 * collects the answer. Every outcome but Answered kills the helper, so the rest of a broken answer
 * cannot be taken for the start of the next file's.
 */
#include "scanner/VideoReaderProcess.h"

#include "foundation/ErrorLog.h"
#include "platform/DataFolders.h"
#include "platform/SystemError.h"
#include "platform/TextConversion.h"

#include <utility>
#include <vector>
#include <wx/intl.h>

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
    // The memory limit is handed over when the helper starts, so a running one would keep the old
    // value.
    End();
    Bounds = std::move(limits);
}

void VideoReaderProcess::End()
{
    Child.Kill();
    StartFailureLogged = false;
}

VideoReaderProtocol::Answers VideoReaderProcess::Read(const std::string& path)
{
    if (!Child.IsRunning())
    {
        if (const int error = Child.Start(Bounds.Program, {Bounds.Program}, Bounds.AddressSpace); error != 0)
        {
            LogStartFailure(path, error);
            return std::nullopt;
        }
    }
    VideoReaderProtocol::Answers answers;
    if (const Exchanged exchanged = Exchange(path, answers); exchanged != Exchanged::Answered)
    {
        Child.Kill();
        LogUnanswered(path, exchanged);
    }
    // Still empty unless Exchange received a whole answer, since it fills answers only as its last
    // step.
    return answers;
}

void VideoReaderProcess::LogStartFailure(const std::string& path, int error)
{
    // The exchange returns the old flag and sets it: the first failure also logs the helper
    // itself, later ones only their file.
    if (!std::exchange(StartFailureLogged, true))
    {
        ErrorLog::Instance().WriteEntry(error,
                                        wxString::Format(_("The video reader %s cannot be started: %s"),
                                                         TextConversion::FromUtf8(Bounds.Program),
                                                         TextConversion::FromNarrow(SystemError::Text(error))),
                                        __FILE__, __LINE__);
    }
    ErrorLog::Instance().LogAboutFile(path, error, _("No film information: the video reader could not be started"));
}

void VideoReaderProcess::LogUnanswered(const std::string& path, Exchanged exchanged) const
{
    wxString reason;
    switch (exchanged)
    {
    case Exchanged::TimedOut:
        // Rounded up to whole seconds, so 5000 ms shows as 5, 5500 ms as 6, and a limit below one
        // second never shows as 0.
        reason = wxString::Format(
            _("No film information: the video reader took longer than %lld s"),
            static_cast<long long>(std::chrono::ceil<std::chrono::seconds>(Bounds.TimePerFile).count()));
        break;
    case Exchanged::Ended:
        reason = wxString::Format(_("No film information: the video reader ended while reading the file (out of "
                                    "its %llu MiB of memory, or killed)"),
                                  static_cast<unsigned long long>(Bounds.AddressSpace >> 20));
        break;
    case Exchanged::Garbled:
        reason = _("No film information: the video reader's answer cannot be understood");
        break;
    case Exchanged::Answered:
    case Exchanged::Stopped:
        return;
    }
    ErrorLog::Instance().LogAboutFile(path, 0, reason);
}

VideoReaderProcess::Exchanged VideoReaderProcess::Exchange(const std::string& path,
                                                           VideoReaderProtocol::Answers& answers)
{
    // One deadline serves all the receives of this file, so an answer that arrives in slow pieces
    // does not gain time with each piece.
    const auto deadline = std::chrono::steady_clock::now() + Bounds.TimePerFile;
    // Why a message did not come whole: a stop, the deadline, or the helper's end.
    const auto failed = [&] {
        // Stop is asked before the clock, so a cancel that falls together with the deadline counts
        // as Stopped and logs nothing against the file.
        if (Stop && Stop())
            return Exchanged::Stopped;
        return std::chrono::steady_clock::now() >= deadline ? Exchanged::TimedOut : Exchanged::Ended;
    };
    const auto receive = [&](void* bytes, size_t count) { return Child.Receive(bytes, count, deadline, Stop); };
    char status = 0;
    if (!Child.Send(VideoReaderProtocol::EncodeRequest(path)) || !receive(&status, 1))
        return failed();
    // The library refused the file, which is a proper answer: answers stays empty and the helper
    // lives on for the next file.
    if (status == 0)
        return Exchanged::Answered;
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < VideoReaderProtocol::Parameters.size(); ++i)
    {
        std::uint32_t length = 0;
        if (!receive(&length, sizeof length))
            return failed();
        // Checked before the text is allocated, so a senseless length cannot claim gigabytes;
        // exactly 65536 characters still pass.
        if (length > VideoReaderProtocol::LongestAnswer)
            return Exchanged::Garbled;
        std::wstring text(length, L'\0');
        if (!receive(text.data(), length * sizeof(wchar_t)))
            return failed();
        texts.push_back(std::move(text));
    }
    answers = std::move(texts);
    return Exchanged::Answered;
}
