/*
 * Uploads a design to a web service by writing a job file and letting the exporter program carry
 * it out, with its output shown in a console view. The base dialog runs the sequence: exec loads
 * and shows the settings once, OnUpload reads and stores the controls, builds the job and starts
 * the exporter, and OnProgramEnded reports the verdict. Each derived dialog supplies its fields,
 * its settings and, in AddTasks, its chain of conversion and upload tasks. The job file contains
 * the user's credentials, so its folder is removed after a run, on a failed start and when the
 * dialog closes.
 */
#include <Jov3DImport/DlgUpload.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "DialogHelpers.h"

#include <Jov3DImport/SecretStore.h>

#include <Jov3DWidgets/ControlNotify.h>

#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJobWidgets/CConsoleView.h>
#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <Journal/CGlobalLog.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <system_error>

using ControlNotify::Identified;

namespace
{
namespace fs = std::filesystem;

// Numbers of entries in the program's string table, as LoadJov3DString and FormatJov3DString take
// them.
enum Text
{
    kRunnerMissing = 162,
    kJobNotSaved = 183,
    kProgramName = 57344
};

const char* const kTokenPage = "Manage your API token in the settings of your account on the service's web site.";

void WriteValue(const char* key, const QVariant& value) { QSettings().setValue(QLatin1String(key), value); }

// This function shares its name with the enum above, which C++ allows; a plain Text from here on
// means the function.
std::string Text(QLineEdit* edit) { return edit->text().toStdString(); }
void Show(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); }

nsPath::CPath Native(const std::string& path) { return nsPath::CPath::FromNative(path); }
} // namespace

// ---- the frame

