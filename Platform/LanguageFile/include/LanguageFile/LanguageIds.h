#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The classic 16-bit language identifiers (1033 English, 1036 French, 3084 French of Canada, ...)
// both programs keep their language settings and language files under, with the system's
// three-letter abbreviation of each (the middle of a language file's name) and the language's own
// name. Only the languages in the table are known; the rest count as no language (0).
namespace LanguageIds
{
// The identifier of a locale name as the environment writes it ("fr_CA.UTF-8", "de_DE@euro",
// "pt-BR"): its language and territory when the table has both, else the language's main
// variant; 0 for a language the table lacks, for "C", "POSIX" and the empty name, and for
// Traditional Chinese, whose texts are not the Simplified ones the table's Chinese stands for.
uint16_t FromLocaleName(std::string_view locale);
// The system's abbreviation ("ENU", "FRA", "FRC", ...); empty for an identifier the table lacks.
std::string Abbreviation(uint16_t language);
// The name a language menu shows: the language's own, as a menu entry begins; "<id> - ???" for an
// identifier the table lacks.
std::string DisplayName(uint16_t language);
// The identifiers to try, in order, for a wanted one whose language file may be missing: the
// wanted one, its language without a territory, and the language's main variant (1033 for
// 2057), without repeats; empty for 0.
std::vector<uint16_t> WithFallbacks(uint16_t language);

// The four languages the system offers, in the order a start-up tries them after the stored
// choice; 0 where the system names none the table knows.
struct SystemLanguages
{
    uint16_t userUI = 0;
    uint16_t systemUI = 0;
    uint16_t userDefault = 0;
    uint16_t systemDefault = 0;
};
// Reads a variable of the environment; empty when it is not set.
using Environment = std::function<std::string(const char* name)>;
// The user's interface language is the first of LANGUAGE, else LC_ALL, LC_MESSAGES or LANG, the
// first one set; the user's locale LC_ALL, else LANG; both of the system's the LANG of the first
// of the system's locale files that names one.
SystemLanguages QuerySystemLanguages(const Environment& environment, const std::vector<std::string>& systemLocaleFiles);
// The same for this process's environment and /etc/locale.conf, /etc/default/locale.
SystemLanguages QuerySystemLanguages();
} // namespace LanguageIds
