#include <App/AppTexts.h>

#include <Shell/LanguageLibrary.h>
#include <Shell/MessageBox.h>
#include <Shell/TextFormat.h>

std::string AppText(int number, std::initializer_list<std::string_view> arguments)
{
    return FillTextArguments(LanguageLibrary::GetText(number), arguments);
}

void ShowAppMessage(const std::string& text, uint32_t style)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = "JovGEOM";
    request.style = style;
    AskMessageBox(request);
}