CDlgUploadBase::CDlgUploadBase(const QString& caption, QWidget* parent)
    : QDialog(parent), m_redirector(std::make_unique<CRedirExporter>()), m_form(new QFormLayout()),
      m_text(Identified(new CConsoleView(this), ID_OUTPUT_TEXT)),
      m_upload(Identified(new QPushButton(Jov3DTr("Upload"), this), ID_UPLOAD)),
      m_close(Identified(new QPushButton(Jov3DTr("Close"), this), ID_CLOSE))
{
    setWindowTitle(caption);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_upload, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    m_upload->setDefault(true);
    auto* column = new QVBoxLayout(this);
    // Adding the layout gives m_form its owner. Derived constructors run later and append their
    // rows to it, so those rows land above the console, which takes the spare height through its
    // stretch of 1.
    column->addLayout(m_form);
    column->addWidget(m_text, 1);
    column->addWidget(buttons);
    connect(m_upload, &QPushButton::clicked, this, [this] { OnUpload(); });
    // reject leads to done(), where the redirector is closed and the job folder removed.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// The listener and the button are detached before Close, so that nothing the redirector does while
// closing can call back into an object whose derived part is already destroyed.
CDlgUploadBase::~CDlgUploadBase()
{
    m_redirector->SetListener(nullptr);
    m_redirector->SetWindowToEnable(nullptr);
    m_redirector->Close();
    RemoveJobFolder();
}

QLineEdit* CDlgUploadBase::AddEdit(int id, const QString& label, bool masked)
{
    auto* edit = Identified(new QLineEdit(this), id);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    m_form->addRow(label, edit);
    return edit;
}

// Searches the child widgets at every depth and returns the first with this id, or null when there
// is none.
QWidget* CDlgUploadBase::Control(int id) const
{
    for (QWidget* control : findChildren<QWidget*>())
        if (ControlNotify::ControlId(control) == id)
            return control;
    return nullptr;
}

bool CDlgUploadBase::IsRunning() const { return m_redirector->IsRunning(); }

// Appends the program's name to the user's keywords: "box" becomes "box, " followed by that name.
// A built-in name stands in when the string cannot be loaded.
std::string CDlgUploadBase::JobKeywords(const std::string& keywords)
{
    return keywords + ", " + LoadJov3DString(kProgramName).value_or("Jovalen3D");
}

// The leading :: picks the free function; without it this method would call itself without end.
unsigned int CDlgUploadBase::ColladaTextureSize() { return ::ColladaTextureSize(); }

// Intermediate files lie beside the design and differ from it only in extension:
// "/work/carton.abc" with ".fbx" gives "/work/carton.fbx". The replacement works on a temporary
// path, so m_designPath is unchanged.
std::string CDlgUploadBase::Intermediate(const char* extension) const
{
    return fs::path(m_designPath).replace_extension(extension).string();
}

int CDlgUploadBase::exec()
{
    // Runs here and not in the constructor, because ReadSettings and ShowValues belong to the
    // derived class and a base constructor cannot reach its overrides. It also lets the caller set
    // the design path, steps and texts first.
    InitDialog();
    return QDialog::exec();
}

void CDlgUploadBase::InitDialog()
{
    // A second exec keeps what the user typed, since settings are loaded only once per dialog.
    if (m_initialised)
        return;
    m_initialised = true;
    ReadSettings();
    m_redirector->SetListener(this);
    m_redirector->SetEditControl(m_text);
    m_redirector->SetWindowToEnable(m_close);
    // Null in a dialog without a step control. The range must be set before ShowValues because a
    // spin box clamps its value: with the default maximum of 99, step 150 would show as 99. A
    // negative last step gives the range 0 to 0.
    if (m_stepSpin != nullptr)
        m_stepSpin->setRange(0, m_lastStep > 0 ? m_lastStep : 0);
    ShowValues();
}

// Can be called at any time and more than once: the cleared path turns later calls into no-ops. A
// removal error is ignored, so closing the dialog is not held up by it.
void CDlgUploadBase::RemoveJobFolder()
{
    if (m_jobFolder.empty())
        return;
    std::error_code error;
    fs::remove_all(m_jobFolder, error);
    m_jobFolder.clear();
}

void CDlgUploadBase::OnUpload()
{
    if (IsRunning())
        return;
    ReadControls();
    // From here each early return has to enable Close again, or the user is left with a dead
    // button.
    m_close->setEnabled(false);
    // Stored before anything is sent, so the entries are remembered even when the upload fails.
    StoreSettings();
    const std::string runner = Jov3DExporter::GetExporterPath();
    std::error_code error;
    if (!fs::is_regular_file(runner, error))
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kRunnerMissing, runner), CJov3DMessages::Buttons::Ok);
        m_close->setEnabled(true);
        return;
    }
    // The job holds the password or token: a folder only the user can enter, one per run.
    RemoveJobFolder();
    std::string folder = (fs::temp_directory_path(error) / "Jovalen3D-upload-XXXXXX").string();
    // mkdtemp fills in the X characters and creates the folder with access for its owner alone. On
    // failure m_jobFolder stays empty, which skips the job and leads to the message below.
    if (!error && ::mkdtemp(folder.data()) != nullptr)
        m_jobFolder = folder;
    // The extension is appended to the stem, not replaced, so a design "box.v2.abc" gives
    // "box.v2.xml" and keeps its inner dot. Without a folder the path is just the file name, used
    // in the error message.
    m_jobPath = (fs::path(m_jobFolder) / fs::path(m_designPath).stem()).string() + ".xml";
    bool saved = false;
    if (!m_jobFolder.empty())
    {
        // The block ends the generator's life before the exporter is started on the file.
        // Initialize comes before the tasks and Save after them.
        Jov3DExporter::ExporterJobGenerator job(Native(m_jobPath));
        job.Initialize();
        AddTasks(job);
        saved = job.Save();
    }
    if (!saved)
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kJobNotSaved, m_jobPath), CJov3DMessages::Buttons::Ok);
        RemoveJobFolder();
        m_close->setEnabled(true);
        return;
    }
    m_text->clear();
    // Ends the previous run's redirection before the redirector is used again. Since m_close is
    // the redirector's window to enable, its disabled state is set afresh afterwards.
    m_redirector->Close();
    m_close->setEnabled(false);
    if (!Jov3DExporter::OpenExporter(*m_redirector, Native(m_jobPath)))
    {
        // The exporter did not start, so the job is removed and Close given back here instead of
        // in OnProgramEnded.
        RemoveJobFolder();
        m_close->setEnabled(true);
    }
}

