// Fuzz harness: CF2_FileReader::ReadFile over arbitrary text must return, never crash or hang.

#include <Interchange/CF2_FileReader.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Touches what it is given, so that a record built from bad text is really read.
class TouchingAdapter : public deslib::DES_CreationAdapter
{
public:
    double sum = 0;
    void AddSegment(const deslib::DES_Segment& s) override { sum += s.penCode + s.group + s.halfLength; }
    void AddArc(const deslib::DES_Arc& a) override { sum += a.radius + a.sweep + a.group; }
    void AddText(const deslib::DES_Text& t) override { sum += t.text.size(); }
    void AddGroupLayerSet(const deslib::DES_GroupLayerSet& g) override { sum += g.groups.size(); }
};

const std::string& InputPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("cf2-fuzz-" + std::to_string(getpid()) + ".cf2")).string();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = InputPath();
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TouchingAdapter adapter;
    deslib::CF2_FileReader reader;
    reader.ReadFile(path, &adapter);
    std::remove(path.c_str());
    return 0;
}
