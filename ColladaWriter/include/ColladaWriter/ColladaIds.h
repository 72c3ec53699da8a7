#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

namespace Collada
{
// The fixed character table of id making, applied to code points of a UTF-8 name: the blank
// and the accented small vowels and n of Western European text become plain letters.
class translate_characters
{
public:
    translate_characters();
    virtual ~translate_characters();
    // The replacement of the code point, or the code point itself when it is not in the table.
    char32_t operator()(char32_t c) const;

private:
    std::map<char32_t, char32_t> m_table;
};

// The name through the table, then every sharp s as "ss". Characters that no XML id or COLLADA
// address can hold (ASCII punctuation other than "_", "." and "-", controls, blanks other than
// the plain blank, the Latin-1 signs and bytes that are no UTF-8) become "_" as well.
std::string TranslateIdCharacters(const std::string& name);

// The id form of a name: translated; "_" for an empty result; "_" in front when the name starts
// with a digit, "." or "-", which cannot begin an XML id.
std::string MakeColladaId(const std::string& name);

// The id forms handed out in one document, so that two entities of one kind whose names give the
// same form still get distinct ones: the later gets a numeric suffix ("_2", "_3", ...). Asking
// again for an entity gives the form it got first.
class ColladaIdTable
{
public:
    // kind groups the entities whose ids share one pattern ("solid", "shape", "material", ...);
    // entity tells entities apart (their address, for instance).
    const std::string& GetId(const std::string& kind, const void* entity, const std::string& name);

private:
    std::map<std::pair<std::string, const void*>, std::string> m_given;
    std::map<std::string, std::set<std::string>> m_taken;
};
} // namespace Collada
