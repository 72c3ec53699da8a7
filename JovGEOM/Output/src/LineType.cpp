/*
 * Translates line types: LineTypeFromName finds the code of a name in a fixed table, and
 * LineTypeText fetches the text of a code from the language library.
 */
#include <Output/LineType.h>

#include <Services/LanguageLibrary.h>

#include <map>

namespace
{
const std::map<std::string, LineType>& NameTable()
{
    // Built on the first call and shared by later ones.
    static const std::map<std::string, LineType> table = {
        {"CUT", LineTypes::Cut},
        {"PERFO-CREASE", LineTypes::PerfoCrease},
        {"CONSTRUCTION", LineTypes::Construction},
        {"PERFO", LineTypes::Perfo},
        {"HALF-CUT", LineTypes::HalfCut},
        {"CREASE", LineTypes::Crease},
        {"AXIS", LineTypes::Axis},
        {"DIMENSION", LineTypes::Dimension},
        {"REVERSED-CREASE", LineTypes::ReversedCrease},
        {"ANTI-CUT", LineTypes::AntiCut},
        {"STRIPPING", LineTypes::Stripping},
        {"TEXT", LineTypes::Text},
        {"AREA", LineTypes::Area},
        {"ORIGIN", LineTypes::Origin},
        {"GRID", LineTypes::Grid},
        {"BRIDGES", LineTypes::Bridges},
    };
    return table;
}

// Language string of each code; code 0 shares the text of CUT.
constexpr int TextNumbers[] = {292, 292, 293, 294, 295, 296, 297, 298, 299, 317, 318, 320, 321, 319};
} // namespace

LineType LineTypeFromName(const std::string& name)
{
    const auto& table = NameTable();
    // The match is exact, capitals and hyphens included, so "cut" gives None.
    const auto it = table.find(name);
    return it == table.end() ? LineTypes::None : it->second;
}

std::string LineTypeText(LineType code)
{
    // TextNumbers is indexed by the code itself and holds 14 numbers, so codes 0 to 13 have a text
    // and larger ones give an empty string. A new entry must stand at the position of its code.
    if (code >= sizeof(TextNumbers) / sizeof(TextNumbers[0]))
        return std::string();
    return LanguageLibrary::GetText(TextNumbers[code]);
}
