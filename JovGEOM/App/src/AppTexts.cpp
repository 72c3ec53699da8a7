/*
 * Looks up a numbered text in the language library and fills its arguments in, and shows ready
 * texts in message boxes under one fixed caption.
 */
#include <App/AppTexts.h>

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TextFormat.h>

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
