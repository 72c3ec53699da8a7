/*
 * Answers the program's requests for input by running a modal dialog for each one. The dialogs are
 * created on the stack with m_owner as their parent, and the CWnd argument is not used. The value
 * prompts seed the dialog from the caller's variables where it has a starting value, run it, and
 * copy the results back after IDOK, so a cancelled prompt leaves those variables as they were. The
 * two file prompts share RunFileDialog.
 */
#include <DialogWidgets/QtValuePromptProvider.h>

#include <DialogWidgets/GroupDialogs.h>
#include <DialogWidgets/ManualEntryDialog.h>
#include <DialogWidgets/QuestionnaireDialog.h>
#include <DialogWidgets/ReportDialogs.h>
#include <DialogWidgets/ValueDialogs.h>

#include <Services/MessageBox.h>

#include <QFileDialog>
#include <QInputDialog>
#include <QStringList>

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

// Unlike AskValue, this does not show the incoming x and y; they serve as outputs only.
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
    // The dialog is given the caller's pointer, so the database has to outlive the modal run.
    dialog.database = database;
    dialog.chosenGroup = group;
    if (dialog.DoModal() != IDOK)
        return false;
    group = dialog.chosenGroup;
    return true;
}

bool QtValuePromptProvider::AskCoordinates(CWnd* /*parent*/, CoordinateEntry& entry, const PromptAnswerCheck& checkX,
                                           const PromptAnswerCheck& checkY)
{
    CSaisie2DManuelle dialog(m_owner);
    dialog.textX = entry.textX;
    dialog.textY = entry.textY;
    // Locks and the relative flag travel both ways like the texts: the user can change them in the
    // dialog, and they return to the entry only on IDOK.
    dialog.SetLocks(entry.lockX, entry.lockY);
    dialog.SetRelative(entry.relative);
    dialog.SetChecks(checkX, checkY);
    if (dialog.DoModal() != IDOK)
        return false;
    entry.textX = dialog.textX;
    entry.textY = dialog.textY;
    entry.lockX = dialog.GetLockX();
    entry.lockY = dialog.GetLockY();
    entry.relative = dialog.GetRelative();
    return true;
}

// Returns the dialog's own result code, not a yes/no flag, so the caller has to compare it with
// the dialog codes.
int32_t QtValuePromptProvider::AskConfirm(CWnd* /*parent*/, int32_t screenX, int32_t screenY)
{
    CValidate dialog(screenX, screenY, m_owner);
    return dialog.DoModal();
}

int32_t QtValuePromptProvider::AskQuestionAt(CWnd* /*parent*/, int32_t screenX, int32_t screenY,
                                             const std::string& question)
{
    CValidate dialog(screenX, screenY, m_owner, question);
    return dialog.DoModal();
}

bool QtValuePromptProvider::AskChoice(CWnd* /*parent*/, const std::string& title, const std::vector<std::string>& items,
                                      int32_t& index)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    bool ok = false;
    // The incoming index selects the row shown first. The false makes the list non-editable, so
    // the user can pick an item but not type a new one.
    const QString chosen = QInputDialog::getItem(m_owner, QString::fromStdString(title), QString::fromStdString(title),
                                                 list, index, false, &ok);
    if (!ok)
        return false;
    // The dialog hands back a text, not a row, so the index is found by the first equal entry, and
    // the items must be distinct for it to identify the row. With an empty list nothing matches:
    // index becomes -1 and the result is false.
    index = static_cast<int32_t>(list.indexOf(chosen));
    return index >= 0;
}

bool QtValuePromptProvider::AskRestoreChoice(CWnd* /*parent*/, int32_t& choice)
{
    CRestSauv dialog(m_owner);
    if (dialog.DoModal() != IDOK)
        return false;
    choice = dialog.choice;
    return true;
}

int32_t QtValuePromptProvider::ShowReport(CWnd* /*parent*/, const std::string& text)
{
    CInfoResu dialog(text, m_owner);
    dialog.DoModal();
    // The modal result is ignored because CInfoResu ends with IDOK for both its Save and its OK
    // button; saveRequest is 1 after Save and 0 after OK.
    return dialog.saveRequest;
}

namespace
{
// The file dialog of either kind: an open dialog asks for an existing file.
bool RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, const std::string& filter, const std::string& title,
                   const std::string& folder, const std::string& defaultExtension, std::string& path)
{
    QFileDialog dialog(owner, QString::fromStdString(title), QString::fromStdString(folder),
                       QString::fromStdString(filter));
    dialog.setAcceptMode(mode);
    // Saving keeps QFileDialog's default mode, which accepts the name of a file that does not
    // exist yet.
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt adds this suffix only to a name typed without one: with "dxf", "plan" becomes "plan.dxf"
    // while "plan.txt" stays as it is.
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Neither mode allows several files to be selected, so the first entry is the whole choice.
    path = dialog.selectedFiles().front().toStdString();
    return true;
}
} // namespace

bool QtValuePromptProvider::AskSaveFile(CWnd* /*parent*/, const std::string& filter, const std::string& title,
                                        const std::string& folder, const std::string& defaultExtension,
                                        std::string& path)
{
    return RunFileDialog(m_owner, QFileDialog::AcceptSave, filter, title, folder, defaultExtension, path);
}

bool QtValuePromptProvider::AskOpenFile(CWnd* /*parent*/, const std::string& filter, const std::string& folder,
                                        const std::string& defaultExtension, std::string& path)
{
    return RunFileDialog(m_owner, QFileDialog::AcceptOpen, filter, {}, folder, defaultExtension, path);
}

bool QtValuePromptProvider::AskQuestionnaire(CWnd* /*parent*/, CBddQuestionnaire& questionnaire)
{
    // Passing the questionnaire itself spares CQuest the database lookup in its DoModal. The
    // dialog works on this object directly, so there is nothing to copy back here.
    CQuest dialog(m_owner, questionnaire);
    return dialog.DoModal() == IDOK;
}
