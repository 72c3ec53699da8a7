/*
 * Option pages of the export dialog: each fills its controls from stored settings, and its
 * WriteJob turns them, together with the parent dialog's paths and step, into an exporter job
 * file. A job is built in a fixed order: register paths, add the conversion task, add follow-up
 * tasks, save. The job is only written here, not run. The FBX, OBJ and STL pages share one
 * WriteJob and differ in the task they add. The parent's look positions and temporary design must
 * be set before the PDF page is constructed, because its constructor already fits a camera.
 */
#include <Jov3DImport/DlgExportPages.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "DialogHelpers.h"

#include <Jov3DWidgets/ColorButton.h>
#include <Jov3DWidgets/ControlNotify.h>

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <Jov3DToPDF3D/DesignScene.h>
#include <Jov3DToPDF3D/PosterImage.h>

#include <JovBasics/_3dmath/vector.h>

#include <Journal/CGlobalLog.h>
#include <Jov3DToPDF3D/PdfDocument.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

using ControlNotify::Identified;

namespace
{
constexpr int kJobNotSaved = 183;
constexpr int kTrackBarEnd = 255;

// Entry i stands for 512 shifted left by i, which TextureSize() computes without reading the text.
// The index is also what the settings hold, so reordering the list would change the meaning of
// stored values.
const char* const kSizes[] = {"512", "1024", "2048", "4096"};
// Entry i stands for i * 25; the COLLADA page converts in both directions with that factor, so the
// steps must stay even.
const char* const kQualities[] = {"0", "25", "50", "75", "100"};
const char* const kFormats[] = {"bmp", "gif", "jpg", "png"};
// The combo index is handed to the exporter as the format number, so the order of the entries is
// part of the job's meaning. Several entries share the extension fbx, so the extension alone does
// not identify a format.
const struct
{
    const char* text;
    const char* extension;
} kFbxFormats[CDlgExportFBX::kFormatCount] = {
    {"FBX binary (*.fbx)", "fbx"},          {"FBX ascii (*.fbx)", "fbx"},
    {"FBX encrypted (*.fbx)", "fbx"},       {"FBX 6.0 binary (*.fbx)", "fbx"},
    {"FBX 6.0 ascii (*.fbx)", "fbx"},       {"FBX 6.0 encrypted (*.fbx)", "fbx"},
    {"AutoCAD DXF (*.dxf)", "dxf"},         {"Alias OBJ (*.obj)", "obj"},
    {"Collada DAE (*.dae)", "dae"},         {"Biovision BVH (*.bvh)", "bvh"},
    {"Motion Analysis HTR (*.htr)", "htr"}, {"Motion Analysis TRC (*.trc)", "trc"},
    {"Acclaim ASF (*.asf)", "asf"},         {"Acclaim AMC (*.amc)", "amc"},
    {"Vicon C3D (*.c3d)", "c3d"},           {"Adaptive Optics AOA (*.aoa)", "aoa"},
    {"Superfluo MCD (*.mcd)", "mcd"},
};
// 16777215 is 0xFFFFFF, that is 255 in each of the three colour channels.
constexpr ColourPicker::ColourRef kWhite = 16777215;

// Taking the array by reference lets the compiler deduce its length, so no separate count can get
// out of step with the texts.
template <std::size_t N>
QComboBox* MakeList(QWidget* parent, int id, const char* const (&texts)[N])
{
    auto* list = Identified(new QComboBox(parent), id);
    for (const char* text : texts)
        list->addItem(QString::fromLatin1(text));
    return list;
}

// An index of the settings that names an entry of a list of count entries; 0 otherwise.
int IndexOrFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }

QDoubleSpinBox* MakeNumber(QWidget* parent, int id, double value)
{
    // The range has to be widened before setValue: a QDoubleSpinBox starts with 0 to 99.99 and
    // would clamp a larger or negative number. The limits are those of float because the values
    // are later cast to float. With two decimals, 0.126 is held as 0.13.
    auto* number = Identified(new QDoubleSpinBox(parent), id);
    number->setRange(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    number->setDecimals(2);
    number->setValue(value);
    return number;
}

void Store(const char* key, const QVariant& value) { QSettings().setValue(QLatin1String(key), value); }
std::string Key(const char* section, const char* key) { return std::string(section) + "/" + key; }
} // namespace

