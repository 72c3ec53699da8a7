/*
 * Keeps the settings as lines in file order, so that a save can write the whole text again from
 * memory. Bytes go through FileToUtf8 and Parse into m_preamble and m_sections; lookups scan those
 * with Find, and a save goes the other way through Serialise and Utf8ToFile. A write changes the
 * memory first, then saves, and undoes its own change when the save fails, so memory does not run
 * ahead of the file. The IsStorable checks come before that and mirror Parse: they refuse names
 * and values that Parse would split or read as something else.
 */
#include <Profile/CProfile.h>

#include <SafeSave/SafeSaveFile.h>
#include <TextCodec/Cp1252Codec.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

namespace Profile
{
namespace
{
// Works on ASCII letters alone and ignores the locale, so the bytes of a multi-byte UTF-8
// character stay as they are: "É" and "é" remain different names.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool HasLineBreakOrZero(std::string_view text)
{
    // The length 3 is needed: without it the view would end at the zero and the search would miss
    // zero characters.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string_view TrimLeadingBlanks(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The five bytes Windows-1252 leaves undefined. The code page's own table gives them the control
// characters U+0081, U+008D, U+008F, U+0090 and U+009D; taken so here (the shared codec makes them
// U+FFFD, which writes back as '?'), a setting that holds one survives the rewrite of the file
// that any other setting's change makes.
bool IsUndefinedByte(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Splits the text at the undefined bytes, gives the stretches between them to the codec and writes
// each such byte as 0xC2 plus itself, which is the UTF-8 form of U+0080 to U+00BF. The bytes 61 81
// 62 become 61 C2 81 62.
std::string FileToUtf8(const std::string& bytes)
{
    std::string out;
    std::size_t from = 0;
    // Runs one step past the last byte, so that the stretch after the last undefined byte is
    // converted too.
    for (std::size_t i = 0; i <= bytes.size(); ++i)
    {
        if (i < bytes.size() && !IsUndefinedByte(static_cast<unsigned char>(bytes[i])) && bytes[i] != '\0')
            continue;
        out += TextCodec::Cp1252Codec::ToUtf8(bytes.substr(from, i - from));
        if (i == bytes.size() || bytes[i] == '\0')
            break; // a zero byte ends the text, as everywhere
        out += '\xC2';
        out += bytes[i];
        from = i + 1;
    }
    return out;
}

// The reverse of FileToUtf8: the pair C2 81 becomes the single byte 81, and the text around it
// goes through the codec.
std::string Utf8ToFile(const std::string& utf8)
{
    std::string out;
    std::size_t from = 0;
    // The bound keeps utf8[i + 1] inside the text; a lone 0xC2 at the very end is left to the
    // codec.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
    {
        // 0xC2 only ever leads a sequence: with one of the five bytes after it, it is their character.
        if (utf8[i] != '\xC2' || !IsUndefinedByte(static_cast<unsigned char>(utf8[i + 1])))
            continue;
        out += TextCodec::Cp1252Codec::FromUtf8(utf8.substr(from, i - from));
        out += utf8[i + 1];
        from = i + 2;
        ++i;
    }
    return out + TextCodec::Cp1252Codec::FromUtf8(utf8.substr(from));
}
} // namespace

// The result of Reload is dropped, so a file that cannot be read gives an object with empty
// settings, not an error.
CProfile::CProfile(std::filesystem::path path) : m_path(std::move(path)) { Reload(); }

bool CProfile::Reload()
{
    // Returns before anything is cleared: settings held only in memory have no file to come back
    // from.
    if (m_path.empty())
        return true;
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec))
    {
        m_preamble.clear();
        m_sections.clear();
        return !ec;
    }
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests the input stream, not bytes: an empty file puts bytes in a failed state, yet it is a
    // valid file without settings.
    if (!in && !in.eof())
        return false;
    Parse(FileToUtf8(bytes.str()));
    return true;
}

// Takes lines ended by "\n" or "\r\n", and a last line without an end. The order of the tests
// decides what a line is: a '[' after blanks starts a section even when the line also holds '='.
void CProfile::Parse(const std::string& utf8)
{
    m_preamble.clear();
    m_sections.clear();
    std::size_t pos = 0;
    while (pos < utf8.size())
    {
        std::size_t end = utf8.find('\n', pos);
        if (end == std::string::npos)
            end = utf8.size();
        std::string_view line(utf8.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const std::string_view trimmed = TrimLeadingBlanks(line);
        if (!trimmed.empty() && trimmed.front() == '[')
        {
            const std::string_view rest = trimmed.substr(1);
            // Without a ']' find gives npos and the whole rest of the line becomes the name.
            m_sections.push_back({std::string(rest.substr(0, rest.find(']'))), {}});
            continue;
        }
        // Searches the untrimmed line, so blanks before a key belong to the key; trimming serves
        // only to recognise sections and comments.
        const std::size_t equals = line.find('=');
        const bool isEntry =
            !m_sections.empty() && equals != std::string_view::npos && (trimmed.empty() || trimmed.front() != ';');
        // A line before the first section is kept as text even when it looks like key=value, so no
        // lookup finds it.
        if (m_sections.empty())
            m_preamble.emplace_back(line);
        else if (isEntry)
            m_sections.back().lines.push_back(
                {std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)), true});
        else
            m_sections.back().lines.push_back({{}, std::string(line), false});
    }
}

