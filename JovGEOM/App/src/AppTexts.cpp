#include <App/AppTexts.h>

#include <Shell/LanguageLibrary.h>
#include <Shell/TextFormat.h>

std::string AppText(int number, std::initializer_list<std::string_view> arguments)
{
    return FillTextArguments(LanguageLibrary::GetText(number), arguments);
}
