/*
 * Looks up numbered texts, first in the registered language file and then in the built-in English
 * table. The registered file is not owned here, so whoever sets it must withdraw it before
 * destroying it.
 */
#include <Services/LanguageLibrary.h>

#include <LanguageFile/LanguageFile.h>

namespace
{
// The English table, as the build wraps it in a raw string literal.
constexpr char kBuiltInTable[] =
#include <BuiltInTexts.inc>
    ;

const LanguageFile*& Source()
{
    static const LanguageFile* source = nullptr;
    return source;
}
} // namespace

const LanguageFile& LanguageLibrary::BuiltInTexts()
{
    // Parsed once, on the first call.
    static const LanguageFile texts = [] {
        LanguageFile file;
        file.Parse(kBuiltInTable);
        return file;
    }();
    return texts;
}

std::string LanguageLibrary::GetText(int number)
{
    if (const LanguageFile* source = Source())
        if (const std::string* text = source->Find(number))
            return *text;
    // A number missing from the language file still gets its English text; one unknown to both
    // gives an empty string.
    const std::string* text = BuiltInTexts().Find(number);
    return text ? *text : std::string();
}

void LanguageLibrary::SetResourceSource(const LanguageFile* file) { Source() = file; }

const LanguageFile* LanguageLibrary::GetResourceSource() { return Source(); }
