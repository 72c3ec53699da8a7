#pragma once

#include <cstdint>
#include <string>

class QLocale;

// The classic 16-bit language identifiers (1033 English, 1036 French, 3084 French of Canada,
// ...) the program keeps its language settings, help files and language files under, with the
// three-letter abbreviation the system gives each. Only the languages in the table are known;
// the rest count as no language (0).
namespace Jov3DLanguages
{
// The identifier of a locale: its language and territory when the table has both, else the
// language's main variant; 0 for a language the table lacks (and for the "C" locale).
uint16_t LanguageIdFromLocale(const QLocale& locale);
// The system's abbreviation ("ENU", "FRA", "FRC", ...); empty for an identifier the table lacks.
std::string Abbreviation(uint16_t language);
// The name the language menu and dialog show: the language's own name, else its English name;
// "<id> - ???" for an identifier the table lacks.
std::string DisplayName(uint16_t language);
// The word the start-up log names the system's language with: "japanese" for 1041, "french"
// for 1036, "german" for 1031, "polish" for 1045 and "default" for every other identifier,
// regional variants included.
const char* InitialLocaleWord(uint16_t language);
} // namespace Jov3DLanguages