// ---- common

CExportPage::CExportPage(CDlgExport* parent) : CExportWrapper(parent), m_form(new QFormLayout(this)) {}

// Searches all descendants, so controls inside group boxes are found too. The first one with the
// id wins, and an unknown id gives null.
QWidget* CExportPage::Control(int id) const
{
    for (QWidget* control : findChildren<QWidget*>())
        if (ControlNotify::ControlId(control) == id)
            return control;
    return nullptr;
}

// Optional for a page: without this call m_defaultTime stays null and DefaultTime() answers 1.0.
// The slider starts at its end, which is the same 1.0.
void CExportPage::AddDefaultTime(const char* note)
{
    m_defaultTime = Identified(new QSlider(Qt::Horizontal, this), ID_DEFAULT_TIME);
    m_defaultTime->setRange(0, kTrackBarEnd);
    m_defaultTime->setValue(kTrackBarEnd);
    m_form->addRow(Jov3DTr("Default time"), m_defaultTime);
    auto* label = new QLabel(QString::fromLatin1(note), this);
    label->setWordWrap(true);
    m_form->addRow(label);
}

// Creates the list but adds no row, since some pages place it in a group box; the caller must put
// it in a layout. A stored index outside 0 to 3 selects the first entry, and the 4 must match the
// length of kSizes.
void CExportPage::AddTextureSize(int index)
{
    m_textureSize = MakeList(this, ID_TEXTURE_SIZE, kSizes);
    m_textureSize->setCurrentIndex(IndexOrFirst(index, 4));
}

QCheckBox* CExportPage::AddCheck(int id, const char* text, bool checked)
{
    auto* check = Identified(new QCheckBox(Jov3DTr(text), this), id);
    check->setChecked(checked);
    m_form->addRow(check);
    return check;
}

// Maps the slider's 0 to 255 onto 0.0 to 1.0; position 51 gives 0.2. The cast keeps the division
// from being done in integers.
double CExportPage::DefaultTime() const
{
    return m_defaultTime != nullptr ? m_defaultTime->value() / static_cast<double>(kTrackBarEnd) : 1.0;
}

// A missing list and an empty selection (-1) both count as 0, so the shift in TextureSize() does
// not get a negative amount.
int CExportPage::TextureSizeIndex() const
{
    return m_textureSize != nullptr && m_textureSize->currentIndex() > 0 ? m_textureSize->currentIndex() : 0;
}

// Index 0 gives 512, index 1 gives 1024 and index 3 gives 4096.
unsigned int CExportPage::TextureSize() const { return 512u << TextureSizeIndex(); }

nsPath::CPath CExportPage::Native(const std::string& path) { return nsPath::CPath::FromNative(path); }

// Reports a failed save to the user itself, so a WriteJob only has to return the false.
bool CExportPage::Save(Jov3DExporter::ExporterJobGenerator& job) const
{
    if (job.Save())
        return true;
    CJov3DMessages::Get().ShowMessage(FormatJov3DString(kJobNotSaved, m_pParent->GetJobPath()),
                                      CJov3DMessages::Buttons::Ok);
    return false;
}

// ---- PDF with 3D content

