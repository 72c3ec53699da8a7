/*
 * Exports the materials of a design to an XML file and prepares a second job that applies them to
 * a new design, with PDF and COLLADA output on request. OnExportMaterials shows the dialog;
 * ExportMaterials then runs the extraction job at once, but only writes the generation job and its
 * batch file. The file names derive from the new design path through MaterialExportFiles, so both
 * jobs meet at the same materials file. A failure in either step stops the rest, while a missing
 * page layout or template only drops the PDF.
 */
#include <Jov3DImport/DlgExportMaterials.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "DialogHelpers.h"

#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/SaveFileEdit.h>

#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJob/PdfPageLayouts.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3D/LoggedCall.h>

#include <DataPaths/DataPaths.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QUrl>

#include <filesystem>
#include <system_error>

using ControlNotify::Identified;

namespace
{
namespace fs = std::filesystem;

enum Text
{
    kJobNotSaved = 183,
    kNote = 250
};

const char* const kCommand = "CJov3DDoc::On3dtoolsExportMaterials";
const char* const kDefaultTemplate = "DefaultTemplate.pdf";
const char* const kNoLayout = "No page layout is defined for the PDF 3D file: the generation job makes no PDF.";

nsPath::CPath Native(const std::string& path) { return nsPath::CPath::FromNative(path); }

void Tell(const std::string& text) { CJov3DMessages::Get().ShowMessage(text, CJov3DMessages::Buttons::Ok); }

} // namespace

// ---- the dialog

CDlgExportMaterials::CDlgExportMaterials(QWidget* parent)
    : CJovDialog(parent), m_path(new CSaveFileEdit(ID_PATH, this)),
      m_pdf(Identified(new QCheckBox(Jov3DTr("Add task to generate PDF 3D file"), this), ID_PDF)),
      m_collada(Identified(new QCheckBox(Jov3DTr("Add task to generate COLLADA file"), this), ID_COLLADA)),
      m_note(Identified(new QLabel(this), ID_NOTE))
{
    setWindowTitle(Jov3DTr("Export materials and generate job file for texture/material replacement."));
    m_note->setWordWrap(true);
    Form()->addRow(Jov3DTr("File &path"), m_path);
    Form()->addRow(m_pdf);
    Form()->addRow(m_collada);
    Form()->addRow(m_note);
    // The note names files derived from the path, so it is rebuilt whenever the text changes,
    // including when InitDialog sets it.
    connect(m_path->Edit(), &QLineEdit::textChanged, this, [this] { OnPathChanged(); });
}

QWidget* CDlgExportMaterials::Control(int id) const
{
    return id == ID_PATH ? m_path->Edit() : findChild<QWidget*>(QString::number(id));
}

bool CDlgExportMaterials::InitDialog()
{
    CJovDialog::InitDialog();
    m_path->SetDefaultExtension("des3");
    m_path->SetFilter("Jovalen 3D (*.des3)|*.des3|All Files (*.*)|*.*|");
    // The extension is removed before the suffix is added: C:/a/part.des3 is offered as
    // C:/a/part_rep.des3, so the proposal differs from the source design.
    m_newDesignPath = fs::path(m_designPath).replace_extension().string() + "_rep.des3";
    m_exportPdf3D = ReadSetting("ExportPDF3D", 1);
    m_exportCollada = ReadSetting("ExportCOLLADA", 1);
    m_path->Edit()->setText(QString::fromStdString(m_newDesignPath));
    // Without a page layout the job could make no PDF: the task is not offered.
    const bool pdfPossible =
        PdfPageLayouts::GetInstance().GetAt(QSettings().value("Settings/PageLayoutIndex", 0).toInt()) != nullptr;
    m_pdf->setEnabled(pdfPossible);
    m_pdf->setToolTip(pdfPossible ? QString() : Jov3DTr("No page layout is defined for PDF 3D files."));
    // A box that cannot be used is also left unchecked, whatever the stored choice says.
    m_pdf->setChecked(pdfPossible && m_exportPdf3D == 1);
    m_collada->setChecked(m_exportCollada == 1);
    // QLineEdit emits textChanged only for a real change, so this call fills the note even when
    // setText left the same text in place.
    OnPathChanged();
    return true;
}

