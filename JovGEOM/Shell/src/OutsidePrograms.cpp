// The document's hand-offs to programs outside the 2D program: the 3D program, the maker's
// converters and packaging programs, the cutting program and the remote-support program. Every
// program is started through LaunchProgram with an argument list, never through a shell.

#include <Shell/CJovGEOMDoc.h>

#include <Files/GestFic.h>
#include <Files/OutsideConverters.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Services/ProgramLauncher.h>
#include <Profile/CProfile.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kTextNoExtension = 53935;      // the drawing has no name to send to the 3D program
constexpr int kTextSentTo3D = 41465;         // status bar after the hand-off
constexpr int kTextNotNativeDrawing = 53936; // the cutting program takes native drawings only
constexpr int kTextWriteFailed = 3078;
constexpr int kTextNoRemoteSupport = 62413; // no support program is named
constexpr int kTextReplaceQuestion = 143;
constexpr int kText3DDesignFilter = 62760;

// A program of the maker at a fixed place under the install root.
std::string InstalledProgram(const std::string& relativePath) { return Pathes::GetInstallDirectory() + relativePath; }

std::string PreferenceOr(const char* key, const std::string& fallback)
{
    return GetProgramProfile().GetProfileString("Preferences", key, fallback);
}

// A file path handed to another program as an absolute path, so that it can never be taken for
// one of that program's options.
std::string AsFileArgument(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

} // namespace

void CJovGEOMDoc::OnSendTo3D()
{
    std::string base;
    std::string extension;
    if (!SplitFileExtensionStr(GetPathName(), base, extension))
    {
        ShowMessageBox(LanguageLibrary::GetText(kTextNoExtension));
        return;
    }
    if (GetProgramProfile().GetProfileString("VELMOR3D", "Software", "JOVALEN3D") != "JOVALEN3D")
        return;
    std::string target = AsFileArgument(base + ".des3");
    // A 3D design there (its assembly, fold steps, print) is never lost without a question: on
    // No the user names another file.
    for (;;)
    {
        std::error_code error;
        if (!std::filesystem::exists(target, error) || SentFileNow(target) == m_sentTo3D)
            break;
        if (AskNumberedMessage(kTextReplaceQuestion, target, MB_YESNO | MB_ICONQUESTION) == IDYES)
            break;
        DocumentFrame* frame = GetDocumentFrame();
        if (!frame)
            return;
        FileDialogRequest request;
        request.open = false;
        request.filter = LanguageLibrary::GetText(kText3DDesignFilter);
        request.defaultExtension = "des3";
        request.folder = GetDirectoryPart(target);
        request.name = std::string(FileNamePart(target));
        const FileDialogAnswer answer = frame->ShowFileDialog(request);
        if (!answer.accepted || answer.path.empty())
            return;
        target = AsFileArgument(answer.path);
    }
    DocumentView* view = GetActiveDocumentView();
    if (!GestFicWrite(view ? view->GetEngine() : nullptr, target, 0))
        return;
    m_sentTo3D = SentFileNow(target);
    ShowStatusMessage(LanguageLibrary::GetText(kTextSentTo3D));
    GestFicSendTo3D(target);
}

CJovGEOMDoc::SentFile CJovGEOMDoc::SentFileNow(const std::string& path)
{
    std::error_code error;
    SentFile file{path, std::filesystem::file_size(path, error), 0};
    if (error)
        return {path, 0, 0};
    const auto time = std::filesystem::last_write_time(path, error);
    file.time = error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
    return file;
}

void CJovGEOMDoc::OnStartDxfConverter() { LaunchProgram(InstalledProgram("bin32/JovDxfConvert"), {}); }

void CJovGEOMDoc::OnStartPdfConverter() { LaunchProgram(InstalledProgram("bin32/JovPdfConvert"), {}); }

void CJovGEOMDoc::OnStartBoxStyleLibrary()
{
    LaunchProgram(InstalledProgram("zeverude/Bin32/JovBoxStyles"), {Pathes::GetTempDirectory() + "$Paste.des"});
}

void CJovGEOMDoc::OnStartSorvane()
{
    const std::string program = PreferenceOr("Sorvane", InstalledProgram("Sorvane/Sorvane"));
    if (!program.empty())
        LaunchProgram(program, {});
}

void CJovGEOMDoc::OnStartQuintrelle()
{
    const std::string program = PreferenceOr("Quintrelle", InstalledProgram("Quintrelle/Bin/Quintrelle"));
    if (!program.empty())
        LaunchProgram(program, {});
}

void CJovGEOMDoc::OnStartMarvolentine()
{
    // " /root" is how the settings say the palletisation program is not installed; an empty
    // setting is started and reported as missing.
    const std::string program = PreferenceOr("Marvolentine", InstalledProgram("Marvolentine/Bin/Marvolentine"));
    if (program != " /root")
        LaunchProgram(program, {});
}

bool CJovGEOMDoc::CanSendToCuttingProgram() const { return !m_path.empty() && m_path != NewDrawingPath; }

void CJovGEOMDoc::OnSendToCuttingProgram()
{
    const std::string path = m_path;
    if (path.empty())
        return;
    // A waiting tool ends first; the drawing is handed over only once it is whole.
    if (RepostWhileInputWaits(ID_SEND_TO_CUTTING_PROGRAM))
        return;
    if (!strings::EndsWithNoCase(path, "DES") && !strings::EndsWithNoCase(path, "IAC"))
    {
        AskNumberedMessage(kTextNotNativeDrawing, path, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!GestFicSaveBase(path))
    {
        AskNumberedMessage(kTextWriteFailed, path, MB_OK | MB_ICONSTOP);
        return;
    }
    // Only a drawing that is on disk as shown counts as saved.
    SetModifiedFlag(false);
    const std::string program = PreferenceOr("JovDecoupe", InstalledProgram("zeverude/Bin32/JovDecoupe"));
    if (!LaunchProgram(program, {AsFileArgument(path)}))
        return;
    if (DocumentFrame* frame = GetDocumentFrame())
        frame->PostExit();
}

void CJovGEOMDoc::OnRemoteSupport()
{
    // The remote-support program is one the settings name by its full path; nothing is looked up.
    const std::string program = PreferenceOr("RemoteSupport", "");
    if (program.empty())
    {
        // The suite ships no support program: the user learns where one is named.
        AskMessageBox(
            {FillTextArguments(LanguageLibrary::GetText(kTextNoRemoteSupport), {"RemoteSupport", "Preferences"}),
             "Message", MB_OK | MB_ICONINFORMATION});
        return;
    }
    LaunchProgram(program, {});
}
