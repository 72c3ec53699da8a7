/*
 * Lets the user pick a mesh or CAD file, name the new solid and choose a referential, and turns a
 * CAD file into an STL before OnOK succeeds. A new path rewrites the name, and a change of either
 * recomputes the reason that disables OK. On OK the fields are filled from the controls and the
 * path and name saved to the settings; then a file with a CAD extension goes through Convert,
 * which runs the helper program in its own dialog and points _filePath at the result. The type
 * combo steers the browse filter and the deflexion controls, while the decision to convert rests
 * on the extension.
 */
#include <Jov3DImport/DlgConvertFile.h>
#include <Jov3DWidgets/Jov3DText.h>
#include <Jov3DImport/DlgInsertSolid.h>

#include "DialogHelpers.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>
#include <DataPaths/DataPaths.h>
#include <JovFactory/JovNameValidator.h>
#include <Journal/CGlobalLog.h>

#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kPathKey = "Settings/ImportFilePath";
constexpr const char* kNameKey = "Settings/SolidName";
constexpr const char* kOkFunction = "CDlgInsertSolid::OnClickedOk";

const BrowseFilter& AssetFilter()
{
    static const BrowseFilter filter = {
        {"Asset files", "*.stl;*.obj;*.dxf;*.fbx;*.3ds;*.ase;*.dae;*.xml;*.bvh;*.ply;*.nff;*.lwo;*.lxo;*.smd;*.vta;"
                        "*.mdl;*.md2;*.md3;*.mdc;*.md5mesh;*.md5anim;*.md5camera;*.x;*.q3o;*.q3s;*.raw;*.ac;"
                        "*.irrmesh;*.irr;*.off;*.ter;*.mdl;*.hmp"},
        {"Stereolithography ( *.stl )", "*.stl"},
        {"Wavefront Object ( *.obj )", "*.obj"},
        {"Autodesk DXF ( *.dxf )", "*.dxf"},
        {"Autodesk FBX ( *.fbx )", "*.fbx"},
        {"3D Studio Max 3DS ( *.3ds )", "*.3ds"},
        {"3D Studio Max ASE ( *.ase )", "*.ase"},
        {"Collada ( *.dae;*.xml )", "*.dae;*.xml"},
        {"Biovision BVH ( *.bvh )", "*.bvh"},
        {"Stanford Polygon Library ( *.ply )", "*.ply"},
        {"Neutral File Format ( *.nff )", "*.nff"},
        {"Sense8 WorldToolkit ( *.nff )", "*.nff"},
        {"LightWave Model ( *.lwo )", "*.lwo"},
        {"MODO model ( *.lxo )", "*.lxo"},
        {"Valve Model ( *.smd,*.vta )", "*.smd;*.vta"},
        {"Quake I ( *.mdl )", "*.mdl"},
        {"Quake II ( *.md2 )", "*.md2"},
        {"Quake III ( *.md3 )", "*.md3"},
        {"RtCW ( *.mdc )", "*.mdc"},
        {"Doom 3 ( *.md5mesh;*.md5anim;*.md5camera )", "*.md5mesh;*.md5anim;*.md5camera"},
        {"DirectX X ( *.x )", "*.x"},
        {"Quick3D ( *.q3o;*q3s )", "*.q3o;*.q3s"},
        {"Raw Triangles ( *.raw )", "*.raw"},
        {"AC3D ( *.ac )", "*.ac"},
        {"Irrlicht Mesh ( *.irrmesh;*.xml )", "*.irrmesh;*.xml"},
        {"Irrlicht Scene ( *.irr;*.xml )", "*.irr;*.xml"},
        {"Object File Format ( *.off )", "*.off"},
        {"Terragen Terrain ( *.ter )", "*.ter"},
        {"3D GameStudio Model ( *.mdl )", "*.mdl"},
        {"3D GameStudio Terrain ( *.hmp )", "*.hmp"},
        {"Ogre (.mesh.xml, .skeleton.xml, .material)", "*.mesh.xml;*.skeleton.xml;*.material"},
    };
    return filter;
}

