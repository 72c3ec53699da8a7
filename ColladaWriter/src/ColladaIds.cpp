/*
 * Turns entity names into ids an XML document can hold, and keeps them unique within a kind. A
 * name is decoded from UTF-8 one code point at a time, passed through a small replacement table,
 * filtered and encoded again. MakeColladaId then mends an empty result or a bad first character,
 * and ColladaIdTable remembers the id given to each entity and numbers the clashes.
 */
#include <ColladaWriter/ColladaIds.h>

#include <cstdint>

namespace Collada
{
namespace
{
// One code point of UTF-8 text from position i on, which is moved past it; a byte that starts
// no well-formed sequence is taken alone and given as 0xFFFD.
char32_t NextCodePoint(const std::string& text, std::string::size_type& i)
{
    const auto byte = [&](std::string::size_type k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int length = 0;
    char32_t c = 0;
    if (b0 < 0x80)
    {
        ++i;
        return b0;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and bytes
    // above 0xF4 because they would pass 0x10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF)
    {
        length = 2;
        c = b0 & 0x1F;
    }
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        length = 3;
        c = b0 & 0x0F;
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        length = 4;
        c = b0 & 0x07;
    }
    // A stray continuation byte or a sequence cut off by the end of the text. Only one byte is
    // skipped, here and in the failures below, so the next byte is tried as a start of its own: a
    // final E2 82 gives 0xFFFD twice.
    if (length == 0 || i + length > text.size())
    {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k)
    {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
        {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for C3 A9, c goes from 3 to 3 * 64 + 0x29 = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Whether an XML id may hold the code point (past its first character). ASCII keeps letters,
// digits, "_", "." and "-"; above it the Latin-1 signs, the multiplication and division signs, the
// other blanks, the separators and what is no character are left out.
bool FitsId(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return false;
    if (c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
        c == 0x3000 || c == 0xFEFF || c == 0xFFFD || c == 0xFFFE || c == 0xFFFF)
        return false;
    return true;
}
} // namespace

// Maps one code point to one code point. A letter that becomes two, such as U+00DF, cannot stand
// here and is handled in TranslateIdCharacters.
translate_characters::translate_characters()
    : m_table{{U' ', U'_'},      {U'\u00E0', U'a'}, {U'\u00E1', U'a'}, {U'\u00E4', U'a'}, {U'\u00E8', U'e'},
              {U'\u00E9', U'e'}, {U'\u00EB', U'e'}, {U'\u00ED', U'i'}, {U'\u00EF', U'i'}, {U'\u00F1', U'n'},
              {U'\u00F6', U'o'}, {U'\u00FA', U'u'}, {U'\u00FC', U'u'}}
{
}

translate_characters::~translate_characters() = default;

char32_t translate_characters::operator()(char32_t c) const
{
    const auto found = m_table.find(c);
    return found == m_table.end() ? c : found->second;
}

// Every decoded code point yields at least one character, so only an empty name gives an empty
// result. Different names may meet in one result: "a b" and "a_b" both give "a_b".
std::string TranslateIdCharacters(const std::string& name)
{
    const translate_characters table;
    std::string result;
    result.reserve(name.size());
    std::string::size_type i = 0;
    while (i < name.size())
    {
        const char32_t c = table(NextCodePoint(name, i));
        if (c == U'\u00DF')
            result += "ss";
        else if (FitsId(c))
            AppendUtf8(result, c);
        else
            result += '_';
    }
    return result;
}

std::string MakeColladaId(const std::string& name)
{
    const std::string result = TranslateIdCharacters(name);
    if (result.empty())
        return "_";
    // The tested characters are ASCII and pass the translation unchanged, so the first byte of the
    // name tells how the result starts: "1 door" becomes "_1_door".
    const char first = name[0];
    if ((first >= '0' && first <= '9') || first == '.' || first == '-')
        return "_" + result;
    return result;
}

// The entity's address within its kind decides, not the name: a second call for the same entity
// returns the first id even if the name differs.
const std::string& ColladaIdTable::GetId(const std::string& kind, const void* entity, const std::string& name)
{
    const auto key = std::make_pair(kind, entity);
    const auto given = m_given.find(key);
    if (given != m_given.end())
        return given->second;
    std::set<std::string>& taken = m_taken[kind];
    const std::string base = MakeColladaId(name);
    std::string id = base;
    // Three entities of one kind named "Door" get "Door", "Door_2" and "Door_3". Each candidate is
    // checked, so an id that some name already produced by itself is passed over.
    for (uint64_t suffix = 2; taken.count(id) != 0; ++suffix)
        id = base + "_" + std::to_string(suffix);
    taken.insert(id);
    return m_given.emplace(key, id).first->second;
}
} // namespace Collada
