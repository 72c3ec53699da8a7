/*
 * Routes message boxes to an installed answerer, or answers them at once with the style's default
 * button when there is none. ShowMessageBox and AskNumberedMessage only build a request and pass
 * it to AskMessageBox.
 */
#include <Services/MessageBox.h>

#include <Services/LanguageLibrary.h>
#include <Services/TextFormat.h>

#include <vector>

namespace
{
MessageBoxAnswerer*& Answerer()
{
    static MessageBoxAnswerer* answerer = nullptr;
    return answerer;
}

// The order is that of the default-button numbers, as DefaultAnswer indexes this list. Styles not
// listed count as a single OK.
std::vector<int32_t> Buttons(uint32_t style)
{
    switch (style & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    default:
        return {IDOK};
    }
}
} // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer* answerer) { Answerer() = answerer; }

MessageBoxAnswerer* GetMessageBoxAnswerer() { return Answerer(); }

int32_t DefaultAnswer(uint32_t style)
{
    const std::vector<int32_t> buttons = Buttons(style);
    std::size_t index = 0;
    if ((style & MB_DEFMASK) == MB_DEFBUTTON2)
        index = 1;
    else if ((style & MB_DEFMASK) == MB_DEFBUTTON3)
        index = 2;
    // A default beyond the last button falls back to the first: MB_YESNO with MB_DEFBUTTON3 has
    // index 2 but two buttons, so the answer is IDYES.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int32_t AskMessageBox(const MessageBoxRequest& request)
{
    if (MessageBoxAnswerer* answerer = Answerer())
        return answerer->Answer(request);
    return DefaultAnswer(request.style);
}

int32_t ShowMessageBox(std::string_view text) { return AskMessageBox({std::string(text), "Message", MB_OK}); }

int32_t AskNumberedMessage(int number, std::string_view argument, uint32_t style)
{
    MessageBoxRequest request;
    request.text = FillTextArguments(LanguageLibrary::GetText(number), {argument});
    request.style = style;
    return AskMessageBox(request);
}
