/*
 * Turns a Qt locale into a numeric language id by its name, and a language id into a lower-case
 * word, with "default" for an id that has no case.
 */
#include <Jov3DShell/LanguageIds.h>

#include <LanguageFile/LanguageIds.h>

#include <QLocale>

namespace Jov3DLanguages
{
uint16_t LanguageIdFromLocale(const QLocale& locale)
{
    return LanguageIds::FromLocaleName(locale.name().toStdString());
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