// Called through the listener set in InitDialog. The check needs m_jobPath and must come before
// the folder is removed.
void CDlgUploadBase::OnProgramEnded()
{
    m_close->setEnabled(true);
    // The verdict of the runner's results, then the job with the secret in it goes.
    const bool succeeded = Jov3DExporter::CheckResults(Native(m_jobPath));
    m_text->appendPlainText(succeeded ? Jov3DTr("Upload done.") : Jov3DTr("Upload failed."));
    RemoveJobFolder();
}

// Escape and the window's close box arrive here too, even while the Close button is disabled. The
// redirector is closed first, then the job's folder goes.
void CDlgUploadBase::done(int result)
{
    m_redirector->Close();
    RemoveJobFolder();
    QDialog::done(result);
}

// ---- Augment

CDlgUploadAugmenteDev::CDlgUploadAugmenteDev(QWidget* parent) : CDlgUploadBase(Jov3DTr("Upload on Augment..."), parent)
{
    m_userEdit = AddEdit(ID_USER, Jov3DTr("User ID"));
    m_passwordEdit = AddEdit(ID_PASSWORD, Jov3DTr("Password"), true);
    m_titleEdit = AddEdit(ID_TITLE, Jov3DTr("Title (*)"));
    m_descriptionEdit = AddEdit(ID_DESCRIPTION, Jov3DTr("Description"));
    m_keywordsEdit = AddEdit(ID_KEYWORDS, Jov3DTr("Keywords"));
    m_webLinkEdit = AddEdit(ID_WEB_LINK, Jov3DTr("Web link"));
    m_openCheck = Identified(new QCheckBox(Jov3DTr("Open model web page on Augment web site"), this), ID_OPEN_BROWSER);
    Form()->addRow(m_openCheck);
    m_freezedCheck = Identified(new QCheckBox(Jov3DTr("Freezed at step"), this), ID_FREEZED);
    // m_stepSpin is the base dialog's pointer; setting it lets InitDialog give the control its
    // range.
    m_stepSpin = Identified(new QSpinBox(this), ID_STEP);
    auto* stepRow = new QHBoxLayout();
    stepRow->addWidget(m_freezedCheck);
    stepRow->addWidget(m_stepSpin);
    stepRow->addStretch(1);
    Form()->addRow(stepRow);
    Form()->addRow(new QLabel(Jov3DTr("(*) = compulsory field"), this));
    // clicked is emitted for the user's clicks but not for setChecked, which is why ShowValues
    // calls OnFreezedClicked itself.
    connect(m_freezedCheck, &QCheckBox::clicked, this, [this] { OnFreezedClicked(); });
}

void CDlgUploadAugmenteDev::ReadSettings()
{
    m_userId = ReadTextSetting("AugmenteDev/UserID");
    // The password goes through SecretStore, here and in StoreSettings, while the other values are
    // ordinary settings.
    m_password = SecretStore::ReadSetting("AugmenteDev/UserPassword");
    m_webLink = ReadTextSetting("AugmenteDev/WebLink");
    // A missing key means the page is opened, and any nonzero value counts as yes; the freeze
    // setting below needs exactly 1.
    m_openBrowser = ReadIntSetting("AugmenteDev/OpenBrowser", 1) != 0;
    m_freezed = ReadIntSetting("ColladaExport/Freezed", 0) == 1;
}

void CDlgUploadAugmenteDev::ShowValues()
{
    Show(m_userEdit, m_userId);
    Show(m_passwordEdit, m_password);
    Show(m_titleEdit, m_title);
    Show(m_descriptionEdit, m_description);
    Show(m_keywordsEdit, m_keywords);
    Show(m_webLinkEdit, m_webLink);
    m_openCheck->setChecked(m_openBrowser);
    m_freezedCheck->setChecked(m_freezed);
    m_stepSpin->setValue(0);
    OnFreezedClicked();
}