CDlgExportOfficialPDF3D::CDlgExportOfficialPDF3D(CDlgExport* parent) : CExportPage(parent)
{
    m_duration = Identified(new QSpinBox(this), ID_DURATION);
    // The range is set before the value, so a stored duration outside 1 to 120 is clamped to the
    // nearer end.
    m_duration->setRange(1, 120);
    m_duration->setValue(ReadIntSetting("PdfExport/duration", 15));
    m_form->addRow(Jov3DTr("Duration"), m_duration);
    m_top = Identified(new CColorButton(this), ID_TOP);
    m_bottom = Identified(new CColorButton(this), ID_BOTTOM);
    m_top->SetColour(static_cast<ColourPicker::ColourRef>(ReadIntSetting("Settings/BackgroundTop", kWhite)));
    m_bottom->SetColour(static_cast<ColourPicker::ColourRef>(ReadIntSetting("Settings/BackgroundBottom", kWhite)));
    m_form->addRow(Jov3DTr("Top"), m_top);
    m_form->addRow(Jov3DTr("Bottom"), m_bottom);
    AddTextureSize(ReadIntSetting("PdfExport/TextureSize", 1));
    m_form->addRow(Jov3DTr("Texture dimension"), m_textureSize);
    // The converter's schemes, in its numbering; a stored number that names none is CAD, as an
    // unknown name is everywhere, and the log says so.
    m_lighting = Identified(new QComboBox(this), ID_LIGHTING);
    const std::vector<std::string>& schemes = PDF3DExport::LightingSchemeNames();
    for (const std::string& scheme : schemes)
        m_lighting->addItem(QString::fromStdString(scheme));
    int scheme = ReadIntSetting("PdfExport/LightingScheme", 5);
    if (scheme < 0 || scheme >= static_cast<int>(schemes.size()))
    {
        Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "CDlgExportOfficialPDF3D", nsCLog::WARNING,
                                      PDF3DExport::UnknownLightingSchemeWarning(std::to_string(scheme)));
        scheme = PDF3DExport::LIGHTING_CAD;
    }
    m_lighting->setCurrentIndex(scheme);
    m_form->addRow(Jov3DTr("Lighting scheme"), m_lighting);

    // The first look position gives the camera; the openers always give one.
    JovEntities::JovLookPosition look;
    // With no look positions the default-constructed one is used, so the lines below always have a
    // width and a view to work with.
    if (!parent->m_lookPositions.empty())
        look = parent->m_lookPositions.front().second;
    // The far plane starts at four look widths and the near plane at a twentieth of that: a width
    // of 100 gives 400 and 20.
    const double far = 4 * look.width;
    _3dmath::vector eye, direction, up;
    look.GetViewData(eye, direction, up);
    // Only the direction and the up vector are kept. The camera position is worked out in WriteJob
    // from the centre and the distance, so it follows what the fields show.
    for (int i = 0; i < 3; ++i)
    {
        m_direction[i] = static_cast<float>(direction[i]);
        m_up[i] = static_cast<float>(up[i]);
    }
    m_nearFar = AddCheck(ID_NEAR_FAR, "Near/Far plane", false);
    m_near = MakeNumber(this, ID_NEAR, 0.05 * far);
    m_far = MakeNumber(this, ID_FAR, far);
    auto* planes = new QHBoxLayout();
    planes->addWidget(m_near);
    planes->addWidget(m_far);
    m_form->addRow(Jov3DTr("Near / Far"), planes);
    m_openGenerated = ReadIntSetting("PdfExport/OpenGeneratedPdf", 1) == 1;
    m_open = AddCheck(ID_OPEN, "Open generated file", m_openGenerated);
    auto* camera = new QGroupBox(Jov3DTr("Camera"), this);
    auto* cameraForm = new QFormLayout(camera);
    // Twice the look width and a centre at the origin are the values that remain when the fit
    // below fails.
    m_distance = MakeNumber(camera, ID_DISTANCE, 2 * look.width);
    cameraForm->addRow(Jov3DTr("Distance"), m_distance);
    auto* centre = new QHBoxLayout();
    const int centreIds[3] = {ID_CENTER_X, ID_CENTER_Y, ID_CENTER_Z};
    for (int i = 0; i < 3; ++i)
        centre->addWidget(m_center[i] = MakeNumber(camera, centreIds[i], 0));
    cameraForm->addRow(Jov3DTr("Rotation center"), centre);
    m_form->addRow(camera);
    // The camera starts framing the model, as the converter frames it when it is given none.
    ShowFittedCamera(parent->m_freezed == 1 ? parent->m_currentStep : -1);
    // Connected after the first fit, so that filling the fields does not count as typing. Once
    // m_cameraTyped is true, WriteJob keeps the camera as shown, even for another step.
    for (QDoubleSpinBox* field : {m_distance, m_center[0], m_center[1], m_center[2]})
        connect(field, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] { m_cameraTyped = true; });
    connect(m_nearFar, &QCheckBox::clicked, this, [this] { OnNearFarClicked(); });
    // The clicked signal comes from user action and not from setChecked, so the initial state of
    // the two fields has to be set by a direct call.
    OnNearFarClicked();
}

