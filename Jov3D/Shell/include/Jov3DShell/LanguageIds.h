#pragma once

#include <cstdint>

class QLocale;

// The 3D program's side of the suite's language identifiers (LanguageFile/LanguageIds.h).
namespace Jov3DLanguages
{
// The identifier of a Qt locale, as LanguageIds::FromLocaleName reads its name.
uint16_t LanguageIdFromLocale(const QLocale& locale);
// The word the start-up log names the system's language with: "japanese" for 1041, "french"
// for 1036, "german" for 1031, "polish" for 1045 and "default" for every other identifier,
// regional variants included.
const char* InitialLocaleWord(uint16_t language);
} // namespace Jov3DLanguages
