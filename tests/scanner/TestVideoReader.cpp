// A stand-in for the video reader's helper program that misbehaves on request, by the
// file's name: "stall" never answers, "hog" takes 1 GiB of memory first, "killed" is
// killed, "garbled" answers with a text longer than the protocol allows; every other file
// has the width 64.

#include "platform/FileAccess.h"
#include "scanner/VideoReaderProtocol.h"

#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>

int main()
{
    std::string path;
    while (VideoReaderProtocol::ReadRequest(path))
    {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.find("stall") != std::string::npos)
            for (;;)
                pause();
        if (name.find("killed") != std::string::npos)
            raise(SIGKILL);
        if (name.find("garbled") != std::string::npos)
        {
            const char status = 1;
            const std::uint32_t length = VideoReaderProtocol::LongestAnswer + 1;
            if (!FileAccess::WriteAll(FileAccess::StandardOutput, &status, 1) ||
                !FileAccess::WriteAll(FileAccess::StandardOutput, &length, sizeof length))
                return 1;
            continue;
        }
        if (name.find("hog") != std::string::npos)
        {
            constexpr size_t Size = size_t{1} << 30;
            const std::unique_ptr<char[]> memory(new char[Size]);
            std::memset(memory.get(), 1, Size);
        }
        std::vector<std::wstring> answers(VideoReaderProtocol::Parameters.size());
        answers[0] = L"64";
        if (!VideoReaderProtocol::WriteAnswers(answers))
            return 1;
    }
    return 0;
}
