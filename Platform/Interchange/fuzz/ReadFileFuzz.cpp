// Fuzz harness: DES_FileReader::ReadFile over arbitrary bytes must return, never crash or hang.

#include <Interchange/DES_FileReader.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Touches what it is given, so that a record built from bad bytes is really read.
class TouchingAdapter : public deslib::DES_CreationAdapter
{
public:
    size_t sum = 0;
    void AddSegment(const deslib::DES_Segment& s) override { sum += s.penCode; }
    void AddText(const deslib::DES_Text& t) override { sum += t.text.size() + t.font.size(); }
    void AddNurbs(const deslib::DES_Nurb& n) override { sum += n.controlPoints.size() + n.knots.size(); }
    void AddShapeFoldable(const deslib::DES_ShapeFoldable& f) override { sum += f.faces.size() + f.name.size(); }
    void AddGroupLayerSet(const deslib::DES_GroupLayerSet& g) override { sum += g.groups.size(); }
    void LoadImageStore(const deslib::DES_ImageStore& s) override { sum += s.items.size(); }
};

const std::string& InputPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("des-fuzz-" + std::to_string(getpid()) + ".des")).string();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Half of the inputs get a stored length that matches, so that mutations reach the body
    // instead of stopping at the length check.
    std::vector<uint8_t> bytes(data, data + size);
    if (size >= 189 && size % 2 == 0)
    {
        const uint32_t stored = static_cast<uint32_t>(size);
        std::memcpy(&bytes[185], &stored, 4);
    }
    const std::string& path = InputPath();
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    TouchingAdapter adapter;
    deslib::DES_FileReader reader;
    reader.ReadFile(path, &adapter);
    std::remove(path.c_str());
    return 0;
}
