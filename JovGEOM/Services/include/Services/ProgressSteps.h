#pragma once

#include <Services/CProgressDlg.h>
#include <Services/LanguageLibrary.h>

#include <cstddef>
#include <cstdint>
#include <string>

// How the commands on a whole sheet drive their progress window: shown from kProgressFrom
// entities (a count, so that the same sheet always shows it or never), the bar advanced once every
// kProgressStep items. A plain object without a shown window does nothing and never cancels.
class ProgressSteps
{
public:
    // The selections from which a command shows its progress window (a whole sheet of 20 x 20
    // blanks stays below, done in a fraction of a second), and the items between two steps.
    static constexpr int32_t kProgressFrom = 20000;
    static constexpr std::size_t kProgressStep = 1024;

    // Shows the dialog when count reaches kProgressFrom, titled with the command's text (its
    // second line when it has two): the dialog when shown, else null.
    static CProgressDlg* Show(CProgressDlg& dialog, int32_t count, int32_t commandText)
    {
        if (count < kProgressFrom)
            return nullptr;
        const std::string text = LanguageLibrary::GetText(commandText);
        const std::size_t line = text.find('\n');
        dialog.SetTitle(line == std::string::npos ? text : text.substr(line + 1));
        return dialog.Create() ? &dialog : nullptr;
    }

    // Drives the dialog (may be null) over total items: its bar starts again.
    ProgressSteps(CProgressDlg* dialog, std::size_t total) : m_dialog(dialog)
    {
        if (!m_dialog)
            return;
        m_dialog->SetRange(0, static_cast<int32_t>(total / kProgressStep + 1));
        m_dialog->SetStep(1);
    }

    // Called before item done: steps the bar at each kProgressStep-th item and answers whether
    // Cancel was pressed.
    bool Cancelled(std::size_t done) const
    {
        if (!m_dialog || done % kProgressStep != kProgressStep - 1)
            return false;
        m_dialog->StepIt();
        return m_dialog->CheckCancelButton();
    }

private:
    CProgressDlg* m_dialog = nullptr;
};
