#include <Jov3DImport/DlgExport.h>
#include <Jov3DWidgets/Jov3DText.h>
#include <Jov3DImport/DlgExportPages.h>

#include "DialogHelpers.h"

#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/SaveFileEdit.h>

#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJobWidgets/CConsoleView.h>
#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

using ControlNotify::Identified;

namespace
{
enum Message
{
    kRunnerMissing = 162,
    kOverwrite = 180,
    kNoFolder = 182
};

const char* const kTypeTexts[CDlgExport::kPageCount] = {"PDF 3D",
                                                        "Collada (DAE)",
                                                        "Zipped Collada (zae)",
                                                        "Autodesk FBX (fbx)",
                                                        "Wavefront OBJ (obj)",
                                                        "STereoLithography (stl)"};
const int kTypeCodes[CDlgExport::kPageCount] = {CDlgExport::EXPORT_PDF3D, CDlgExport::EXPORT_COLLADA,
                                                CDlgExport::EXPORT_ZAE,   CDlgExport::EXPORT_FBX,
                                                CDlgExport::EXPORT_OBJ,   CDlgExport::EXPORT_STL};

const char* const kDeleteKey = "PdfExport/DeleteIntermediateFiles";
const char* const kFreezedKey = "PdfExport/Freezed";

CJov3DMessages::Answer Tell(int number, const std::string& insert,
                            CJov3DMessages::Buttons buttons = CJov3DMessages::Buttons::Ok)
{
    return CJov3DMessages::Get().ShowMessage(FormatJov3DString(number, insert), buttons);
}

} // namespace

// ---- the pages' base

CExportWrapper::CExportWrapper(CDlgExport* parent) : QWidget(parent), m_pParent(parent) {}

int CExportWrapper::GetAssemblyId() const { return m_pParent != nullptr ? m_pParent->m_assemblyId : 0; }

// ---- the dialog

int CDlgExport::TypeCodeOfPage(int page) { return page >= 0 && page < kPageCount ? kTypeCodes[page] : -1; }

