// Fuzz harness: a material task file of arbitrary bytes is applied or refused, never crashes or
// hangs; nothing is written when it is refused. "@IN@", "@OUT@" and "@TEX@" in the input stand
// for a copy of the bundled carton, an output path and the folder of its picture, so that mutations
// reach the materials rather than stop at paths that do not exist.

#include <JovMaterialReplacer/JovMaterialReplaceTool.h>

#include <JovFuzz/PrivateFolder.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The tool reports its progress; a campaign does not want it.
    static std::ostringstream sink;
    static const bool quiet = [] {
        std::cout.rdbuf(sink.rdbuf());
        std::cerr.rdbuf(sink.rdbuf());
        return true;
    }();
    // Paths the task names relative to the working folder land in the private one.
    static const bool moved = ::chdir(jovfuzz::PrivateFolder().c_str()) == 0;
    Check(moved);
    (void)quiet;
    sink.str({});

    // The carton and its picture are copied into the private folder: a path the task builds from
    // them (a name with more after it) must never land beside the sources.
    static const std::filesystem::path design = jovfuzz::PrivateFolder() / "carton.des3";
    static const bool copied = [] {
        std::error_code failed;
        std::filesystem::copy_file(JOV_SOURCE_DIR "/samples/carton.des3", design, failed);
        std::filesystem::copy_file(JOV_SOURCE_DIR "/samples/carton-print.png",
                                   jovfuzz::PrivateFolder() / "carton-print.png", failed);
        return !failed;
    }();
    Check(copied);
    const std::filesystem::path task = jovfuzz::PrivateFolder() / "task.xml";
    const std::filesystem::path output = jovfuzz::PrivateFolder() / "out.des3";
    std::string text(reinterpret_cast<const char*>(data), size);
    Replace(text, "@IN@", design.string());
    Replace(text, "@OUT@", output.string());
    Replace(text, "@TEX@", jovfuzz::PrivateFolder().string());
    {
        std::ofstream out(task, std::ios::binary | std::ios::trunc);
        out << text;
        Check(static_cast<bool>(out));
    }
    std::error_code ec;
    std::filesystem::remove(output, ec);
    JovMaterialReplaceTool tool;
    const bool written = tool.ProcessTask(task.string());
    // A refused task writes nothing.
    Check(written || !std::filesystem::exists(output, ec));
    return 0;
}
