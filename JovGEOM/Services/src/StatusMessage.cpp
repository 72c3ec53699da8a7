#include <Services/StatusMessage.h>

#include <Services/LanguageLibrary.h>

namespace
{
StatusBarTarget*& Target()
{
    static StatusBarTarget* target = nullptr;
    return target;
}

// What panes 0 and 1 show now, and what they showed when the last point input ended.
struct PromptPanes
{
    std::string shown[2];
    std::string left[2];
    bool kept = false;
};

PromptPanes& Prompts()
{
    static PromptPanes panes;
    return panes;
}

void Show(int pane, const std::string& text)
{
    if (pane == 0 || pane == 1)
        Prompts().shown[pane] = text;
    if (StatusBarTarget* bar = Target())
        bar->SetPaneText(text, pane);
}
} // namespace

void SetStatusBarTarget(StatusBarTarget* bar) { Target() = bar; }

void ShowStatusMessage(std::string_view text) { ShowStatusPaneMessage(0, text); }

void ShowStatusPaneMessage(int pane, std::string_view text) { Show(pane, std::string(text)); }

void ShowStatusPaneResource(int pane, int stringNumber) { Show(pane, LanguageLibrary::GetText(stringNumber)); }

void KeepInputPrompts()
{
    PromptPanes& panes = Prompts();
    panes.left[0] = panes.shown[0];
    panes.left[1] = panes.shown[1];
    panes.kept = true;
}

void ClearInputPrompts()
{
    PromptPanes& panes = Prompts();
    if (!panes.kept)
        return;
    panes.kept = false;
    for (int pane = 0; pane < 2; ++pane)
        if (!panes.shown[pane].empty() && panes.shown[pane] == panes.left[pane])
            Show(pane, std::string());
}

void ShowStatusProgress(int position, int range)
{
    if (StatusBarTarget* bar = Target())
        bar->SetProgress(position, range);
}
