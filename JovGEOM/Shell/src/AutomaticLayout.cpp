/*
 * Hands the drawing to an external layout program and acts on the answer it leaves.
 * OnAutomaticLayout drives the rest: annotations are marked erased while the database is saved to
 * a work file, then put back, the program runs on that file until it ends, and its XML answer is
 * reduced to an order and a file name. The two work files have fixed names, so the old answer must
 * be gone before each run. The named file is passed on only after IsLayoutDrawing accepts it.
 */
#include <Shell/AutomaticLayout.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Services/ProgramLauncher.h>
#include <Profile/CProfile.h>
#include <Shell/CJovGEOMDoc.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>
#include <Shell/XmlMapping.h>
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

namespace
{
// Entities above this type code are annotations, left out of the layout.
constexpr int32_t kLastGeometryType = 10;
constexpr int kTextXmlUnreadable = 233;

// The drawings the layout program may answer with (the readers of the 2D program take them).
constexpr std::array<const char*, 7> kDrawingExtensions{"des", "dxf", "dwg", "cf2", "dd2", "iac", "plt"};

void Warn(const std::string& text) { AskMessageBox({text, "Message", MB_OK | MB_ICONEXCLAMATION}); }
} // namespace

// Returns what RestoreAnnotations needs to undo the change. Entities already erased are skipped
// and not recorded, which is why the restore can set the erased mark to 0 for each entry. The
// pointers are borrowed, so no entity may be deleted between the two calls.
std::vector<HiddenAnnotation> HideAnnotations(CSuperBase* database)
{
    std::vector<HiddenAnnotation> hidden;
    if (!database)
        return hidden;
    database->First();
    for (int32_t i = 0; i < database->GetCount(); ++i)
    {
        CBdd* entity = database->GetCurrent();
        // Advances before the tests, so that the continue below cannot leave the loop on the same
        // entity.
        database->MoveNext();
        if (!entity || entity->GetType() <= kLastGeometryType || entity->IsErased())
            continue;
        hidden.push_back({entity, entity->IsHidden()});
        entity->SetHidden(1);
        entity->SetErased(1);
    }
    return hidden;
}

void RestoreAnnotations(const std::vector<HiddenAnnotation>& hidden)
{
    for (const HiddenAnnotation& annotation : hidden)
    {
        annotation.entity->SetHidden(annotation.hidden);
        annotation.entity->SetErased(0);
    }
}

LayoutAnswer ReadLayoutAnswer(const CXmlDocumentWrapper& document)
{
    LayoutAnswer answer;
    const CXmlNodeWrapper root(document.GetRootElement());
    if (!root.IsValid())
        return answer;
    answer.order = root.GetValue("order");
    answer.file = root.GetValue("file");
    return answer;
}

bool IsLayoutDrawing(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file(path);
    // The error_code form reports a file-system failure as "not a regular file" instead of
    // throwing.
    if (path.empty() || !file.is_absolute() || !std::filesystem::is_regular_file(file, error))
        return false;
    // Compared in lower case with the dot put in front: "/work/Box.DXF" gives ".dxf" and matches
    // "dxf".
    const std::string extension = LowerText(file.extension().string());
    return std::any_of(kDrawingExtensions.begin(), kDrawingExtensions.end(),
                       [&](const char* known) { return extension == std::string(".") + known; });
}

void CJovGEOMDoc::OnAutomaticLayout()
{
    CSuperBase* database = m_database.get();
    if (!database)
        return;
    const std::string folder = Pathes::GetTempDirectory();
    if (folder.empty())
        return;
    const std::string drawing = folder + "$temp.des";
    const std::string answerPath = folder + "$temp.xml";
    // An answer of an earlier run is never taken for this one's.
    std::error_code error;
    std::filesystem::remove(answerPath, error);
    if (std::filesystem::exists(answerPath, error))
        return;

    const std::vector<HiddenAnnotation> hidden = HideAnnotations(database);
    const int32_t written = GestFicSaveBase(drawing);
    // Comes before the result of the save is looked at, so a failed save also leaves the
    // annotations as they were.
    RestoreAnnotations(hidden);
    if (!written)
        return;

    const std::string program = GetProgramProfile().GetProfileString(
        "Preferences", "AutoLayout", Pathes::GetInstallDirectory() + "AutoLayout/AutoLayout");
    // The layout program has no time limit: the user works in it until it closes.
    LaunchStatus status;
    LaunchProgramAndWait(program, {"-i", drawing, "-o", answerPath}, 0, &status, std::numeric_limits<int32_t>::max());
    if (!status.started)
        return;

    CXmlDocumentWrapper document;
    if (!std::filesystem::exists(answerPath, error))
    {
        AskNumberedMessage(kTextXmlUnreadable, answerPath, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!LoadOutsideXmlFile(answerPath, document, kTextXmlUnreadable))
        return;
    // An answer without a root element gives an empty order, which matches neither branch and ends
    // the command silently.
    const LayoutAnswer answer = ReadLayoutAnswer(document);
    if (answer.order == "1")
    {
        const std::string viewer = Pathes::GetInstallDirectory() + "vez10_2D/JovGEOM";
        // The answer names the file to open; only an existing drawing goes on to the new program.
        if (!IsLayoutDrawing(answer.file) || !LaunchProgram(viewer, {answer.file}))
            Warn(FillTextArguments("Failed to open file %1 with %2", {answer.file, viewer}));
    }
    else if (answer.order == "2")
        Warn("Pas encore d'implementation!");
}
