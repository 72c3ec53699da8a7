#include <Services/StatusMessage.h>

#include <Services/LanguageLibrary.h>

namespace
{
StatusBarTarget*& Target()
{
    static StatusBarTarget* target = nullptr;
    return target;
}
} // namespace

void SetStatusBarTarget(StatusBarTarget* bar) { Target() = bar; }

void ShowStatusMessage(std::string_view text) { ShowStatusPaneMessage(0, text); }

void ShowStatusPaneMessage(int pane, std::string_view text)
{
    if (StatusBarTarget* bar = Target())
        bar->SetPaneText(std::string(text), pane);
}

void ShowStatusPaneResource(int pane, int stringNumber)
{
    if (StatusBarTarget* bar = Target())
        bar->SetPaneText(LanguageLibrary::GetText(stringNumber), pane);
}

void ShowStatusProgress(int position, int range)
{
    if (StatusBarTarget* bar = Target())
        bar->SetProgress(position, range);
}
