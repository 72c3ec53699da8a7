#include <DialogWidgets/QtValuePromptProvider.h>

#include <DialogWidgets/GroupDialogs.h>
#include <DialogWidgets/ValueDialogs.h>

#include <Shell/MessageBox.h>

bool QtValuePromptProvider::AskValue(CWnd* /*parent*/, const std::string& prompt, std::string& answer,
                                     const PromptAnswerCheck& check)
{
    CValeur dialog(m_owner, prompt);
    dialog.SetAnswer(answer);
    dialog.SetAnswerCheck(check);
    if (dialog.DoModal() != IDOK)
        return false;
    answer = dialog.value;
    return true;
}

bool QtValuePromptProvider::AskTwoValues(CWnd* /*parent*/, std::string& x, std::string& y,
                                         const PromptAnswerCheck& check)
{
    CValXY dialog(m_owner);
    dialog.SetAnswerCheck(check);
    if (dialog.DoModal() != IDOK)
        return false;
    x = dialog.x;
    y = dialog.y;
    return true;
}

bool QtValuePromptProvider::AskGroup(CWnd* /*parent*/, CSuperBase* database, uint8_t& group)
{
    CDlgSelectGroup dialog(m_owner);
    dialog.database = database;
    dialog.chosenGroup = group;
    if (dialog.DoModal() != IDOK)
        return false;
    group = dialog.chosenGroup;
    return true;
}