CDlgExport::CDlgExport(QWidget* parent)
    : QDialog(parent), m_redirector(std::make_unique<CRedirExporter>()),
      m_type(Identified(new QComboBox(this), ID_TYPE)), m_output(new CSaveFileEdit(ID_OUTPUT, this)),
      m_freezedCheck(Identified(new QCheckBox(Jov3DTr("Freezed at step"), this), ID_FREEZED)),
      m_stepSpin(Identified(new QSpinBox(this), ID_STEP)),
      m_placeholder(Identified(new QGroupBox(this), ID_PLACEHOLDER)),
      m_deleteCheck(Identified(new QCheckBox(Jov3DTr("Delete intermediate files"), this), ID_DELETE_INTERMEDIATE)),
      m_text(Identified(new CConsoleView(this), ID_OUTPUT_TEXT)),
      m_generate(Identified(new QPushButton(Jov3DTr("&Generate"), this), ID_GENERATE)),
      m_close(Identified(new QPushButton(Jov3DTr("&Close"), this), ID_CLOSE))
{
    setWindowTitle(Jov3DTr("Define export file..."));
    m_placeholder->setFlat(true);
    new QStackedLayout(m_placeholder);
    auto* form = new QFormLayout();
    form->addRow(Jov3DTr("Export type"), m_type);
    form->addRow(Jov3DTr("Exported file path"), m_output);
    auto* stepRow = new QHBoxLayout();
    stepRow->addWidget(m_freezedCheck);
    stepRow->addWidget(m_stepSpin);
    stepRow->addStretch(1);
    form->addRow(stepRow);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_generate, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    m_generate->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(m_placeholder, 1);
    column->addWidget(m_deleteCheck);
    column->addWidget(new QLabel(Jov3DTr("Export output"), this));
    column->addWidget(m_text, 1);
    column->addWidget(buttons);
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { OnExportTypeChanged(); });
    connect(m_freezedCheck, &QCheckBox::clicked, this, [this] { OnFreezedClicked(); });
    connect(m_generate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgExport::~CDlgExport()
{
    m_redirector->SetListener(nullptr);
    m_redirector->SetWindowToEnable(nullptr);
    m_redirector->Close();
}

CExportWrapper* CDlgExport::CreatePage(int index)
{
    switch (TypeCodeOfPage(index))
    {
    case EXPORT_PDF3D:
        return new CDlgExportOfficialPDF3D(this);
    case EXPORT_COLLADA:
        return new CDlgExportCOLLADA(this, false);
    case EXPORT_ZAE:
        return new CDlgExportCOLLADA(this, true);
    case EXPORT_FBX:
        return new CDlgExportFBX(this);
    case EXPORT_OBJ:
        return new CDlgExportOBJ(this);
    case EXPORT_STL:
        return new CDlgExportSTL(this);
    default:
        return nullptr;
    }
}

CExportWrapper* CDlgExport::Page(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages[index] : nullptr;
}

CExportWrapper* CDlgExport::SelectedPage() const { return Page(m_type->currentIndex()); }

QWidget* CDlgExport::Control(int id) const
{
    if (id == ID_OUTPUT)
        return m_output->Edit();
    for (QWidget* control : findChildren<QWidget*>())
        if (ControlNotify::ControlId(control) == id)
            return control;
    return nullptr;
}

bool CDlgExport::IsRunning() const { return m_redirector->IsRunning(); }

std::string CDlgExport::WithExtension(const std::string& path, const std::string& extension)
{
    return std::filesystem::path(path).replace_extension(extension).string();
}

std::string CDlgExport::WithOnlyExtension(const std::string& path, const std::string& extension)
{
    std::filesystem::path bare(path);
    while (!bare.extension().empty())
        bare.replace_extension();
    return bare.string() + "." + extension;
}

std::string CDlgExport::GetJobPath() const { return WithExtension(m_tempDesignPath, "xml"); }

int CDlgExport::exec()
{
    InitDialog();
    return QDialog::exec();
}

void CDlgExport::InitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_outputPath = WithExtension(m_designPath, "3d.pdf");
    m_deleteIntermediateFiles = ReadIntSetting(kDeleteKey, 1);
    m_freezed = ReadIntSetting(kFreezedKey, 0);
    m_redirector->SetListener(this);
    m_redirector->SetEditControl(m_text);
    m_redirector->SetWindowToEnable(m_generate);
    m_output->SetDefaultExtension("pdf");
    m_output->SetFilter("Adobe acrobat reader (*.pdf)|*.pdf|Collada (*.dae)|*.dae|Zipped collada (*.zae)|*.zae|"
                        "All files (*.*)|*.*|");
    m_stepSpin->setRange(0, m_lastStep > 0 ? m_lastStep : 0);
    m_stepSpin->setValue(m_currentStep);
    auto* stack = static_cast<QStackedLayout*>(m_placeholder->layout());
    for (int i = 0; i < kPageCount; ++i)
        if ((m_pages[i] = CreatePage(i)) != nullptr)
            stack->addWidget(m_pages[i]);
    int selected = 0;
    {
        const QSignalBlocker quiet(m_type);
        for (int i = 0; i < kPageCount; ++i)
        {
            m_type->addItem(QString::fromLatin1(kTypeTexts[i]));
            if (kTypeCodes[i] == m_exportType)
                selected = i;
        }
        m_type->setCurrentIndex(selected);
    }
    ShowValues();
    OnExportTypeChanged();
    OnFreezedClicked();
}

void CDlgExport::ShowValues()
{
    m_output->Edit()->setText(QString::fromStdString(m_outputPath));
    m_deleteCheck->setChecked(m_deleteIntermediateFiles == 1);
    m_freezedCheck->setChecked(m_freezed == 1);
}

