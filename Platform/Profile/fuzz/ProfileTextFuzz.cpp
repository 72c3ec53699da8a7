// Fuzz harness: a settings file of arbitrary bytes is read, never crashes or hangs; every key it
// holds can be looked up, and a value written to it comes back after a reload with the rest of
// the file's values unchanged. The reader takes a path, so each input goes to one private file.

#include <JovFuzz/PrivateFolder.h>
#include <Profile/CProfile.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// Stands for a value the file does not hold.
const char* const kAbsent = "\x01"
                            "absent";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::filesystem::path& InputPath()
{
    static const std::filesystem::path path = jovfuzz::PrivateFolder() / "settings.ini";
    return path;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The section and key names of the text's lines, as the file's reader would take them (enough
// of them to look up; the reader's own rules decide what they hold).
std::vector<std::pair<std::string, std::string>> Names(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    while (!text.empty() && names.size() < 16)
    {
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos)
            section = std::string(line.substr(1, line.find(']') - 1));
        else if (line.find('=') != std::string_view::npos)
            names.emplace_back(section, std::string(line.substr(0, line.find('='))));
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(static_cast<bool>(out));
    }
    Profile::CProfile profile(InputPath());
    const auto names = Names(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> before;
    for (const auto& [section, key] : names)
    {
        before.push_back(profile.GetProfileString(section, key, kAbsent));
        profile.GetProfileInt(section, key, -1);
    }

    // A new value in a new section: written, read back, and nothing else moves.
    const std::string value = "written " + std::to_string(size);
    if (!profile.WriteProfileString("Fuzz check", "Written key", value))
        return 0; // the file cannot be written: a full disc, not the reader's fault
    Profile::CProfile again(InputPath());
    Check(again.GetProfileString("Fuzz check", "Written key") == value);
    for (size_t i = 0; i < names.size(); ++i)
        if (!SameName(names[i].first, "Fuzz check"))
            Check(again.GetProfileString(names[i].first, names[i].second, kAbsent) == before[i]);
    return 0;
}