// Asks the converter for the camera that frames the model at the given step and shows it as a
// centre and a distance. It reads the direction, the up vector and the duration field and writes
// the camera fields, so the constructor must have set all of these first. When the fit fails, the
// fields keep their values and only the log tells.
void CDlgExportOfficialPDF3D::ShowFittedCamera(int step)
{
    // Recorded before the fit is tried, so WriteJob does not repeat a failed fit for the same
    // step.
    m_fittedStep = step;
    const std::array<double, 3> look{m_direction[0], m_direction[1], m_direction[2]};
    const std::array<double, 3> up{m_up[0], m_up[1], m_up[2]};
    PDF3DExport::FittedCamera fit;
    std::string message;
    if (!PDF3DExport::FitDesignCamera(m_pParent->m_tempDesignPath, static_cast<unsigned>(GetAssemblyId()), step,
                                      static_cast<float>(m_duration->value()), look, up, fit, message))
    {
        JOV_LOG(nsCLog::WARNING, "CDlgExportOfficialPDF3D::ShowFittedCamera", message);
        return;
    }
    // The job places the camera at the centre less the distance along the look direction.
    double gap = 0.0, along = 0.0;
    // Sums the squared length from position to centre in gap and that of the direction in along.
    // The root of their ratio is the factor d in position = centre - d * direction, also when the
    // direction is not of unit length. With direction (0, 0, 2) and a camera 10 away, gap is 100
    // and along is 4, so d is 5.
    for (std::size_t i = 0; i < 3; ++i)
    {
        gap += (fit.centre[i] - fit.position[i]) * (fit.centre[i] - fit.position[i]);
        along += look[i] * look[i];
    }
    // Written as a negation so that a NaN length returns as well as a zero one, before the
    // division.
    if (!(along > 0.0))
        return;
    // WriteJob calls this after the fields are connected; without the blockers the new values
    // would set m_cameraTyped, and a later change of step would no longer be framed.
    const QSignalBlocker quiet(m_distance);
    m_distance->setValue(std::sqrt(gap / along));
    for (std::size_t i = 0; i < 3; ++i)
    {
        const QSignalBlocker quietCentre(m_center[i]);
        m_center[i]->setValue(fit.centre[i]);
    }
}

void CDlgExportOfficialPDF3D::OnNearFarClicked()
{
    m_near->setEnabled(m_nearFar->isChecked());
    m_far->setEnabled(m_nearFar->isChecked());
}

bool CDlgExportOfficialPDF3D::Validate()
{
    m_openGenerated = m_open->isChecked();
    return true;
}

