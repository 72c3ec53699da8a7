// The movie writer's frames per second on full-HD frames, against the ffmpeg program encoding
// the same raw frames with the same codec. Both report items (frames) per second.

#include <Jov3DViews/AviMovieWriter.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Times two routes to the same result, an MJPEG AVI of 60 full-HD frames: one through
// AviMovieWriter in this process, one through a spawned ffmpeg. Both draw on the eight buffers of
// Frames(), which are built before either timed loop starts. Each iteration produces a complete
// movie, so opening and finishing the file count towards the rate.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 60;

// Frames of 24-bit blue, green, red bottom-up pixels: a moving gradient, so that the encoder
// sees changing content.
const std::vector<std::vector<unsigned char>>& Frames()
{
    static const std::vector<std::vector<unsigned char>> frames = [] {
        std::vector<std::vector<unsigned char>> all(8, std::vector<unsigned char>(size_t(kWidth) * kHeight * 3));
        for (size_t f = 0; f < all.size(); ++f)
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                {
                    unsigned char* p = &all[f][(size_t(y) * kWidth + x) * 3];
                    // The cast keeps the low eight bits, so the gradient wraps: x = 250 in frame 1
                    // gives 266, stored as 10.
                    p[0] = static_cast<unsigned char>(x + f * 16);
                    p[1] = static_cast<unsigned char>(y + f * 8);
                    p[2] = static_cast<unsigned char>((x ^ y) + f);
                }
        return all;
    }();
    return frames;
}

void WriterFramesPerSecond(benchmark::State& state)
{
    TestSupport::ScopedTempDir dir;
    const auto& frames = Frames();
    for (auto _ : state)
    {
        // A new writer per iteration overwrites the same file name.
        AviMovieWriter writer;
        writer.SetFileName((dir.Path() / "bench.avi").string());
        writer.SetFrameFormat(kWidth, kHeight);
        writer.SetCodecName("mjpeg");
        if (writer.OpenMovie() != 0)
        {
            // Returning at once leaves the timed loop early, as the library requires after
            // SkipWithError, and sets no item count.
            state.SkipWithError(writer.GetLastErrorText().c_str());
            return;
        }
        // The eight buffers repeat: frame 59 uses buffer 3.
        for (int i = 0; i < kFrames; ++i)
            writer.WriteFrame(frames[i % frames.size()].data());
        writer.Close();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetLabel("row=movie writer;size=full-HD frames;role=ours");
}

void FfmpegFramesPerSecond(benchmark::State& state)
{
    TestSupport::ScopedTempDir dir;
    const std::string raw = (dir.Path() / "frames.bgr").string();
    {
        // The inner scope closes the stream, flushing the raw file before ffmpeg reads it.
        std::ofstream out(raw, std::ios::binary);
        const auto& frames = Frames();
        for (int i = 0; i < kFrames; ++i)
            out.write(reinterpret_cast<const char*>(frames[i % frames.size()].data()),
                      static_cast<std::streamsize>(frames[0].size()));
    }
    const std::string avi = (dir.Path() / "bench.avi").string();
    for (auto _ : state)
    {
        std::string output;
        // The raw file has no header, so size, pixel format and rate must precede -i. ffmpeg takes
        // rows top-down, hence vflip for these bottom-up frames; -y lets later iterations
        // overwrite the file without a prompt.
        if (TestSupport::RunProcess(
                {"ffmpeg",   "-v",       "error", "-y",       "-f",
                 "rawvideo", "-pix_fmt", "bgr24", "-s",       std::to_string(kWidth) + "x" + std::to_string(kHeight),
                 "-r",       "30",       "-i",    raw,        "-vf",
                 "vflip",    "-c:v",     "mjpeg", "-pix_fmt", "yuvj420p",
                 avi},
                output) != 0)
        {
            state.SkipWithError(("ffmpeg failed: " + output).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetLabel("row=movie writer;size=full-HD frames;role=ref;name=ffmpeg, same codec");
}
} // namespace

BENCHMARK(WriterFramesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
// Wall time is needed here because ffmpeg's work runs in a child process, outside this process's
// CPU time.
BENCHMARK(FfmpegFramesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

BENCHMARK_MAIN();