void CDlgUploadAugmenteDev::OnFreezedClicked() { m_stepSpin->setEnabled(m_freezedCheck->isChecked()); }

void CDlgUploadAugmenteDev::ReadControls()
{
    m_userId = Text(m_userEdit);
    m_password = Text(m_passwordEdit);
    m_title = Text(m_titleEdit);
    m_description = Text(m_descriptionEdit);
    m_keywords = Text(m_keywordsEdit);
    m_webLink = Text(m_webLinkEdit);
    m_openBrowser = m_openCheck->isChecked();
    m_freezed = m_freezedCheck->isChecked();
}

void CDlgUploadAugmenteDev::StoreSettings()
{
    WriteValue("AugmenteDev/UserID", QString::fromStdString(m_userId));
    SecretStore::WriteSetting("AugmenteDev/UserPassword", m_password);
    WriteValue("AugmenteDev/WebLink", QString::fromStdString(m_webLink));
    WriteValue("AugmenteDev/OpenBrowser", m_openBrowser ? 1 : 0);
    WriteValue("ColladaExport/Freezed", m_freezed ? 1 : 0);
}

// Turns the design into a Collada file, packs that into a .zae and uploads it with the thumbnail.
// AddPath returns a number for each file, and the tasks name their files by these numbers.
void CDlgUploadAugmenteDev::AddTasks(Jov3DExporter::ExporterJobGenerator& job)
{
    const int design = job.AddPath(Native(m_designPath), true);
    const int dae = job.AddPath(Native(Intermediate(".dae")), true);
    const int zae = job.AddPath(Native(Intermediate(".zae")), true);
    const int thumbnail = job.AddPath(Native(m_thumbnailPath), true);
    // With the freeze box off, -1 is passed in place of a step. With it on, the spin box is read
    // directly, as ReadControls keeps no copy of the step.
    const int collada = job.AddTaskDes3ToCollada(
        design, static_cast<unsigned>(m_assemblyId), dae, m_freezed ? m_stepSpin->value() : -1, 1.0, true, false,
        ::ColladaTextureSize(), static_cast<unsigned>(ReadIntSetting("ColladaExport/TextureQuality", 100)),
        ReadTextSetting("ColladaExport/TextureFormat", "jpg"));
    const int zip = job.AddTaskColladaToZae(dae, true, zae);
    // The dependent task is the first argument: packing reads the .dae that the Collada task
    // writes.
    job.AddDependency(zip, collada);
    job.AddTaskZaeToAugment(zae, true, thumbnail, true, m_dimensions, m_userId, m_password, m_title, m_description,
                            JobKeywords(m_keywords), std::string(), m_webLink, m_openBrowser);
}

// ---- Sketchfab

CDlgUploadSketchfab::CDlgUploadSketchfab(QWidget* parent) : CDlgUploadBase(Jov3DTr("Upload on Sketchfab"), parent)
{
    m_tokenEdit = AddEdit(ID_TOKEN, Jov3DTr("API Token"), true);
    auto* link = Identified(new QLabel(Jov3DTr(kTokenPage), this), ID_TOKEN_LINK);
    // Makes the hint selectable with the mouse, so its text can be copied.
    link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Form()->addRow(link);
    m_titleEdit = AddEdit(ID_TITLE, Jov3DTr("Title (*)"));
    m_descriptionEdit = AddEdit(ID_DESCRIPTION, Jov3DTr("Description"));
    m_keywordsEdit = AddEdit(ID_KEYWORDS, Jov3DTr("Keywords"));
    m_openCheck =
        Identified(new QCheckBox(Jov3DTr("Open model web page on Sketchfab web site"), this), ID_OPEN_BROWSER);
    Form()->addRow(m_openCheck);
    m_stepSpin = Identified(new QSpinBox(this), ID_STEP);
    Form()->addRow(Jov3DTr("Step"), m_stepSpin);
}

void CDlgUploadSketchfab::ReadSettings()
{
    m_token = SecretStore::ReadSetting("Sketchfab/Token");
    m_openBrowser = ReadIntSetting("Sketchfab/OpenBrowser", 1) != 0;
}