const BrowseFilter& CadFilter()
{
    static const BrowseFilter filter = {{"CAD files (*.igs;*.iges;*.stp;*.step)", "*.igs;*.iges;*.stp;*.step"},
                                        {"IGES (*.igs;*.iges)", "*.igs;*.iges"},
                                        {"STEP (*.stp;*.step)", "*.stp;*.step"}};
    return filter;
}

// Only the last extension is cut: "/work/box.stl" gives "box", but "box.mesh.xml" gives
// "box.mesh".
std::string FileTitle(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Names are compared trimmed of blanks and tabs: nothing else is no name.
bool IsBlank(const std::string& name) { return name.find_first_not_of(" \t") == std::string::npos; }

bool IsFile(const std::string& path)
{
    // With an error_code the test yields false when the path cannot be examined, instead of
    // throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// A new, empty folder of this process's private work folder; empty on failure.
std::string FreshWorkFolder()
{
    const std::string reserved = CJov3DDoc::GetTempFilePath("cad", ".stl");
    if (reserved.empty())
        return {};
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and pattern
    // holds the real folder name afterwards. Of the reserved path only the parent folder is used.
    std::string pattern = (std::filesystem::path(reserved).parent_path() / "meshXXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}
} // namespace

CDlgInsertSolid::CDlgInsertSolid(JovEntities::JovNameValidator* validator, QWidget* parent)
    : CJovDialog(parent), _nameValidator(validator)
{
    setWindowTitle(Jov3DTr("Load 3D shape..."));
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName("1377");
    // The entry order is a rule: index 1 is taken as CAD by the browse callback, OnFileTypeChanged
    // and OnOK, and is set by InitDialog.
    m_typeCombo->addItems({Jov3DTr("Asset file"), Jov3DTr("3D CAD file")});
    Form()->addRow(Jov3DTr("File type"), m_typeCombo);
    Form()->addRow(Jov3DTr("File &path"), MakeBrowseEdit(this, 1000, m_pathEdit, [this] {
                       return m_typeCombo->currentIndex() == 1 ? CadFilter() : AssetFilter();
                   }));
    m_nameEdit = AddEdit(1018, Jov3DTr("&Name"));
    m_referentialCombo = new QComboBox(this);
    m_referentialCombo->setObjectName("1218");
    Form()->addRow(Jov3DTr("Referential"), m_referentialCombo);
    m_deflexionLabel = new QLabel(Jov3DTr("Deflexion coefficient (*)"), this);
    m_deflexionLabel->setObjectName("1386");
    m_deflexionEdit = new QLineEdit(this);
    m_deflexionEdit->setObjectName("1379");
    Form()->addRow(m_deflexionLabel, m_deflexionEdit);
    m_deflexionHelp = new QLabel(
        Jov3DTr("* -> The deflexion coefficient is used for meshing CAD surfaces (e.g. NURBS).\nIt should remain "
                "between 0.0001 and 0.1 and you ought to know that the smaller it is, the finer and the heavier "
                "the generated mesh will be."),
        this);
    m_deflexionHelp->setObjectName("1387");
    m_deflexionHelp->setWordWrap(true);
    Form()->addRow(m_deflexionHelp);
    m_reasonLabel = new QLabel(this);
    m_reasonLabel->setObjectName("1388");
    m_reasonLabel->setWordWrap(true);
    m_reasonLabel->setVisible(false);
    Form()->addRow(m_reasonLabel);

    // OnNameChanged is called outright, not left to the name edit's signal, because setText emits
    // nothing when the text stays the same. Going from "/a/box.stl" to a missing "/b/box.stl" can
    // leave the name "box" untouched, and OK would still reflect the old path.
    connect(m_pathEdit, &QLineEdit::textChanged, this, [this] {
        OnPathChanged();
        OnNameChanged();
    });
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    connect(m_typeCombo, &QComboBox::currentIndexChanged, this, [this] { OnFileTypeChanged(); });
}

bool CDlgInsertSolid::InitDialog()
{
    ShowDouble(m_deflexionEdit, _deflexion);
    QSettings settings;
    // Without a stored path the temporary folder is shown. A folder is not a regular file, so OK
    // stays off until a file is chosen.
    _filePath = settings.value(kPathKey, QDir::tempPath()).toString().toStdString();
    m_pathEdit->setText(QString::fromStdString(_filePath));
    // The stored name must be set after the path, since setting the path runs OnPathChanged, which
    // overwrites the name edit with the file's title.
    _solidName = settings.value(kNameKey, QString()).toString().toStdString();
    m_nameEdit->setText(QString::fromStdString(_solidName));
    // Neither setText emits a signal if its text was already there, so the first state of the OK
    // button is computed here.
    OnNameChanged();
    {
        // The signal is blocked and the handler called once below, so the deflexion controls are
        // set up even when the index does not change.
        const QSignalBlocker quiet(m_typeCombo);
        m_typeCombo->setCurrentIndex(IsCadFile() ? 1 : 0);
    }
    OnFileTypeChanged();
    m_referentialCombo->clear();
    // Each pair is a string number and the value kept as item data, which OnOK reads back as
    // _referential: picking the entry with string 152 gives 1. A string that fails to load leaves
    // an entry with no text but a valid value.
    for (const auto& [number, data] : {std::pair{150, 0}, std::pair{152, 1}, std::pair{148, 2}})
        m_referentialCombo->addItem(QString::fromStdString(LoadJov3DString(number).value_or("")), data);
    m_referentialCombo->setCurrentIndex(0);
    return true;
}

void CDlgInsertSolid::OnPathChanged()
{
    // The file's title, made free when the design has a shape of that name already (the carton's
    // own STL export is "carton", as its folded shape is).
    std::string title = FileTitle(m_pathEdit->text().toStdString());
    // A blank title, as from an empty path, is passed on unchanged; OnNameChanged then asks for a
    // name once the path is a file.
    if (_nameValidator && !IsBlank(title))
        title = _nameValidator->GetSuggestedShapeName(title);
    m_nameEdit->setText(QString::fromStdString(title));
}

void CDlgInsertSolid::OnNameChanged()
{
    const std::string name = m_nameEdit->text().toStdString();
    const std::string path = m_pathEdit->text().toStdString();
    // OK stays off with its reason in sight: a silent grey button reads as "OK does nothing".
    std::string reason;
    // The path is checked before the name, so one reason shows at a time, the first that applies.
    // An empty reason is what enables OK.
    if (!IsFile(path))
        reason = path.empty() ? TranslateJov3DText("Choose the file to import.")
                              : FormatJov3DText("There is no file %s.", path);
    else if (IsBlank(name))
        reason = TranslateJov3DText("Give the new solid a name.");
    else if (_nameValidator && !_nameValidator->IsValidShapeName(name))
        reason = FormatJov3DText("The design already has a shape named \"%s\".", name);
    m_reasonLabel->setText(QString::fromStdString(reason));
    m_reasonLabel->setVisible(!reason.empty());
    OkButton()->setEnabled(reason.empty());
}

// The label is the only store of the reason, so an empty result means OK is enabled.
std::string CDlgInsertSolid::DisabledReason() const { return m_reasonLabel->text().toStdString(); }

void CDlgInsertSolid::OnFileTypeChanged()
{
    // The browse button reads the type when it opens: entry 0 the asset filter, 1 the CAD one.
    const bool cad = m_typeCombo->currentIndex() == 1;
    for (QWidget* control : {static_cast<QWidget*>(m_deflexionLabel), static_cast<QWidget*>(m_deflexionEdit),
                             static_cast<QWidget*>(m_deflexionHelp)})
        control->setVisible(cad);
}

// Works from _filePath, not from the edit, so callers must update that field first. "Part.STEP"
// gives ".STEP", loses its dot, becomes "step" and counts as CAD; "Part." gives only "." and is
// turned away by the size test.
bool CDlgInsertSolid::IsCadFile() const
{
    std::string extension = std::filesystem::path(_filePath).extension().string();
    if (extension.size() < 2)
        return false;
    extension.erase(0, 1);
    // The character goes in as unsigned char because tolower is undefined for negative values,
    // which plain char can give for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "igs" || extension == "iges" || extension == "stp" || extension == "step";
}

std::string CDlgInsertSolid::ConverterPath()
{
    // Beside the program in the build tree, under libexec once installed.
    const std::filesystem::path relative = std::filesystem::path("SolidMesher") / "SolidMesher";
    if (const std::filesystem::path found = DataPaths::FindHelperProgram(relative); !found.empty())
        return found.string();
    JOV_LOG(nsCLog::ERROR, "CDlgInsertSolid::ConverterPath",
            "The helper program \"" + relative.string() + "\" was not found beside the program nor in ../libexec/jov");
    // A helper that was not found still yields a path, the one beside the program, so the result
    // is never empty.
    return (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / relative).string();
}

// to_chars ignores the locale, so the helper gets a decimal point even where the user's language
// writes a comma: 0.001 becomes "0.001000". It adds no terminating null, hence the end is taken
// from result.ptr.
std::string CDlgInsertSolid::FormatDeflexion(double deflexion)
{
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), deflexion, std::chars_format::fixed, 6);
    return std::string(text.data(), result.ptr);
}

bool CDlgInsertSolid::OnOK()
{
    // Parsed into a local copy, so a refused number leaves _deflexion unchanged.
    double deflexion = _deflexion;
    const bool cadShown = m_typeCombo->currentIndex() == 1;
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!TakeDouble(m_deflexionEdit, deflexion) || !(deflexion >= kMinDeflexion && deflexion <= kMaxDeflexion))
    {
        CJov3DMessages::Get().ShowMessage(TranslateJov3DText("Please enter a number between 0.0001 and 0.1."),
                                          CJov3DMessages::Buttons::Ok);
        // The edit is hidden while the asset type is shown, so it gets the focus only for CAD.
        if (cadShown)
            m_deflexionEdit->setFocus();
        return false;
    }
    _deflexion = deflexion;
    _filePath = m_pathEdit->text().toStdString();
    _solidName = m_nameEdit->text().toStdString();
    _referential = std::max(0, m_referentialCombo->currentData().toInt());
    // Saved before the conversion, so the next opening offers the user's CAD file and not the STL
    // made from it in a work folder.
    QSettings settings;
    settings.setValue(kPathKey, QString::fromStdString(_filePath));
    settings.setValue(kNameKey, QString::fromStdString(_solidName));
    if (!IsCadFile())
        return true;
    if (Convert())
        return true;
    // A failed or cancelled conversion ends the whole dialog as rejected, and the false result
    // keeps OnOK from counting as a success.
    reject();
    return false;
}