// Stores the page's choices first and builds the job afterwards, so the settings are kept even
// when the job cannot be saved. The near and far values and the camera are not stored; they are
// derived from the design each time the page is built.
bool CDlgExportOfficialPDF3D::WriteJob()
{
    using ColourPicker::Blue;
    using ColourPicker::Green;
    using ColourPicker::Red;
    m_openGenerated = m_open->isChecked();
    // The mask keeps the 24 colour bits, so the settings and the job see nothing but red, green
    // and blue.
    const ColourPicker::ColourRef top = m_top->GetColour() & 0xFFFFFFu;
    const ColourPicker::ColourRef bottom = m_bottom->GetColour() & 0xFFFFFFu;
    Store("Settings/BackgroundTop", static_cast<int>(top));
    Store("Settings/BackgroundBottom", static_cast<int>(bottom));
    Store("PdfExport/duration", m_duration->value());
    Store("PdfExport/OpenGeneratedPdf", m_openGenerated ? 1 : 0);
    Store("PdfExport/TextureSize", TextureSizeIndex());
    Store("PdfExport/LightingScheme", m_lighting->currentIndex());

    const std::string output = CDlgExport::WithExtension(m_pParent->m_outputPath, "pdf");
    Jov3DExporter::ExporterJobGenerator job(Native(m_pParent->GetJobPath()));
    job.Initialize();
    const int design = job.AddPath(Native(m_pParent->m_tempDesignPath), true);
    const int pdf = job.AddPath(Native(output), true);
    // A step chosen after the fit is framed again, unless the camera was typed.
    if (!m_cameraTyped && m_fittedStep != m_pParent->m_step)
        ShowFittedCamera(m_pParent->m_step);
    // Read only after the possible refit above, which may have changed both the distance and the
    // centre fields.
    const float distance = static_cast<float>(m_distance->value());
    Jov3DExporter::ExporterJobGenerator::Vector3 centre, position;
    for (int i = 0; i < 3; ++i)
    {
        centre[i] = static_cast<float>(m_center[i]->value());
        // The inverse of the step in ShowFittedCamera: with a centre z of 10, a distance of 100
        // and a direction z of -1, the camera stands at z 110.
        position[i] = centre[i] - distance * m_direction[i];
    }
    // Six fractions from 0 to 1, the top colour first and then the bottom one; a channel of 255
    // becomes 1.0.
    const std::array<float, 6> background = {Red(top) / 255.f,    Green(top) / 255.f,    Blue(top) / 255.f,
                                             Red(bottom) / 255.f, Green(bottom) / 255.f, Blue(bottom) / 255.f};
    // The box decides whether the converter is given the planes (the edits only show them).
    const int task = job.AddTaskDes3ToPdf3d(
        design, static_cast<unsigned>(GetAssemblyId()), pdf, m_pParent->m_step, static_cast<float>(m_duration->value()),
        TextureSize(), background, m_nearFar->isChecked(),
        {static_cast<float>(m_near->value()), static_cast<float>(m_far->value())}, position, m_direction, m_up, centre,
        m_lighting->currentText().toStdString());
    // The reader task depends on the conversion, so it does not start before the PDF has been
    // made.
    if (m_openGenerated)
        job.AddDependency(job.AddTaskOpenPdfAdobeReader(pdf), task);
    return Save(job);
}

// ---- COLLADA

CDlgExportCOLLADA::CDlgExportCOLLADA(CDlgExport* parent, bool zipped) : CExportPage(parent), m_zipped(zipped)
{
    AddDefaultTime("(Define a default time corresponding to the step displayed by collada viewers that do not "
                   "support collada animations)");
    auto* group = new QGroupBox(Jov3DTr("Texture export"), this);
    auto* groupForm = new QFormLayout(group);
    AddTextureSize(ReadIntSetting("ColladaExport/TextureSize", 1));
    m_quality = MakeList(group, ID_QUALITY, kQualities);
    // The setting holds the quality itself and not an index. Integer division finds the entry: 75
    // gives 3, and 80 gives 3 as well. A value of 125 or more falls outside the five entries and
    // selects the first.
    m_quality->setCurrentIndex(IndexOrFirst(ReadIntSetting("ColladaExport/TextureQuality", 100) / 25, 5));
    m_format = MakeList(group, ID_FORMAT, kFormats);
    // MatchFixedString ignores case, so a stored JPG finds jpg. An unknown format selects entry 2,
    // which is jpg.
    const int format = m_format->findText(QString::fromStdString(ReadTextSetting("ColladaExport/TextureFormat", "jpg")),
                                          Qt::MatchFixedString);
    m_format->setCurrentIndex(format >= 0 ? format : 2);
    groupForm->addRow(Jov3DTr("Size"), m_textureSize);
    groupForm->addRow(Jov3DTr("Quality"), m_quality);
    groupForm->addRow(Jov3DTr("Format"), m_format);
    m_form->addRow(group);
    m_cinema4D = AddCheck(ID_CINEMA4D, "For Cinema4D", ReadIntSetting("ColladaExport/ForCinema4D", 1) == 1);
    // For the zipped variant the box is created unchecked and then hidden, so WriteJob can read it
    // without a null test and gets false.
    m_chrome = AddCheck(ID_CHROME, "Open generated collada file in the web browser",
                        !zipped && ReadIntSetting("ColladaExport/OpenGeneratedCollada", 1) == 1);
    m_chrome->setVisible(!zipped);
}