// Ends each line with "\r\n" whatever the file had, so the first save of a file with bare "\n"
// changes all its line ends.
std::string CProfile::Serialise() const
{
    std::string out;
    for (const std::string& line : m_preamble)
        out += line + "\r\n";
    for (const Section& section : m_sections)
    {
        out += "[" + section.name + "]\r\n";
        // Goes by isEntry, not by an empty key: "=v" is an entry whose key is empty and must get
        // its '=' back.
        for (const Line& line : section.lines)
            out += (line.isEntry ? line.key + "=" + line.value : line.value) + "\r\n";
    }
    return out;
}

bool CProfile::Save() const
{
    if (m_path.empty())
        return true;
    // A new settings file is private to its user.
    return SafeSave::SaveFile(m_path.string(), Utf8ToFile(Serialise()), nullptr, 0600);
}

// Goes on through later sections of the same name when the first lacks the key. The pointer refers
// into m_sections and holds only until the lines or sections next change.
const CProfile::Line* CProfile::Find(std::string_view section, std::string_view key) const
{
    for (const Section& s : m_sections)
    {
        if (!SameName(s.name, section))
            continue;
        for (const Line& line : s.lines)
            if (line.isEntry && SameName(line.key, key))
                return &line;
    }
    return nullptr;
}

std::string CProfile::GetProfileString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    const Line* line = Find(section, key);
    return line ? line->value : std::string(defaultValue);
}

int32_t CProfile::GetProfileInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    const Line* line = Find(section, key);
    if (!line)
        return defaultValue;
    // std::from_chars accepts a '-' but neither blanks nor a '+', so those are taken off first. "
    // -5" gives -5 and "12abc" gives 12, as parsing stops at the first character that is no digit.
    std::string_view text = TrimLeadingBlanks(line->value);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

bool CProfile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsStorableSection(section) || !IsStorableKey(key) || !IsStorableValue(value))
        return false;

    // Takes the first section of that name. A key added there is the one Find returns afterwards,
    // because Find goes in file order.
    auto s =
        std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& x) { return SameName(x.name, section); });
    if (s != m_sections.end())
    {
        const auto line = std::find_if(s->lines.begin(), s->lines.end(),
                                       [&](const Line& x) { return x.isEntry && SameName(x.key, key); });
        if (line != s->lines.end())
        {
            // The program stores its names again each time it makes a drawing: a value that is
            // already there leaves the file alone.
            if (line->value == value)
                return true;
            std::string before = std::exchange(line->value, std::string(value));
            if (Save())
                return true;
            line->value = std::move(before);
            return false;
        }
    }

    // A new entry: undone on a failed save by taking out what was added, not by a copy of all.
    const bool newSection = s == m_sections.end();
    // The insertion can move all sections, so s is set again from its result.
    if (newSection)
        s = m_sections.insert(m_sections.end(), Section{std::string(section), {}});
    // After the section's last entry, so that trailing blank lines stay between sections.
    const auto last = std::find_if(s->lines.rbegin(), s->lines.rend(), [](const Line& x) { return x.isEntry; });
    // base() of a reverse iterator points just past the entry found: with the lines "k=v" and "",
    // the new key goes between them. In a section without entries it is the beginning, right under
    // the header.
    const auto added = s->lines.insert(last.base(), Line{std::string(key), std::string(value), true});
    if (Save())
        return true;
    // Both iterators are still valid here, since Save changes nothing in memory. A new section
    // takes its added line with it.
    if (newSection)
        m_sections.erase(s);
    else
        s->lines.erase(added);
    return false;
}

bool CProfile::WriteProfileInt(std::string_view section, std::string_view key, int32_t value)
{
    return WriteProfileString(section, key, std::to_string(value));
}

bool CProfile::IsStorableSection(std::string_view section)
{
    // Parse ends a name at the first ']', so "S]" would come back as "S".
    return !section.empty() && !HasLineBreakOrZero(section) && section.find(']') == std::string_view::npos;
}

bool CProfile::IsStorableKey(std::string_view key)
{
    // Trimmed because Parse looks past leading blanks: " ;comment" would come back as a comment.
    // An '=' is refused because key "a=b" with value "v" would come back as key "a" with value
    // "b=v".
    const std::string_view trimmed = TrimLeadingBlanks(key);
    return !trimmed.empty() && !HasLineBreakOrZero(key) && key.find('=') == std::string_view::npos &&
           trimmed.front() != '[' && trimmed.front() != ';';
}

// An empty value is allowed: "k=" reads back as an entry with no text, which is not the same as a
// missing key.
bool CProfile::IsStorableValue(std::string_view value) { return !HasLineBreakOrZero(value); }
} // namespace Profile
