// Sending the drawing by mail through the desktop's mail hand-off (xdg-email): the drawing is
// written as a copy in a folder of its own under the private work folder and handed to the
// user's mail program in a compose window.

#include <Shell/MailCommand.h>

#include <Files/GestFic.h>
#include <Services/ProgramLauncher.h>
#include <Shell/CJovGEOMDoc.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>

#include <QStandardPaths>
#include <QString>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
SendMailDialog* g_sendMailDialog = nullptr;

constexpr int kTextNoMailProgram = 61840;
constexpr int kTextMailFailed = 61842;
constexpr const char* kSubject = "FICHIERS JOVALEN....";
constexpr const char* kUnnamedAttachment = "SansNom.des";

// A fresh folder (mode 0700) under the work folder for one attachment, so that its name, which
// comes from the drawing, never meets another file; empty when none can be made.
std::string NewAttachmentFolder()
{
    const std::string work = Pathes::GetTempDirectory();
    if (work.empty())
        return {};
    std::string folder = work + "mailXXXXXX";
    if (!::mkdtemp(folder.data()))
        return {};
    return folder + "/";
}
} // namespace

void SetSendMailDialog(SendMailDialog* dialog) { g_sendMailDialog = dialog; }

SendMailDialog* GetSendMailDialog() { return g_sendMailDialog; }

bool IsAttachmentExtension(const std::string& extension)
{
    if (extension.size() < 2 || extension.size() > 5 || extension[0] != '.')
        return false;
    for (std::size_t i = 1; i < extension.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

void CJovGEOMDoc::OnFileSendMail()
{
    if (!m_database)
        return;
    const std::string mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email")).toStdString();
    if (mailer.empty())
    {
        AskNumberedMessage(kTextNoMailProgram, "xdg-email", MB_OK | MB_ICONSTOP);
        return;
    }
    SetModifiedFlag(true);
    if (GetPathName().find(NewDrawingPath) != std::string::npos)
        SetPathName(std::string(), false);

    DocumentView* view = GetActiveDocumentView();
    std::string name = kUnnamedAttachment;
    if (!GetPathName().empty())
    {
        std::vector<char> part(static_cast<std::size_t>(GetFileNamePart(GetPathName().c_str(), nullptr, 0)));
        GetFileNamePart(GetPathName().c_str(), part.data(), part.size());
        std::string stem(part.data());
        if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0)
            stem.erase(dot);
        std::string extension = ".des";
        SendMailDialog* dialog = GetSendMailDialog();
        if (!dialog || !dialog->AskAttachmentExtension(view ? view->GetWindow() : nullptr, extension) ||
            !IsAttachmentExtension(extension) || stem.empty())
            return;
        name = stem + extension;
    }
    const std::string folder = NewAttachmentFolder();
    if (folder.empty())
        return;
    const std::string attachment = folder + name;
    std::error_code error;
    if (!GestFicWrite(view ? view->GetEngine() : nullptr, attachment, 0))
    {
        std::filesystem::remove_all(folder, error);
        return;
    }
    LaunchStatus status;
    LaunchProgramAndWait(mailer, {"--utf8", "--subject", kSubject, "--attach", attachment}, 1, &status);
    if (status.started && status.finished && status.exitCode == 0)
        return; // the mail program reads the copy while the user writes the mail: it stays
    AskNumberedMessage(kTextMailFailed, name, MB_OK | MB_ICONSTOP);
    std::filesystem::remove_all(folder, error);
}
