// shelvara-video-reader: the helper program of the video reader. It answers each request
// on its standard input with the file's video answers on its standard output (see
// VideoReaderProtocol) until its input ends. The program runs it with limits of time
// and memory, and kills it when a file overruns them.

#include "scanner/InputFile.h"
#include "scanner/MediaInfoVideoParser.h"

int main()
{
    std::string path;
    while (VideoReaderProtocol::ReadRequest(path))
    {
        InputFile file(path);
        if (!VideoReaderProtocol::WriteAnswers(file.IsOpen() ? MediaInfoVideoParser::Read(file)
                                                             : VideoReaderProtocol::Answers()))
            return 1;
    }
    return 0;
}
