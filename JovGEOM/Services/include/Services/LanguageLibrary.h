#pragma once

#include <string>

class LanguageFile;

// User-interface texts by number, from the resource source in use: the language file that
// CLanguageLibrary loaded, else the program's own built-in texts (English). A number the loaded
// file lacks comes from the built-in texts; a number neither has gives the empty string.
class LanguageLibrary
{
public:
    static std::string GetText(int number);
    // Makes file (not owned; null for the built-in texts alone) the resource source.
    static void SetResourceSource(const LanguageFile* file);
    static const LanguageFile* GetResourceSource();
    // The program's own texts, built in from the English table.
    static const LanguageFile& BuiltInTexts();
};
