// Fuzz harness: one metafile decoder (the build names it: JOV_METAFILE_KIND, Wmf or Emf) over
// arbitrary bytes. As the program does, the outside library reads first in another process whose
// crash, hang or appetite refuses the input; an input that came back must read again here into a
// picture of at most the largest side. That process is a forked copy of the read server, which
// has one thread: far faster than starting the reader program for each input.
#include <MetafilePicture/MetafilePicture.h>

#include <JovFuzz/ReadServer.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Well within the driver's 10 s and libFuzzer's 2 GB, which the read done again here must stay
// under too.
const MetafilePicture::Limits kLimits{2, std::size_t(256) << 20};

// Text in a metafile needs Qt's fonts, which need an application; the server is made from this
// process, so it has one too.
void StartReadServer()
{
    static int argc = 1;
    static char name[] = "MetafileFuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    jovfuzz::ReadServer::Start(
        [](const std::string& data) { return MetafilePicture::RefusedByForkedRead(data, kLimits); });
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    StartReadServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartReadServer();
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (MetafilePicture::KindOf(input) != MetafilePicture::Kind::JOV_METAFILE_KIND)
        return 0;
    if (!jovfuzz::ReadServer::Ask(input).empty())
        return 0;
    QImage picture;
    if (!MetafilePicture::Read(input, picture) || picture.isNull() ||
        std::max(picture.width(), picture.height()) > MetafilePicture::kMaxSide)
        std::abort();
    return 0;
}