// Each pass fills the first %s still left in the note, so the order of the list decides which name
// goes where: materials file first, batch file second. A note with fewer placeholders simply
// leaves a name out.
void CDlgExportMaterials::OnPathChanged()
{
    const MaterialExportFiles files(m_path->Edit()->text().toStdString());
    std::string note = LoadJov3DString(kNote).value_or(std::string());
    for (const std::string& name :
         {fs::path(files.materials).filename().string(), fs::path(files.batch).filename().string()})
        if (const std::size_t at = note.find("%s"); at != std::string::npos)
            note.replace(at, 2, name);
    m_note->setText(QString::fromStdString(note));
}

bool CDlgExportMaterials::OnOK()
{
    m_newDesignPath = m_path->Edit()->text().toStdString();
    // The box is disabled when there is no page layout; the answer is then 0 and Generate adds no
    // PDF tasks.
    m_exportPdf3D = m_pdf->isEnabled() && m_pdf->isChecked() ? 1 : 0;
    m_exportCollada = m_collada->isChecked() ? 1 : 0;
    WriteSetting("ExportPDF3D", m_exportPdf3D);
    WriteSetting("ExportCOLLADA", m_exportCollada);
    return true;
}

// ---- the files and the two jobs

MaterialExportFiles::MaterialExportFiles(const std::string& newDesignPath)
{
    // For C:/out/part_rep.des3 the stem is part_rep, which gives part_rep_extract.xml,
    // part_rep.materials.xml and part_rep_generate.xml in C:/out. The batch path follows from the
    // generation job's path, so it is computed last.
    const fs::path design(newDesignPath);
    const std::string stem = design.stem().string();
    folder = design.parent_path().string();
    extractionJob = (design.parent_path() / (stem + "_extract.xml")).string();
    materials = (design.parent_path() / (stem + ".materials.xml")).string();
    generationJob = (design.parent_path() / (stem + "_generate.xml")).string();
    batch = Jov3DExporter::GetBatchPath(Native(generationJob));
}