std::string CDlgExportCOLLADA::GetFilter() const
{
    return m_zipped ? "Zipped Collada (*.zae)|*.zae|All files (*.*)|*.*|"
                    : "Collada (*.dae)|*.dae|All files (*.*)|*.*|";
}

bool CDlgExportCOLLADA::WriteJob()
{
    // The max turns an empty selection (-1) into 0 before the unsigned cast, which would otherwise
    // yield a huge number. Index 3 gives 75.
    const unsigned int quality = static_cast<unsigned>(std::max(m_quality->currentIndex(), 0)) * 25u;
    const std::string format = m_format->currentIndex() >= 0 ? m_format->currentText().toStdString() : "jpg";
    const bool chrome = m_chrome->isChecked();
    const std::string& output = m_pParent->m_outputPath;
    // The extension of the chosen output decides about zipping, not m_zipped, so a name typed with
    // .zae is honoured. Case is ignored: model.ZAE counts too.
    const bool zipping = QString::fromStdString(std::filesystem::path(output).extension().string())
                             .compare(QLatin1String(".zae"), Qt::CaseInsensitive) == 0;
    // When zipping, the .dae is an intermediate file and goes beside the temporary design;
    // otherwise it is the output itself.
    const std::string dae = CDlgExport::WithExtension(zipping ? m_pParent->m_tempDesignPath : output, ".dae");
    Jov3DExporter::ExporterJobGenerator job(Native(m_pParent->GetJobPath()));
    job.Initialize();
    const int design = job.AddPath(Native(m_pParent->m_tempDesignPath), true);
    const int daePath = job.AddPath(Native(dae), true);
    const int zaePath = job.AddPath(Native(CDlgExport::WithExtension(output, ".zae")), true);
    const int task =
        job.AddTaskDes3ToCollada(design, static_cast<unsigned>(GetAssemblyId()), daePath, m_pParent->m_step,
                                 DefaultTime(), false, m_cinema4D->isChecked(), TextureSize(), quality, format);
    // The zip task may delete the .dae only if the user wants intermediate files removed and no
    // browser task still needs it. It waits for the conversion, because it packs that task's
    // result.
    if (zipping)
        job.AddDependency(
            job.AddTaskColladaToZae(daePath, m_pParent->m_deleteIntermediateFiles == 1 && !chrome, zaePath), task);
    if (chrome)
        job.AddDependency(job.AddTaskOpenColladaChrome(daePath), task);
    // The choices below are stored only once the job has been saved, so a failed export leaves the
    // earlier settings in place.
    if (!Save(job))
        return false;
    Store("ColladaExport/TextureSize", TextureSizeIndex());
    Store("ColladaExport/TextureQuality", static_cast<int>(quality));
    Store("ColladaExport/TextureFormat", QString::fromStdString(format));
    Store("ColladaExport/OpenGeneratedCollada", chrome ? 1 : 0);
    Store("ColladaExport/ForCinema4D", m_cinema4D->isChecked() ? 1 : 0);
    return true;
}

// ---- FBX, OBJ, STL

CExportMeshPage::CExportMeshPage(CDlgExport* parent, const char* section) : CExportPage(parent), m_section(section) {}

// A derived constructor has to call this, because WriteJob uses m_open without a null test. The
// key is built from the page's section, so pages with the same section share the choice.
void CExportMeshPage::AddOpenCheck()
{
    m_open =
        AddCheck(ID_OPEN, "Open generated file", ReadIntSetting(Key(m_section, "OpenGeneratedFile").c_str(), 1) == 1);
}

