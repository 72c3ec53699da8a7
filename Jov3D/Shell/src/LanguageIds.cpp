#include <Jov3DShell/LanguageIds.h>

#include <QLocale>

#include <array>

namespace
{
struct KnownLanguage
{
    uint16_t id;
    const char* abbreviation;
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory for the language's main variant
};
// A language's main variant comes first among its rows.
constexpr std::array<KnownLanguage, 16> kLanguages = {{
    {1033, "ENU", QLocale::English, QLocale::AnyTerritory},
    {2057, "ENG", QLocale::English, QLocale::UnitedKingdom},
    {1031, "DEU", QLocale::German, QLocale::AnyTerritory},
    {2055, "DES", QLocale::German, QLocale::Switzerland},
    {3079, "DEA", QLocale::German, QLocale::Austria},
    {1036, "FRA", QLocale::French, QLocale::AnyTerritory},
    {2060, "FRB", QLocale::French, QLocale::Belgium},
    {3084, "FRC", QLocale::French, QLocale::Canada},
    {4108, "FRS", QLocale::French, QLocale::Switzerland},
    {1034, "ESP", QLocale::Spanish, QLocale::AnyTerritory},
    {1040, "ITA", QLocale::Italian, QLocale::AnyTerritory},
    {1041, "JPN", QLocale::Japanese, QLocale::AnyTerritory},
    {1045, "PLK", QLocale::Polish, QLocale::AnyTerritory},
    {1046, "PTB", QLocale::Portuguese, QLocale::Brazil},
    {2070, "PTG", QLocale::Portuguese, QLocale::AnyTerritory},
    {2052, "CHS", QLocale::Chinese, QLocale::AnyTerritory},
}};
} // namespace

namespace Jov3DLanguages
{
uint16_t LanguageIdFromLocale(const QLocale& locale)
{
    const KnownLanguage* main = nullptr;
    for (const KnownLanguage& known : kLanguages)
    {
        if (known.language != locale.language())
            continue;
        if (known.territory == locale.territory())
            return known.id;
        if (known.territory == QLocale::AnyTerritory && main == nullptr)
            main = &known;
    }
    return main ? main->id : 0;
}

std::string Abbreviation(uint16_t language)
{
    for (const KnownLanguage& known : kLanguages)
        if (known.id == language)
            return known.abbreviation;
    return {};
}

std::string DisplayName(uint16_t language)
{
    for (const KnownLanguage& known : kLanguages)
    {
        if (known.id != language)
            continue;
        // Qt shows every script, so the own name needs no code page of its own.
        const QString own = QLocale(known.language, known.territory).nativeLanguageName();
        return (own.isEmpty() ? QLocale::languageToString(known.language) : own).toStdString();
    }
    return std::to_string(language) + " - ???";
}

const char* InitialLocaleWord(uint16_t language)
{
    switch (language)
    {
    case 1041:
        return "japanese";
    case 1036:
        return "french";
    case 1031:
        return "german";
    case 1045:
        return "polish";
    default:
        return "default";
    }
}
} // namespace Jov3DLanguages