namespace
{
// Writes the extraction job and runs it before returning, because the generation job is worth
// writing only when the materials file exists. Each failure is shown to the user here, so the
// caller just passes the false on.
bool Extract(const std::string& design, const MaterialExportFiles& files, const std::string& imageFormat)
{
    Jov3DExporter::ExporterJobGenerator job(Native(files.extractionJob));
    job.Initialize();
    const int input = job.AddPath(Native(design), true);
    const int materials = job.AddPath(Native(files.materials), true);
    job.AddTaskDes3ExtractTextures(input, materials, imageFormat);
    if (!job.Save())
    {
        Tell(FormatJov3DString(kJobNotSaved, files.extractionJob));
        return false;
    }
    // A material file of an earlier export must not pass for this one's.
    std::error_code error;
    fs::remove(files.materials, error);
    const bool ran = job.RunExporter().Succeeded();
    // A successful run is not enough; the file itself must be there. With the error_code form a
    // failed check counts as a missing file instead of throwing.
    if (!ran || !fs::is_regular_file(files.materials, error))
    {
        Tell(FormatJov3DString(kJobNotSaved, files.materials));
        return false;
    }
    return true;
}

// Chains design to U3D to PDF behind the replace task. Both prerequisites, layout and template,
// are checked before any path or task is added, so an early return leaves the job untouched and
// the rest of it can still be saved.
void AddPdfRoute(Jov3DExporter::ExporterJobGenerator& job, const std::string& newDesign, int newDesignId,
                 const JovEntities::JovAssembly& assembly, int replace)
{
    const PdfPageLayout* layout =
        PdfPageLayouts::GetInstance().GetAt(QSettings().value("Settings/PageLayoutIndex", 0).toInt());
    if (layout == nullptr)
    {
        JOV_LOG(nsCLog::WARNING, kCommand, kNoLayout);
        Tell(TranslateJov3DText(kNoLayout));
        return;
    }
    // The user's template, else the one the suite ships (beside the program or in a data folder).
    std::string templatePath = ReadTextSetting("PdfExport/PathPdfTemplate", std::string());
    if (templatePath.empty())
        templatePath = DataPaths::FindDataFile(kDefaultTemplate).string();
    if (templatePath.empty())
    {
        const std::string message =
            DataPaths::MissingDataMessage(kDefaultTemplate) + ": the generation job makes no PDF.";
        JOV_LOG(nsCLog::ERROR, kCommand, message);
        Tell(message);
        return;
    }
    // The intermediate U3D and the PDF take the new design's folder and stem: part_rep.des3 gives
    // part_rep.u3d and part_rep.pdf. The extension is replaced on a temporary path, so newDesign
    // stays as it is.
    const int u3d = job.AddPath(Native(fs::path(newDesign).replace_extension("u3d").string()), true);
    const int pdfTemplate = job.AddPath(Native(templatePath), true);
    const int pdf = job.AddPath(Native(fs::path(newDesign).replace_extension("pdf").string()), true);
    std::vector<Jov3DExporter::U3DView> views;
    // Each look position becomes one named view of the PDF; the one for step 3 is called
    // View_Step3.
    for (const auto& [step, look] : assembly.GetLookPositions())
    {
        Jov3DExporter::U3DView view;
        view.name = "View_Step" + std::to_string(step);
        look.GetMatrix12(view.matrix.data());
        // Twice the look width, so a width of 50 gives 100; the PDF 3D page starts its camera
        // distance with the same factor.
        view.centerOfOrbit = static_cast<float>(2 * look.width);
        view.lightingScheme = "Hard";
        view.backgroundColor = {1, 1, 1};
        views.push_back(view);
    }
    const int toU3d = job.AddTaskDes3ToU3d(newDesignId, assembly.GetId(), u3d, -1, 15, 1024);
    // The conversion must see the design with its replaced textures, so it waits for the replace
    // task.
    job.AddDependency(toU3d, replace);
    const int toPdf = job.AddTaskU3dToPdf(u3d, true, pdfTemplate, pdf, false, false, 0, 0, *layout, std::string(),
                                          views, true, false, false);
    // The PDF is built from the U3D file, so its task in turn waits for that conversion.
    job.AddDependency(toPdf, toU3d);
}

// Builds the job but runs nothing. The replace task is the root; the PDF chain and the COLLADA
// task each depend on it and not on each other, so either can be left out.
bool Generate(const MaterialExportFiles& files, const CDlgExportMaterials& answers,
              const JovEntities::JovAssembly& assembly)
{
    Jov3DExporter::ExporterJobGenerator job(Native(files.generationJob));
    job.Initialize();
    const int materials = job.AddPath(Native(files.materials), true);
    const int newDesign = job.AddPath(Native(answers.m_newDesignPath), true);
    const int replace = job.AddTaskDes3ReplaceTextures(materials, newDesign);
    if (answers.m_exportPdf3D == 1)
        AddPdfRoute(job, answers.m_newDesignPath, newDesign, assembly, replace);
    if (answers.m_exportCollada == 1)
    {
        const int dae = job.AddPath(Native(fs::path(answers.m_newDesignPath).replace_extension("dae").string()), true);
        const int collada =
            job.AddTaskDes3ToCollada(newDesign, assembly.GetId(), dae, -1, 1.0, false, false, ColladaTextureSize(),
                                     static_cast<unsigned>(ReadIntSetting("ColladaExport/TextureQuality", 100)),
                                     ReadTextSetting("ColladaExport/TextureFormat", "jpg"));
        job.AddDependency(collada, replace);
    }
    // The batch file is attempted only after the job has been saved, and a failure of either is
    // reported under the job's path.
    if (!job.Save() || !job.WriteBatchFile())
    {
        Tell(FormatJov3DString(kJobNotSaved, files.generationJob));
        return false;
    }
    return true;
}
} // namespace

// The work runs inside a lambda, so its result travels through done, which turns true only after
// the last step. A failed step or an exception therefore leaves it false, and openFolder is called
// only when both jobs have been dealt with.
bool ExportMaterials(CJov3DDoc& document, unsigned int assemblyId, const CDlgExportMaterials& answers,
                     const std::function<void(const std::string&)>& openFolder)
{
    bool done = false;
    LoggedCall(
        kCommand,
        [&] {
            const JovEntities::JovAssembly* assembly = document.GetFactory().GetAssemblyById(assemblyId);
            // Thrown before any file is written; the pointer is dereferenced further down, so it
            // must not be null there.
            if (assembly == nullptr)
                throw std::runtime_error("No assembly " + std::to_string(assemblyId));
            const MaterialExportFiles files(answers.m_newDesignPath);
            // Extract has to come first, and the || stops at its failure, so no generation job is
            // written for materials that do not exist.
            if (!Extract(document.GetPathName(), files, answers.m_imageFormat) || !Generate(files, answers, *assembly))
                return;
            openFolder(files.folder);
            done = true;
        },
        "Unknown exception!");
    return done;
}

void OnExportMaterials(CJov3DDoc& document, unsigned int assemblyId)
{
    CDlgExportMaterials dialog;
    // InitDialog derives the proposed new path from m_designPath, so it must be set before the
    // dialog is shown.
    dialog.m_designPath = document.GetPathName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    ExportMaterials(document, assemblyId, dialog, [](const std::string& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
    });
}
