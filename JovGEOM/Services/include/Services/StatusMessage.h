#pragma once

#include <string>
#include <string_view>

// What the status functions need of the main frame's status bar. The main frame installs its bar
// with SetStatusBarTarget once the bar exists; until then (start-up, batch runs, tests without a
// frame) every status function does nothing and the text is lost.
class StatusBarTarget
{
public:
    virtual ~StatusBarTarget() = default;
    // Shows text in the pane (0 the message pane) and repaints it; a pane the bar lacks is ignored.
    virtual void SetPaneText(const std::string& text, int pane) = 0;
    // (0, n) starts a long loop, (i, -1) advances it, (-1, any) hides the progress control.
    virtual void SetProgress(int position, int range) = 0;
};

// Installs the main frame's status bar (not owned; null removes it).
void SetStatusBarTarget(StatusBarTarget* bar);

// The texts are shown whole and never read as formats, so callers build them first.
// Shows the text in pane 0 (messages, prompts and results).
void ShowStatusMessage(std::string_view text);
// Shows the text in the given pane.
void ShowStatusPaneMessage(int pane, std::string_view text);
// Shows the numbered text of the language in use (LanguageLibrary::GetText) in the given pane.
void ShowStatusPaneResource(int pane, int stringNumber);
// A point input that ends notes what its prompts left in panes 0 and 1; at the start of the next
// input and at the end of its command the panes that still show those texts are emptied, while a
// prompt or result written since stays.
void KeepInputPrompts();
void ClearInputPrompts();
// Hands position and range to the status bar's progress control.
void ShowStatusProgress(int position, int range);
