// The document's work-file commands: the temporary save, the restores of the temporary and the
// automatic save, and the recovery of the copies an earlier run left.
#include <Shell/CJovGEOMDoc.h>

#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Input/CSAISIE.h>
#include <Profile/CProfile.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>

#include <fstream>

namespace
{
constexpr int kTextTemporarySaved = 41502;
constexpr int kTextRestoreTemporaryQuestion = 3081;
constexpr int kTextRestoreAutomaticQuestion = 3082;
constexpr const char* kSaveFailed = "Problème lors de la sauvegarde";
constexpr const char* kRestoreFailed = "Problème lors de la Restauration.";
constexpr const char* kRestored = "Restauration Correcte.";
constexpr const char* kTemporaryNotSaved = "Sauvegarde non encore effectuée.";
constexpr const char* kAutomaticNotSaved = "Sauvegarde automatique non encore effectuée.";
constexpr int32_t kChoiceAutomatic = 1;

// A work file exists for a restore when it opens for reading and writing.
bool WorkFileOpens(const std::string& path)
{
    if (path.empty())
        return false;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    return file.is_open();
}

// The user's choice between the two copies: true with automatic set, false when cancelled.
bool AskWhichCopy(bool& automatic)
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    int32_t choice = -1;
    if (prompts == nullptr || !prompts->AskRestoreChoice(nullptr, choice))
        return false;
    automatic = choice == kChoiceAutomatic;
    return true;
}
} // namespace

std::string AutomaticSavePath() { return WorkFilePath("!tempo.des"); }

std::string RescueFilePath() { return WorkFilePath("$rescue.des"); }

std::string WorkFolder()
{
    std::string folder = GetProgramProfile().GetProfileString("files", "REP DEFAUT", "");
    if (folder.empty())
        folder = Pathes::GetTempDirectory();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

std::string WorkFilePath(const char* name)
{
    const std::string folder = WorkFolder();
    return folder.empty() ? std::string() : folder + name;
}

void CJovGEOMDoc::OnTemporarySave()
{
    const std::string path = TemporarySavePath();
    DocumentView* view = GetActiveDocumentView();
    if (view == nullptr || path.empty())
        return;
    if (GestFicWrite(view->GetEngine(), path, 0) == 0)
    {
        ShowStatusMessage(kSaveFailed);
        return;
    }
    TempCopySaved = 1;
    ShowStatusMessage(LanguageLibrary::GetText(kTextTemporarySaved));
}

void CJovGEOMDoc::OnRestoreTemporarySave() { RestoreWorkFile(false); }

void CJovGEOMDoc::OnRestoreAutomaticSave() { RestoreWorkFile(true); }

void CJovGEOMDoc::RestoreWorkFile(bool automatic)
{
    if (RepostWhileInputWaits(automatic ? ID_RESTORE_AUTOMATIC_SAVE : ID_RESTORE_TEMPORARY_SAVE))
        return;
    const std::string kept = m_path;
    if ((automatic ? AutomaticSaveDone : TempCopySaved) != 1)
    {
        ShowStatusMessage(automatic ? kAutomaticNotSaved : kTemporaryNotSaved);
        return;
    }
    MessageBoxRequest question;
    question.text = LanguageLibrary::GetText(automatic ? kTextRestoreAutomaticQuestion : kTextRestoreTemporaryQuestion);
    question.style = MB_YESNO | MB_ICONQUESTION;
    if (AskMessageBox(question) != IDYES)
        return;
    const std::string copy = automatic ? AutomaticSavePath() : TemporarySavePath();
    // The drawing the copy replaces is kept first; without it nothing is replaced.
    const bool wasModified = IsModified();
    const std::string rescue = RescueFilePath();
    if (copy.empty() || rescue.empty() || !OnSaveDocument(rescue))
    {
        ShowStatusMessage(kRestoreFailed);
        return;
    }
    // The rescue copy is no save of the drawing under its own name.
    SetModifiedFlag(wasModified);
    m_path = kept;
    DocumentView* view = GetActiveDocumentView();
    if (view == nullptr)
        return;
    const ReadResult read = ReadDrawing(copy, view);
    if (read != ReadResult::Read)
    {
        ShowStatusMessage(kRestoreFailed);
        if (read == ReadResult::ReadFailed)
        {
            // What was read of the copy is no drawing to work on; the former one is in the rescue file.
            ResetToNewDrawing();
            view->RedrawNow();
        }
        return;
    }
    view->OnInitialUpdate();
    view->RedrawNow();
    SetModifiedFlag(true);
    SetPathName(kept, false);
    m_path = kept;
    ShowStatusMessage(kRestored);
    if (!automatic)
        TempCopySaved = 1;
}

void CJovGEOMDoc::OnRestore()
{
    const bool temporary = TempCopySaved == 1, automatic = AutomaticSaveDone == 1;
    if (temporary && automatic)
    {
        bool chosenAutomatic = false;
        if (AskWhichCopy(chosenAutomatic))
            RestoreWorkFile(chosenAutomatic);
        return;
    }
    if (temporary || automatic)
        RestoreWorkFile(automatic);
}

void CJovGEOMDoc::OnRecoverWorkFiles()
{
    // The copy opened replaces the drawing and the view's engine that a waiting tool holds.
    if (RepostWhileInputWaits(ID_RECOVER_WORK_FILES))
        return;
    const bool temporary = WorkFileOpens(TemporarySavePath());
    bool automatic = WorkFileOpens(AutomaticSavePath());
    if (temporary && automatic)
    {
        if (!AskWhichCopy(automatic))
            return;
    }
    else if (!temporary && !automatic)
        return;
    const CSuperBase* before = GetDatabase();
    const bool opened = OnOpenDocument(automatic ? AutomaticSavePath() : TemporarySavePath());
    // The open made a new database: the view, which still pointed at the one freed, takes it up
    // (and fits it) before it draws again.
    DocumentView* view = GetActiveDocumentView();
    if (view != nullptr && (opened || GetDatabase() != before))
    {
        view->OnInitialUpdate();
        view->RedrawNow();
    }
    if (!opened)
    {
        // The open told why; a drawing it could not read is not reported as recovered.
        ShowStatusMessage(kRestoreFailed);
        return;
    }
    SetModifiedFlag(true);
    SetPathName(NewDrawingPath, false);
    m_path = NewDrawingPath;
    ShowStatusMessage(kRestored);
}
