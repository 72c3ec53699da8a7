#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Profile
{
// The 2D program's settings: a real INI file of [sections] and key=value lines, looked up the way
// the program's settings always were:
// - section and key names compare without regard to ASCII case;
// - a key is the whole text before its first '=', blanks included ("Grp_1 " and "Grp_1" differ);
// - a value is the whole raw text after that '=', commas and blanks included;
// - the first of two equal keys in a section is the one read and rewritten.
// Lines that are neither (comments, blank lines) are kept as they are. Text is UTF-8 in memory
// and Windows-1252 in the file. Every write that changes a value saves the whole file through a
// temporary file beside it that is renamed over it; writing the value already there writes nothing.
class CProfile
{
public:
    // Reads the file when it exists. An empty path keeps the settings in memory only.
    explicit CProfile(std::filesystem::path path = {});

    const std::filesystem::path& GetPath() const { return m_path; }

    // Reads the file again; a missing file gives empty settings. False when the file exists but
    // cannot be read; the settings then stay as they were.
    bool Reload();

    // The value of key in section, or defaultValue when there is none.
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const;
    // The leading decimal integer of the value (blanks and one sign allowed before it; 0 when the
    // value does not start with a number or it does not fit), or defaultValue without a value.
    int32_t GetProfileInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

    // Sets the value, creating section and key as needed, and saves when it changed. False, with nothing
    // changed, when a name or the value cannot be stored in the file (see IsStorableKey and
    // friends) or the file cannot be written.
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteProfileInt(std::string_view section, std::string_view key, int32_t value);

    // Which texts survive a write and a read unchanged: no line breaks or zero characters
    // anywhere, no ']' in a section name, no '=' in a key and no key that starts like a section
    // or a comment; names are not empty.
    static bool IsStorableSection(std::string_view section);
    static bool IsStorableKey(std::string_view key);
    static bool IsStorableValue(std::string_view value);

private:
    struct Line
    {
        std::string key;   // empty for a line that holds no key
        std::string value; // the line itself when it holds no key
        bool isEntry = false;
    };
    struct Section
    {
        std::string name;
        std::vector<Line> lines;
    };

    void Parse(const std::string& utf8);
    std::string Serialise() const;
    bool Save() const;
    const Line* Find(std::string_view section, std::string_view key) const;

    std::filesystem::path m_path;
    std::vector<std::string> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
};
} // namespace Profile