// The common course for the mesh formats: GetExtension and AddTask come from the derived page, the
// rest is done here. AddTask receives path ids of this job, not paths, so both files must be
// registered before it is called.
bool CExportMeshPage::WriteJob()
{
    const std::string output = CDlgExport::WithExtension(m_pParent->m_outputPath, "." + GetExtension());
    Jov3DExporter::ExporterJobGenerator job(Native(m_pParent->GetJobPath()));
    job.Initialize();
    const int design = job.AddPath(Native(m_pParent->m_tempDesignPath), true);
    const int file = job.AddPath(Native(output), true);
    AddTask(job, design, file);
    if (m_open->isChecked())
        job.AddTaskOpenShellExecute(file);
    if (!Save(job))
        return false;
    // The list is null on a page that never called AddTextureSize, such as STL; no size is stored
    // for it then.
    if (m_textureSize != nullptr)
        Store(Key(m_section, "TextureSize").c_str(), TextureSizeIndex());
    Store(Key(m_section, "OpenGeneratedFile").c_str(), m_open->isChecked() ? 1 : 0);
    return true;
}

CDlgExportFBX::CDlgExportFBX(CDlgExport* parent) : CExportMeshPage(parent, "FBXExport")
{
    AddDefaultTime("(Define a default time corresponding to the step displayed by fbx viewers that do not support "
                   "collada animations)");
    auto* group = new QGroupBox(Jov3DTr("Texture export"), this);
    auto* groupForm = new QFormLayout(group);
    AddTextureSize(ReadIntSetting("FBXExport/TextureSize", 1));
    groupForm->addRow(Jov3DTr("Size"), m_textureSize);
    m_form->addRow(group);
    m_fileFormat = Identified(new QComboBox(this), ID_FILE_FORMAT);
    for (const auto& format : kFbxFormats)
        m_fileFormat->addItem(QString::fromLatin1(format.text));
    // The file format is not kept in the settings, so the page starts with the first entry each
    // time.
    m_fileFormat->setCurrentIndex(0);
    m_form->addRow(Jov3DTr("File format"), m_fileFormat);
    AddOpenCheck();
}

std::string CDlgExportFBX::GetExtension() const
{
    const int index = m_fileFormat->currentIndex();
    return index >= 0 && index < kFormatCount ? kFbxFormats[index].extension : "fbx";
}

int CDlgExportFBX::AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output)
{
    return job.AddTaskDes3ToFbx(design, static_cast<unsigned>(GetAssemblyId()), output, m_pParent->m_step,
                                DefaultTime(), TextureSize(), m_fileFormat->currentIndex());
}

// Uses the section FBXExport, so the OBJ and FBX pages read and write the same texture size and
// open choice; a change on one shows on the other when it is next built.
CDlgExportOBJ::CDlgExportOBJ(CDlgExport* parent) : CExportMeshPage(parent, "FBXExport")
{
    AddDefaultTime("(Define a default time corresponding to the step displayed)");
    AddTextureSize(ReadIntSetting("FBXExport/TextureSize", 1));
    m_form->addRow(Jov3DTr("Size"), m_textureSize);
    AddOpenCheck();
}

int CDlgExportOBJ::AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output)
{
    return job.AddTaskDes3ToObj(design, static_cast<unsigned>(GetAssemblyId()), output, m_pParent->m_step,
                                DefaultTime(), TextureSize());
}

// Adds no texture size, so m_textureSize stays null; the shared WriteJob tests for that, and the
// STL task is given a time but no size.
CDlgExportSTL::CDlgExportSTL(CDlgExport* parent) : CExportMeshPage(parent, "STLExport")
{
    AddDefaultTime("(Define a default time corresponding to the step displayed)");
    AddOpenCheck();
}

int CDlgExportSTL::AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output)
{
    return job.AddTaskDes3ToStl(design, static_cast<unsigned>(GetAssemblyId()), output, m_pParent->m_step,
                                DefaultTime());
}