bool CDlgInsertSolid::Convert()
{
    // The STL goes into a fresh folder of our own: a file beside the user's CAD file is never
    // touched, and a failed run cannot leave an old STL to be imported.
    const std::string folder = FreshWorkFolder();
    if (folder.empty())
    {
        JOV_LOG(nsCLog::ERROR, kOkFunction, "No work folder for the conversion of " + _filePath);
        return false;
    }
    // The STL takes the CAD file's title, "/work/Part.step" becoming "Part.stl" in the new folder,
    // because the solid's name is derived from it below.
    const std::string stl = (std::filesystem::path(folder) / (FileTitle(_filePath) + ".stl")).string();
    CDlgConvertFile conversion(this);
    conversion._inputPath = _filePath;
    conversion._outputPath = stl;
    conversion._programPath = ConverterPath();
    conversion._arguments = {"-i", _filePath, "-o", stl, "-d", FormatDeflexion(_deflexion)};
    if (conversion.exec() != QDialog::Accepted)
        return false;
    // The name follows the STL's title, as the path edit sets it.
    m_pathEdit->setText(QString::fromStdString(stl));
    // setText has already run OnPathChanged through its signal, so m_nameEdit now holds the name
    // made from the STL's title and is read again, replacing what OnOK stored.
    _filePath = stl;
    _solidName = m_nameEdit->text().toStdString();
    return true;
}
