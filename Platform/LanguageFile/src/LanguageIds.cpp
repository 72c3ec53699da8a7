/*
 * Translates between locale names, 16-bit identifiers, abbreviations and menu names through one
 * constant table. FromLocaleName leads from a name to an identifier, and Abbreviation and
 * DisplayName read the identifier's row back. WithFallbacks uses bit arithmetic alone, so it can
 * return identifiers that the table lacks. QuerySystemLanguages picks locale names from the
 * environment and the system's files and passes each through FromLocaleName, with 0 as the common
 * answer for no known language.
 */
#include <LanguageFile/LanguageIds.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace
{
struct KnownLanguage
{
    uint16_t id;
    const char* abbreviation; // the system's, as in the language files' names
    const char* code;         // the language part of a locale name
    const char* territory;    // empty for the language's main variant
    const char* ownName;
};
// A language's main variant comes first among its rows.
constexpr std::array<KnownLanguage, 16> kLanguages = {{
    {1033, "ENU", "en", "", "English"},
    {2057, "ENG", "en", "GB", "English (United Kingdom)"},
    {1031, "DEU", "de", "", "Deutsch"},
    {2055, "DES", "de", "CH", "Deutsch (Schweiz)"},
    {3079, "DEA", "de", "AT", "Deutsch (Österreich)"},
    {1036, "FRA", "fr", "", "Français"},
    {2060, "FRB", "fr", "BE", "Français (Belgique)"},
    {3084, "FRC", "fr", "CA", "Français (Canada)"},
    {4108, "FRS", "fr", "CH", "Français (Suisse)"},
    {1034, "ESP", "es", "", "Español"},
    {1040, "ITA", "it", "", "Italiano"},
    {1041, "JPN", "ja", "", "日本語"},
    {1045, "PLK", "pl", "", "Polski"},
    {1046, "PTB", "pt", "BR", "Português (Brasil)"},
    {2070, "PTG", "pt", "", "Português"},
    {2052, "CHS", "zh", "", "中文(简体)"},
}};

// The pointer leads into the constant table, so it stays valid; null means that the identifier has
// no row.
const KnownLanguage* Find(uint16_t id)
{
    for (const KnownLanguage& known : kLanguages)
        if (known.id == id)
            return &known;
    return nullptr;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char can have for bytes from 0x80
    // up.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The LANG of the first file that names one.
std::string SystemLocaleName(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
    {
        // A file that cannot be opened fails its first getline, and the search goes on with the
        // next file.
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
        {
            // The match must be at the start of the line, which passes over comments and names
            // such as LC_TIME.
            if (line.rfind("LANG=", 0) != 0)
                continue;
            // The first LANG line ends the search even when its value is empty. LANG="pl_PL.UTF-8"
            // gives pl_PL.UTF-8 without the quotes.
            std::string value = line.substr(5);
            value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
            value.erase(std::remove(value.begin(), value.end(), '\r'), value.end());
            return value;
        }
    }
    return {};
}

// An empty value counts as not set, so the next name is tried.
std::string FirstSet(const LanguageIds::Environment& environment, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::string value = environment(name); !value.empty())
            return value;
    return {};
}

// The low ten bits of an identifier hold the language, the bits above them its territory variant:
// 3084 is 0xC0C, so language 12 and variant 3.
constexpr uint16_t kPrimaryMask = 0x3FF;
constexpr uint16_t kMainSublanguage = 0x400;
} // namespace

namespace LanguageIds
{
uint16_t FromLocaleName(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]; the territory may follow a '-' as in "pt-BR".
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // Without a separator, npos makes the code the whole name: "fr" gives code "fr" and an empty
    // territory.
    const std::size_t separator = name.find_first_of("_-");
    const std::string code = Lower(name.substr(0, separator));
    const std::string territory =
        separator == std::string_view::npos ? std::string() : Upper(name.substr(separator + 1));
    // Has to come before the search, which would otherwise fall back on the row of "zh" and return
    // 2052.
    if (code == "zh" && (territory == "TW" || territory == "HK" || territory == "MO"))
        return 0;
    const KnownLanguage* main = nullptr;
    for (const KnownLanguage& known : kLanguages)
    {
        if (code != known.code)
            continue;
        // An exact territory returns at once, while the row without one is just remembered, so the
        // order of the rows does not matter: pt_BR gives 1046, pt_PT ends at 2070, and en_AU at
        // 1033.
        if (!territory.empty() && territory == known.territory)
            return known.id;
        if (*known.territory == '\0' && main == nullptr)
            main = &known;
    }
    return main ? main->id : 0;
}

std::string Abbreviation(uint16_t language)
{
    const KnownLanguage* known = Find(language);
    return known ? known->abbreviation : "";
}

std::string DisplayName(uint16_t language)
{
    if (const KnownLanguage* known = Find(language))
        return known->ownName;
    return std::to_string(language) + " - ???";
}

std::vector<uint16_t> WithFallbacks(uint16_t language)
{
    if (language == 0)
        return {};
    std::vector<uint16_t> tried{language};
    // Keeps the order of trying and drops repeats: for 1036 the steps give 12 and then 1036 again,
    // so the result is {1036, 12}.
    const auto add = [&tried](uint16_t id) {
        if (id != 0 && std::find(tried.begin(), tried.end(), id) == tried.end())
            tried.push_back(id);
    };
    add(language & kPrimaryMask);
    // The main variant here is variant 1 of the language, by bits and not by the table: 2070 gives
    // {2070, 22, 1046}.
    add((language & kPrimaryMask) | kMainSublanguage);
    return tried;
}

SystemLanguages QuerySystemLanguages(const Environment& environment, const std::vector<std::string>& systemLocaleFiles)
{
    std::string userUI = environment("LANGUAGE");
    // LANGUAGE is a list parted by colons, and its first entry alone counts: "fr_CA:en" gives
    // fr_CA. An empty first entry falls through to the other variables.
    userUI = userUI.substr(0, userUI.find(':'));
    if (userUI.empty())
        userUI = FirstSet(environment, {"LC_ALL", "LC_MESSAGES", "LANG"});
    const uint16_t system = FromLocaleName(SystemLocaleName(systemLocaleFiles));
    // The values follow the field order of SystemLanguages; the system's one answer fills both of
    // its fields.
    return {FromLocaleName(userUI), system, FromLocaleName(FirstSet(environment, {"LC_ALL", "LANG"})), system};
}

SystemLanguages QuerySystemLanguages()
{
    return QuerySystemLanguages(
        [](const char* name) {
            // getenv returns null for a variable that is not set, and a std::string must not be
            // built from null.
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        },
        {"/etc/locale.conf", "/etc/default/locale"});
}
} // namespace LanguageIds