void CDlgExport::ReadControls()
{
    m_outputPath = m_output->Edit()->text().toStdString();
    m_deleteIntermediateFiles = m_deleteCheck->isChecked() ? 1 : 0;
    m_freezed = m_freezedCheck->isChecked() ? 1 : 0;
}

void CDlgExport::OnExportTypeChanged()
{
    const int index = m_type->currentIndex();
    if (index < 0)
        return;
    for (int i = 0; i < kPageCount; ++i)
        if (m_pages[i] != nullptr)
            m_pages[i]->setVisible(i == index);
    CExportWrapper* page = m_pages[index];
    if (page == nullptr)
        return;
    static_cast<QStackedLayout*>(m_placeholder->layout())->setCurrentWidget(page);
    m_output->SetDefaultExtension(page->GetExtension());
    m_output->SetFilter(page->GetFilter());
    m_outputPath = WithExtension(m_designPath, page->GetExtension());
    m_output->Edit()->setText(QString::fromStdString(m_outputPath));
}

void CDlgExport::OnFreezedClicked() { m_stepSpin->setEnabled(m_freezedCheck->isChecked()); }

void CDlgExport::OnGenerate()
{
    // One job at a time: the runner's output and results belong to one run.
    if (IsRunning())
        return;
    ReadControls();
    CExportWrapper* page = SelectedPage();
    if (page == nullptr || !page->Validate())
        return;
    m_outputPath = WithOnlyExtension(m_outputPath, page->GetExtension());
    m_output->Edit()->setText(QString::fromStdString(m_outputPath));
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(m_outputPath).parent_path();
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
    {
        Tell(kNoFolder, folder.string());
        return;
    }
    // The earlier file stays until the new one takes its place whole: the converters write
    // through the safe save, so an export that fails leaves it as it was.
    if (std::filesystem::exists(std::filesystem::symlink_status(m_outputPath, error)) &&
        Tell(kOverwrite, m_outputPath, CJov3DMessages::Buttons::YesNo) != CJov3DMessages::Answer::Yes)
        return;
    QSettings settings;
    settings.setValue(QLatin1String(kDeleteKey), m_deleteIntermediateFiles);
    settings.setValue(QLatin1String(kFreezedKey), m_freezed);
    const std::string runner = Jov3DExporter::GetExporterPath();
    if (!std::filesystem::is_regular_file(runner, error))
    {
        Tell(kRunnerMissing, runner);
        return;
    }
    m_step = m_freezed == 1 ? m_stepSpin->value() : -1;
    if (!page->WriteJob())
        return;
    m_text->clear();
    m_redirector->Close();
    m_generate->setEnabled(false);
    if (!Jov3DExporter::OpenExporter(*m_redirector, nsPath::CPath::FromNative(GetJobPath())))
        m_generate->setEnabled(true);
}

void CDlgExport::OnProgramEnded()
{
    // The results are read before the job goes: they are checked against the job's tasks.
    const Jov3DExporter::JobResults results = Jov3DExporter::ReadResults(nsPath::CPath::FromNative(GetJobPath()));
    if (m_deleteIntermediateFiles == 1)
    {
        std::error_code error;
        std::filesystem::remove(GetJobPath(), error);
        const std::string u3d = WithExtension(m_tempDesignPath, "u3d");
        if (std::filesystem::is_regular_file(u3d, error))
            std::filesystem::remove(u3d, error);
    }
    m_generate->setEnabled(true);
    // The dialog stays with the runner's output; its last lines tell how the job ended. A file
    // that was written and could not be opened is still an export done.
    if (!results.succeeded)
    {
        m_text->appendPlainText(Jov3DTr("The export failed: see the messages above."));
        return;
    }
    m_text->appendPlainText(Jov3DTr("Done: %1 was written.").arg(QString::fromStdString(m_outputPath)));
    for (const std::string& warning : results.warnings)
        m_text->appendPlainText(Jov3DTr("Warning: %1").arg(QString::fromStdString(warning)));
}

void CDlgExport::done(int result)
{
    m_redirector->Close();
    QDialog::done(result);
}
