#include <MetafilePicture/MetafilePicture.h>

#include <TestSupport/HostApplication.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(JOV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Near a colour, whatever the edges' smoothing: each channel within 40 of it.
bool Near(QRgb seen, QRgb wanted)
{
    return qAlpha(seen) > 200 && std::abs(qRed(seen) - qRed(wanted)) < 40 &&
           std::abs(qGreen(seen) - qGreen(wanted)) < 40 && std::abs(qBlue(seen) - qBlue(wanted)) < 40;
}
} // namespace

// picture.svg (red left half, blue right half, a green disc on the blue, a black curve) as the
// outside writers wrote it: each decodes at the picture's proportions with its colours in place.
TEST(MetafilePicture, DecodesWhatOutsideWritersWrote)
{
    HostApplication application(true);
    const struct
    {
        const char* name;
        MetafilePicture::Kind kind;
    } cases[] = {{"picture.wmf", MetafilePicture::Kind::Wmf}, {"picture.emf", MetafilePicture::Kind::Emf}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = Fixture(c.name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(MetafilePicture::KindOf(bytes), c.kind);
        QImage picture;
        std::string error;
        ASSERT_TRUE(MetafilePicture::Decode(bytes, picture, &error)) << error;
        ASSERT_GT(picture.height(), 10);
        EXPECT_NEAR(static_cast<double>(picture.width()) / picture.height(), 2.0, 0.1);
        const auto at = [&](double x, double y) {
            return picture.pixel(static_cast<int>(x * picture.width()), static_cast<int>(y * picture.height()));
        };
        EXPECT_TRUE(Near(at(0.1, 0.2), qRgb(255, 0, 0))) << std::hex << at(0.1, 0.2);
        EXPECT_TRUE(Near(at(0.6, 0.1), qRgb(0, 0, 255))) << std::hex << at(0.6, 0.1);
        EXPECT_TRUE(Near(at(0.75, 0.5), qRgb(0, 255, 0))) << std::hex << at(0.75, 0.5);
    }
    // Text and dashes take the fonts and pens of the same route; pstoedit's EMF is read too (though
    // libemf2svg places its drawing outside the bounds).
    for (const char* name : {"text.wmf", "text.emf", "pstoedit.emf"})
    {
        QImage picture;
        std::string error;
        EXPECT_TRUE(MetafilePicture::Decode(Fixture(name), picture, &error)) << name << ": " << error;
        EXPECT_FALSE(picture.isNull()) << name;
    }
}

// Anything else is refused with a reason, and the picture is left as it was.
TEST(MetafilePicture, RefusesWhatIsNoMetafile)
{
    HostApplication application(true);
    const std::string wmf = Fixture("picture.wmf");
    const std::string emf = Fixture("picture.emf");
    std::string hugeEmf = emf;
    hugeEmf.resize(MetafilePicture::kMaxBytes + 1, '\0');
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a metafile"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'), "not a metafile"},
        {"a WMF cut after its header", wmf.substr(0, 40), "not a metafile the readers take"},
        {"an EMF cut in its header", emf.substr(0, 100), "not a metafile the readers take"},
        {"an EMF over the size limit", hugeEmf, "larger than"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QImage picture(3, 3, QImage::Format_RGB32);
        picture.fill(Qt::white);
        std::string error;
        EXPECT_FALSE(MetafilePicture::Decode(c.bytes, picture, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(picture.size(), QSize(3, 3));
        // The fuzz targets' read in a forked copy refuses with the same reasons.
        const std::string forked = MetafilePicture::RefusedByForkedRead(c.bytes);
        EXPECT_NE(forked.find(c.reason), std::string::npos) << forked;
    }
}

// The guarded read runs the reader program, found beside the test as beside a program: these
// tests read through it, not through the fallback.
TEST(MetafilePicture, TheGuardedReadFindsTheReaderProgram)
{
    const std::filesystem::path reader = MetafilePicture::ReaderProgram();
    ASSERT_FALSE(reader.empty());
    EXPECT_EQ(reader.filename(), "MetafileReader");
    EXPECT_EQ(access(reader.c_str(), X_OK), 0) << reader;
}

// A forked copy of a threaded process starts with the locks its other threads held at the fork
// (under the sanitizers, the allocator's): its read could wait until it was killed and a valid
// picture was refused. The reader program holds none of them, whatever this process's other
// threads do meanwhile.
TEST(MetafilePicture, ValidPicturesAreReadWhileAnotherThreadAllocates)
{
    HostApplication application(true);
    const std::string pictures[] = {Fixture("picture.wmf"), Fixture("text.emf")};
    std::atomic<bool> done{false};
    std::thread allocator([&done] {
        std::vector<std::unique_ptr<char[]>> blocks(64);
        for (std::size_t i = 0; !done.load(std::memory_order_relaxed); ++i)
            blocks[i % blocks.size()] = std::make_unique<char[]>(16 + i % 4096);
    });
    for (int read = 0; read < 30; ++read)
        EXPECT_EQ(MetafilePicture::RefusedByGuardedRead(pictures[read % 2]), "") << "read " << read;
    done = true;
    allocator.join();
}

// The reader program takes the memory limit it is given: a picture whose drawing needs more
// (its pixels alone take megabytes) is refused.
TEST(MetafilePicture, TheReaderKeepsToTheMemoryItIsGiven)
{
    HostApplication application(true);
    const std::string picture = Fixture("picture.emf");
    const MetafilePicture::Limits tight{10, std::size_t(1) << 20};
    EXPECT_NE(MetafilePicture::RefusedByGuardedRead(picture, tight), "");
    EXPECT_EQ(MetafilePicture::RefusedByGuardedRead(picture), "");
}
