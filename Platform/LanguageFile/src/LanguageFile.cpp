/*
 * Loads a language file into a map from number to text and looks texts up in it. Read checks the
 * size, takes in the whole file and hands it to Parse, which collects into local values and stores
 * them in the object once the last line has passed. A refused file therefore leaves the earlier
 * language and texts as they were. ReadLanguage takes the same path with a temporary object.
 */
#include <LanguageFile/LanguageFile.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

namespace
{
// Every language's texts together stay far below this; a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
// The space belongs to the key: a line with "language" alone is taken for a text line and refused
// for want of a tab.
constexpr std::string_view kLanguageKey = "language ";

// A decimal number 1 to 65535 filling the whole text.
std::optional<int> ParseNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12a" fails on stop != end, and
    // a number too large for int fails on error. Leading zeros pass: "007" is 7.
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

// Turns the escapes back into characters; an unknown escape or a lone backslash at the end refuses
// the text instead of being kept as it stands.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The cast to unsigned char in the check below lets UTF-8 bytes from 0x80 up pass where char
    // is signed.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A tab or another control byte in a text is a second field or a damaged line: the
        // table writes a tab as \t.
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == '\x7F')
            return std::nullopt;
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        // Steps onto the letter after the backslash, so the loop's own ++i then moves past the
        // pair.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i])
        {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}
} // namespace

bool LanguageFile::Parse(std::string_view content)
{
    // A UTF-8 byte order mark would otherwise count as part of the first line and get it refused.
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);
    uint16_t language = 0;
    bool declared = false;
    std::map<int, std::string> texts;
    while (!content.empty())
    {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A last line without a line end takes the rest of the content, which ends the loop.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.substr(0, kLanguageKey.size()) == kLanguageKey)
        {
            const auto number = ParseNumber(line.substr(kLanguageKey.size()));
            if (declared || !texts.empty() || !number)
                return false;
            language = static_cast<uint16_t>(*number);
            declared = true;
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        const auto number = ParseNumber(line.substr(0, tab));
        // Split at the first tab, so a second one stays in the text, where Unescape refuses it. An
        // empty text after the tab is accepted.
        auto text = Unescape(line.substr(tab + 1));
        // emplace does not overwrite: a number seen before gives false, and the whole file is
        // refused.
        if (!number || !text || !texts.emplace(*number, std::move(*text)).second)
            return false;
    }
    m_language = language;
    m_texts = std::move(texts);
    return true;
}

bool LanguageFile::Read(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload turns a missing file into false instead of an exception, and the
    // size is known before anything is loaded.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    return Parse(content);
}

uint16_t LanguageFile::ReadLanguage(const std::filesystem::path& path)
{
    LanguageFile file;
    // The whole file is parsed, so one bad text line gives 0 even when the language line is good.
    return file.Read(path) ? file.GetLanguage() : 0;
}

const std::string* LanguageFile::Find(int number) const
{
    const auto it = m_texts.find(number);
    // The pointer leads into the map and ends with the next successful Parse.
    return it == m_texts.end() ? nullptr : &it->second;
}
