/*
 * Carries out two exports of an open document: one group into a DES or DXF file, and one shape
 * through the export dialog. Each has an interactive entry point that hands the work to a function
 * taking a callback, so that the work can also run without a user. The group export picks its
 * writer by extension and sends it over the factory behind a filter. The shape export saves the
 * document, writes a one-shape design into a temporary folder, lets the callback run the dialog on
 * it and then cleans up.
 */
#include <Jov3DImport/DocumentExports.h>

#include <Jov3DImport/DlgExport.h>
#include <Jov3DImport/DlgExportByGroup.h>

#include "DialogHelpers.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/LoggedCall.h>

#include <JovFactory/JovConditionGroup.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovShape.h>

#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <JovTools/JovVisitorListGroups.h>

#include <Journal/CGlobalLog.h>

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

const char* const kByGroupCommand = "CJov3DDoc::OnExportByGroup";
const char* const kExportCommand = "CJov3DDoc::ExportShape";

// Only the last extension counts, dot included: plan.v2.dxf gives .DXF. A name without one gives
// an empty string, which matches no writer.
std::string UpperExtension(const std::string& path)
{
    std::string extension = fs::path(path).extension().string();
    // toupper is undefined for most negative values, hence the detour through unsigned char for
    // names with bytes above 127.
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}
} // namespace

bool ExportByGroup(CJov3DDoc& document, const CDlgExportByGroup& answers,
                   const std::function<void(const std::string&)>& openFile)
{
    // Set inside the lambda and read after it: a missing group, an unknown extension or a failed
    // DES writer leaves it false, and nothing is opened.
    bool written = false;
    LoggedCall(
        kByGroupCommand,
        [&] {
            if (answers.m_group == nullptr)
                return;
            const std::string extension = UpperExtension(answers.m_filePath);
            const JovEntities::JovFilter filter(new JovEntities::JovConditionGroup(answers.m_group));
            if (extension == ".DES")
            {
                JovTools::JovVisitorDesSerializer writer(answers.m_filePath);
                document.GetFactory().ProcessVisitor(&writer, filter);
                written = writer.Succeeded();
                if (!written)
                    JOV_LOG(nsCLog::ERROR, kByGroupCommand, writer.GetLastError());
            }
            else if (extension == ".DXF")
            {
                JovTools::JovVisitorDxfSerializer writer(answers.m_filePath);
                document.GetFactory().ProcessVisitor(&writer, filter);
                written = true;
            }
        },
        "Unknown exception (CJov3DDoc::OnExportByGroup)");
    // With the error_code a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (written && answers.m_openFile == 1 && fs::is_regular_file(answers.m_filePath, error))
        openFile(answers.m_filePath);
    return written;
}

void OnExportByGroup(CJov3DDoc& document)
{
    JovTools::JovVisitorListGroups groups;
    document.GetFactory().ProcessVisitor(&groups, JovEntities::JovFilter());
    CDlgExportByGroup dialog;
    dialog.m_groups = groups.GetGroups();
    if (dialog.exec() != QDialog::Accepted)
        return;
    ExportByGroup(document, dialog, [](const std::string& file) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file))))
            return;
        // Reached when the desktop could not open the file: the program named in the settings is
        // tried next, and a warning is logged when that is unset or not a file.
        const std::string program = ReadTextSetting("Settings/PathJovGEOM");
        std::error_code error;
        if (!program.empty() && fs::is_regular_file(program, error))
            QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(file)});
        else
            JOV_LOG(nsCLog::WARNING, kByGroupCommand, "No program could open " + file);
    });
}

bool ExportShape(CJov3DDoc& document, int kind, const JovEntities::JovShape& shape,
                 const JovEntities::JovLookPosition& look, const std::function<void(CDlgExport&)>& run)
{
    document.DoSave(&document.GetPathName());
    // The design and the job go into a folder of their own that no other user can enter.
    const std::string folder = document.GetTempDirPath();
    if (folder.empty())
        return false;
    const std::string design = (fs::path(folder) / "tempDES3.des3").string();
    unsigned int lastStep = 0;
    std::error_code error;
    if (!document.SaveDocumentWithShape(design, shape, look, lastStep))
    {
        // The folder exists by now, so this early return has to remove it too.
        fs::remove_all(folder, error);
        return false;
    }
    // The answer is copied out because the dialog is destroyed at the end of the block, before the
    // files it worked on are removed.
    bool keepIntermediate = false;
    {
        CDlgExport dialog;
        dialog.m_tempDesignPath = design;
        dialog.m_designPath = document.GetPathName();
        dialog.m_assemblyId = 0;
        dialog.m_lookPositions = {{0, look}};
        dialog.m_exportType = kind;
        dialog.m_currentStep = static_cast<int>(lastStep);
        dialog.m_lastStep = static_cast<int>(lastStep);
        run(dialog);
        keepIntermediate = dialog.m_deleteIntermediateFiles != 1;
    }
    // The temporary design goes in either case; only the rest of the folder depends on the
    // dialog's answer.
    fs::remove(design, error);
    if (keepIntermediate)
        JOV_LOG(nsCLog::INFO, kExportCommand, "Intermediate files kept in " + folder);
    else
        fs::remove_all(folder, error);
    // True means that the design was written and run was called; whether the dialog produced a
    // file is not reported.
    return true;
}

void OnExportShape(CJov3DDoc& document, int kind, const JovEntities::JovShape& shape,
                   const JovEntities::JovLookPosition& look)
{
    ExportShape(document, kind, shape, look, [](CDlgExport& dialog) { dialog.exec(); });
}
