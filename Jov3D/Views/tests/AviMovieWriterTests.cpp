/*
 * Exercises the movie writer without a window: completing the file name, deriving the frame size,
 * reporting a failed open, and what is left on disk when a movie is not finished. The first two
 * tests only set values and read them back. The other two follow the working order of name, frame
 * format, open, frames and close, and break it at different points.
 */
#include <Jov3DViews/AviMovieWriter.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
TEST(AviMovieWriter, AppendsTheExtensionUnlessTheNameEndsInIt)
{
    // The match ignores case but needs the dot and looks only at the end: "clip.xavi" ends in
    // "avi" without ".avi", and "clip.avi.mp4" has it in the middle, so both get the extension
    // added.
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"movie", "movie.avi"},
        {"navigation", "navigation.avi"},
        {"/tmp/avi/clip", "/tmp/avi/clip.avi"},
        {"BOX.AVI", "BOX.AVI"},
        {"box.Avi", "box.Avi"},
        {"clip.avi", "clip.avi"},
        {"clip.avi.mp4", "clip.avi.mp4.avi"},
        {"clip.xavi", "clip.xavi.avi"},
    };
    for (const auto& c : cases)
    {
        AviMovieWriter writer;
        writer.SetFileName(c.name);
        writer.EnsureAviExtension();
        EXPECT_EQ(writer.GetFileName(), c.expected) << c.name;
    }
}

TEST(AviMovieWriter, FrameIsTheClientSizeRoundedDownToFours)
{
    // Both sides go down to a multiple of four, so 803 x 601 becomes 800 x 600. The image size
    // takes three bytes a pixel, 800 * 3 = 2400 a row. A width of 3 ends as 0 and gives an empty
    // image.
    const struct
    {
        int width, height, frameWidth, frameHeight;
        unsigned int imageSize;
    } cases[] = {
        {803, 601, 800, 600, 2400u * 600u},
        {800, 600, 800, 600, 2400u * 600u},
        {7, 5, 4, 4, 12u * 4u},
        {3, 100, 0, 100, 0},
    };
    for (const auto& c : cases)
    {
        AviMovieWriter writer;
        writer.SetFrameFormat(c.width, c.height);
        EXPECT_EQ(writer.GetWidth(), c.frameWidth);
        EXPECT_EQ(writer.GetHeight(), c.frameHeight);
        EXPECT_EQ(writer.GetImageSize(), c.imageSize);
    }
}

TEST(AviMovieWriter, OpenReportsEveryFailureAndLeavesNoFile)
{
    TestSupport::ScopedTempDir dir;
    const std::string name = (dir.Path() / "clip.avi").string();
    {
        // No codec chosen: the cancelled choice, without a text.
        AviMovieWriter writer;
        writer.SetFileName(name);
        writer.SetFrameFormat(64, 64);
        writer.SetCodecName("");
        // The result is positive here and negative for the failures below, so the sign alone tells
        // a cancelled choice from an error.
        EXPECT_EQ(writer.OpenMovie(), 1);
        EXPECT_EQ(writer.GetLastErrorText(), "Ok");
    }
    {
        AviMovieWriter writer;
        writer.SetFileName(name);
        writer.SetFrameFormat(64, 64);
        writer.SetCodecName("no-such-codec");
        EXPECT_LT(writer.OpenMovie(), 0);
        EXPECT_EQ(writer.GetLastErrorText(),
                  "AVI Compressed Stream creation failed. A suitable compressor cannot be found.");
    }
    {
        AviMovieWriter writer;
        writer.SetFileName((dir.Path() / "missing" / "clip.avi").string());
        writer.SetFrameFormat(64, 64);
        EXPECT_LT(writer.OpenMovie(), 0);
        // rfind with position 0 is a prefix test: the text has to start with this sentence, and
        // may go on after it.
        EXPECT_EQ(writer.GetLastErrorText().rfind("AVI Engine failed to initialize. Check filename " +
                                                      (dir.Path() / "missing" / "clip.avi").string() + ".",
                                                  0),
                  0u);
    }
    {
        // An open movie abandoned without Close leaves nothing.
        AviMovieWriter writer;
        writer.SetFileName(name);
        writer.SetFrameFormat(64, 64);
        ASSERT_EQ(writer.OpenMovie(), 0) << writer.GetLastErrorText();
        EXPECT_FALSE(writer.WriteFrame(nullptr));
    }
    // By now each writer has gone out of scope at the end of its block, so the check also covers
    // what their destructors leave behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(AviMovieWriter, AFailedWriteKeepsTheOldMovie)
{
    TestSupport::ExpectFailedWriteKeepsOldFile("clip.avi", [](const std::string& path) {
        AviMovieWriter writer;
        writer.SetFileName(path);
        writer.SetFrameFormat(256, 256);
        if (writer.OpenMovie() != 0)
            return false;
        // Noise, so that every frame is far beyond the limit once compressed.
        std::vector<unsigned char> frame(writer.GetImageSize());
        // The fixed seed gives the same noise on each run. The unsigned product wraps at 32 bits,
        // and the top byte is used. One frame is 256 * 256 * 3 = 196608 bytes before compression.
        unsigned int seed = 12345;
        bool written = true;
        for (int i = 0; i < 10 && written; ++i)
        {
            for (auto& byte : frame)
                byte = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
            written = writer.WriteFrame(frame.data());
        }
        // Close stands first so that it runs even after a failed frame; the other way round, the
        // && would skip it.
        return writer.Close() && written;
    });
}
} // namespace