void CDlgUploadSketchfab::ShowValues()
{
    Show(m_tokenEdit, m_token);
    Show(m_titleEdit, m_title);
    Show(m_descriptionEdit, m_description);
    Show(m_keywordsEdit, m_keywords);
    m_openCheck->setChecked(m_openBrowser);
    // InitDialog has already set the range, so the last step is shown as it is, and a negative one
    // is clamped to 0.
    m_stepSpin->setValue(m_lastStep);
}

void CDlgUploadSketchfab::ReadControls()
{
    m_token = Text(m_tokenEdit);
    m_title = Text(m_titleEdit);
    m_description = Text(m_descriptionEdit);
    m_keywords = Text(m_keywordsEdit);
    m_openBrowser = m_openCheck->isChecked();
}

void CDlgUploadSketchfab::StoreSettings()
{
    SecretStore::WriteSetting("Sketchfab/Token", m_token);
    WriteValue("Sketchfab/OpenBrowser", m_openBrowser ? 1 : 0);
}

// Two tasks: the design is exported to .fbx at the step shown in the spin box, then uploaded. The
// step is read here directly and is not kept in the settings.
void CDlgUploadSketchfab::AddTasks(Jov3DExporter::ExporterJobGenerator& job)
{
    const int design = job.AddPath(Native(m_designPath), true);
    const int fbx = job.AddPath(Native(Intermediate(".fbx")), true);
    const int model = job.AddTaskDes3ToFbx(design, static_cast<unsigned>(m_assemblyId), fbx, m_stepSpin->value(), 1.0,
                                           ColladaTextureSize(), -1);
    const int upload =
        job.AddTaskZipToSketchfab(fbx, true, m_token, m_title, m_description, JobKeywords(m_keywords), m_openBrowser);
    // The upload reads the .fbx written by the model task, so it depends on it.
    job.AddDependency(upload, model);
}

// ---- Klee3D

CDlgUploadKlee3D::CDlgUploadKlee3D(QWidget* parent) : CDlgUploadBase(Jov3DTr("Upload to Klee3D..."), parent)
{
    m_userEdit = AddEdit(ID_USER, Jov3DTr("User ID"));
    m_passwordEdit = AddEdit(ID_PASSWORD, Jov3DTr("Password"), true);
}

void CDlgUploadKlee3D::ReadSettings()
{
    m_userId = ReadTextSetting("Klee3D/UserID");
    m_password = SecretStore::ReadSetting("Klee3D/UserPassword");
}

void CDlgUploadKlee3D::ShowValues()
{
    Show(m_userEdit, m_userId);
    Show(m_passwordEdit, m_password);
}

void CDlgUploadKlee3D::ReadControls()
{
    m_userId = Text(m_userEdit);
    m_password = Text(m_passwordEdit);
}

void CDlgUploadKlee3D::StoreSettings()
{
    WriteValue("Klee3D/UserID", QString::fromStdString(m_userId));
    SecretStore::WriteSetting("Klee3D/UserPassword", m_password);
}

// A chain of three tasks, each depending on the one whose output it reads: design to .fbx, .fbx to
// .zip, then the upload of the .zip.
void CDlgUploadKlee3D::AddTasks(Jov3DExporter::ExporterJobGenerator& job)
{
    const int design = job.AddPath(Native(m_designPath), true);
    const int fbx = job.AddPath(Native(Intermediate(".fbx")), true);
    const int zip = job.AddPath(Native(Intermediate(".zip")), true);
    // The texture size is fixed at 2048 here, where the Sketchfab dialog passes
    // ColladaTextureSize().
    const int model = job.AddTaskDes3ToFbx(design, static_cast<unsigned>(m_assemblyId), fbx, m_lastStep, 1.0, 2048, 5);
    const int packed = job.AddTaskFbxToZip(fbx, true, zip);
    job.AddDependency(packed, model);
    const int upload = job.AddTaskZipToKlee3d(zip, true, m_userId, m_password);
    job.AddDependency(upload, packed);
}
