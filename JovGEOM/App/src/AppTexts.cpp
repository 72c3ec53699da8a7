#include <App/AppTexts.h>

#include <Shell/LanguageLibrary.h>

std::string AppText(int number, std::initializer_list<std::string_view> arguments)
{
    std::string text = LanguageLibrary::GetText(number);
    int index = 1;
    for (std::string_view argument : arguments)
    {
        const std::string marker = "%" + std::to_string(index++);
        const std::size_t at = text.find(marker);
        if (at == std::string::npos)
            text += " " + std::string(argument);
        else
            text.replace(at, marker.size(), argument);
    }
    return text;
}
