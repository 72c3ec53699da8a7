/*
 * Builds the pages of the preferences sheet and moves their values between the controls and
 * QSettings. A page makes its controls in the constructor, fills them in OnInitDialog and stores
 * them in OnApply, which ends by calling the base class. The key and the meaning of a value must
 * agree between these two methods. Small helpers give the controls their numeric ids and wrap
 * reading and writing; decimals pass through DecimalField, and the material pages leave storage to
 * the default material functions. AddPages decides which pages the sheet gets and in what order.
 */
#include <Jov3DWidgets/PreferencePages.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ColorButton.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/MaterialCtrl.h>

#include <Jov3D/DefaultMaterial.h>
#include <Jov3D/NumberText.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace
{
// The sizes on offer are 256 shifted left by 0 to 3: 256, 512, 1024 and 2048.
constexpr int kTextureSizes = 4;
constexpr int kFirstTextureSize = 256;
constexpr ColourPicker::ColourRef kDefaultBackground = 11489065;  // 0xAF4F29
constexpr ColourPicker::ColourRef kDefaultLowerCorner = 15589587; // 0xEDE0D3

int IntSetting(const char* key, int fallback)
{
    // A missing key yields the fallback by itself; ok catches a stored text that is no whole
    // number.
    bool ok = false;
    const int value = QSettings().value(QLatin1String(key), fallback).toInt(&ok);
    return ok ? value : fallback;
}

// A QSettings built without arguments takes its place from the organisation and application names,
// which must be set before the first use.
void SetSetting(const char* key, const QVariant& value) { QSettings().setValue(QLatin1String(key), value); }

// The fallback stands in for a missing key only; a stored empty text comes back empty.
QString StringSetting(const char* key, const char* fallback)
{
    return QSettings().value(QLatin1String(key), QString::fromLatin1(fallback)).toString();
}

// Reads what SetColourSetting wrote, a whole number passed as qlonglong; the two must keep the
// same form.
ColourPicker::ColourRef ColourSetting(const char* key, ColourPicker::ColourRef fallback)
{
    bool ok = false;
    const qlonglong value = QSettings().value(QLatin1String(key), static_cast<qlonglong>(fallback)).toLongLong(&ok);
    return ok ? static_cast<ColourPicker::ColourRef>(value) : fallback;
}

void SetColourSetting(const char* key, ColourPicker::ColourRef colour)
{
    SetSetting(key, static_cast<qlonglong>(colour));
}

// A number leading text, as "%lf" reads it; value unchanged when none leads.
bool ReadDecimal(const QString& text, double& value)
{
    const std::string narrow = text.toStdString();
    return NumberText::ScanNumber(narrow.data(), narrow.data() + narrow.size(), value) != nullptr;
}

// A decimal value of the settings and its edit. The text is written so that it reads back as
// the same number: one decimal would turn a tolerance of 0.04 into 0.
struct DecimalField
{
    // Pages build a field by position, as a temporary for one Read or Write, so the order of these
    // members matters.
    const char* key;
    // Used by Read alone, which is why the pages pass an empty text for a Write.
    const char* defaultText;
    double* member;
    QLineEdit* edit;

    void Read() const
    {
        // If the stored text has no leading number, the member keeps its earlier value, and that
        // is what the edit shows.
        ReadDecimal(StringSetting(key, defaultText), *member);
        edit->setText(NumberText::RoundTrip(*member));
    }
    void Write() const
    {
        // An edit without a leading number stores the member's earlier value again; "12 mm" is
        // stored as 12.
        ReadDecimal(edit->text(), *member);
        SetSetting(key, NumberText::RoundTrip(*member));
    }
};

QLineEdit* MakeEdit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    ControlNotify::SetControlId(edit, id);
    return edit;
}

CColorButton* MakeColourButton(int id, CPropertyPage* page)
{
    auto* button = new CColorButton(page);
    ControlNotify::SetControlId(button, id);
    // The page is the context of the connection as well, so the lambda cannot run once the page is
    // gone. Only a finished choice marks the page, not the colours passed over on the way.
    QObject::connect(button, &CColorButton::ColourMessage, page, [page](int message, ColourPicker::ColourRef, int) {
        if (message == ColourPicker::kSelEndOk)
            page->SetModified();
    });
    return button;
}

QComboBox* MakeList(int id, const QStringList& entries, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    ControlNotify::SetControlId(list, id);
    list->addItems(entries);
    return list;
}

QRadioButton* AddRadio(QButtonGroup* group, int id, const QString& text, int value, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    ControlNotify::SetControlId(radio, id);
    // The value becomes the button's id in the group, the number the page stores as its mode.
    group->addButton(radio, value);
    return radio;
}

QLabel* MakeLabel(int id, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (id != 0)
        ControlNotify::SetControlId(label, id);
    return label;
}
} // namespace

namespace PreferencePages
{
// Adds the pages in the order of these calls; the six material pages share one class and differ in
// the table's id, caption and prefix.
void AddPages(TreePropSheet::CTreePropSheet& sheet)
{
    sheet.AddPage(new CPPageBackground);
    sheet.AddPage(new CPPageTopologyContruction);
    sheet.AddPage(new CPPageFoldableProperties);
    struct MaterialPage
    {
        int dialog;
        const char* caption;
        const char* prefix;
    };
    for (const MaterialPage& page : std::array<MaterialPage, 6>{{
             {194, "Default materials::Foldable::Exterior", "FoldableExt"},
             {195, "Default materials::Foldable::Interior", "FoldableInt"},
             {196, "Default materials::Foldable::Edge", "FoldableEdges"},
             {193, "Default materials::Revolution", "Revolution"},
             {197, "Default materials::Extrusion", "Extrusion"},
             {198, "Default materials::Tessellated", "Tessellated"},
         }})
        sheet.AddPage(new CPPageMaterialDefault(page.dialog, Jov3DTr(page.caption), page.prefix));
    sheet.AddPage(new CPPageMaterialDefaultTexture);
    sheet.AddPage(new CPPageDimensions);
    sheet.AddPage(new CPPageDisplay);
    sheet.AddPage(new CPPage2DDrawingPicking);
    sheet.AddPage(new CPPageDXFImport);
    sheet.AddPage(new CPPageExportPathes);
}

// Finds the first size on offer that is not below the stored one: 512 gives index 1, 600 gives 2
// for 1024, and 100 gives 0.
int TextureSizeIndex(int storedSize)
{
    int index = 0;
    // Stops at the last index whatever the size, so a size above 2048 is told apart only by the
    // test below, which sends it to 0.
    while (index < kTextureSizes - 1 && (kFirstTextureSize << index) < storedSize)
        ++index;
    return (kFirstTextureSize << index) < storedSize ? 0 : index;
}

int TextureSizeOfIndex(int index)
{
    // A list without a selection has index -1 and falls back to 512, as does an index past the
    // end.
    return index < 0 || index >= kTextureSizes ? 2 * kFirstTextureSize : kFirstTextureSize << index;
}
} // namespace PreferencePages

// The filter picks the kind of dialog: an empty one asks for a directory, otherwise for a file
// matching it.
CBrowseEdit::CBrowseEdit(int id, QString filter, QString defaultSuffix, QWidget* parent) : QWidget(parent)
{
    m_edit = MakeEdit(id, this);
    auto* browse = new QToolButton(this);
    browse->setText("...");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(browse);
    // Filter and suffix are captured by value, since the arguments are gone when the button is
    // clicked.
    connect(browse, &QToolButton::clicked, this, [this, filter, defaultSuffix] {
        QString chosen;
        if (filter.isEmpty())
            chosen = QFileDialog::getExistingDirectory(this, QString(), m_edit->text());
        else
        {
            QFileDialog dialog(this, QString(), m_edit->text(), filter);
            dialog.setDefaultSuffix(defaultSuffix);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                chosen = dialog.selectedFiles().front();
        }
        // A cancelled dialog leaves chosen empty, and the text stays.
        if (!chosen.isEmpty())
            m_edit->setText(chosen);
    });
}

QString CBrowseEdit::Text() const { return m_edit->text(); }

void CBrowseEdit::SetText(const QString& text) { m_edit->setText(text); }

// Background.

std::function<void()>& CPPageBackground::BackgroundChanged()
{
    // One callback shared by the whole program, made at the first call; it is returned by
    // reference so that other code can assign it.
    static std::function<void()> changed;
    return changed;
}

CPPageBackground::CPPageBackground(QWidget* parent) : CPropertyPage(192, Jov3DTr("Background"), parent)
{
    auto* layout = new QFormLayout(this);
    // Mode 0 is the united colour, 1 the gradient and 2 the texture; these numbers are also what
    // is stored.
    m_modes = new QButtonGroup(this);
    layout->addRow(AddRadio(m_modes, 1478, Jov3DTr("Use a united color"), 0, this));
    m_united = MakeColourButton(1433, this);
    layout->addRow(Jov3DTr("United color"), m_united);
    layout->addRow(AddRadio(m_modes, 1479, Jov3DTr("Use gradient"), 1, this));
    // The order upper left, upper right, lower left, lower right fixes the index into m_corners,
    // and both tables of keys below follow it.
    const std::array<std::pair<int, const char*>, 4> corners = {
        {{1221, "Upper-Left"}, {1196, "Upper-Right"}, {1229, "Lower-Left"}, {1230, "Lower-Right"}}};
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        m_corners[i] = MakeColourButton(corners[i].first, this);
        layout->addRow(Jov3DTr(corners[i].second), m_corners[i]);
    }
    layout->addRow(AddRadio(m_modes, 1480, Jov3DTr("Use a texture"), 2, this));
    m_texture =
        new CBrowseEdit(1089, "Image file (*.bmp *.gif *.tif *.tiff *.jpg *.jpeg *.png);;All Files (*)", "bmp", this);
    layout->addRow(m_texture);
    // idClicked answers the user's clicks and not setChecked, so OnInitDialog has to apply the
    // rule itself.
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) {
        m_mode = mode;
        ApplyModeRule();
    });
    connect(m_texture->Edit(), &QLineEdit::textEdited, this, [this] { SetModified(); });
}

bool CPPageBackground::OnInitDialog()
{
    m_united->SetColour(ColourSetting("Settings/BackgroundUnited", kDefaultBackground));
    const std::array<std::pair<const char*, ColourPicker::ColourRef>, 4> corners = {
        {{"Settings/BackgroundUpperLeft", kDefaultBackground},
         {"Settings/BackgroundUpperRight", kDefaultBackground},
         {"Settings/BackgroundLowerLeft", kDefaultLowerCorner},
         {"Settings/BackgroundLowerRight", kDefaultLowerCorner}}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        m_corners[i]->SetColour(ColourSetting(corners[i].first, corners[i].second));
    m_texture->SetText(StringSetting("Settings/BackgroundTexture", ""));
    m_mode = IntSetting("Settings/BackgroundMode", 1);
    // A stored mode with no button of its own, such as 7, gives null here, and no choice is
    // checked.
    if (QAbstractButton* button = m_modes->button(m_mode))
        button->setChecked(true);
    ApplyModeRule();
    return true;
}

// Enables just the controls of the current mode, so m_mode must be set before the call.
void CPPageBackground::ApplyModeRule()
{
    m_united->setEnabled(m_mode == 0);
    for (CColorButton* corner : m_corners)
        corner->setEnabled(m_mode == 1);
    m_texture->setEnabled(m_mode == 2);
    SetModified();
}

bool CPPageBackground::OnApply()
{
    SetColourSetting("Settings/BackgroundUnited", m_united->GetColour());
    const std::array<const char*, 4> corners = {"Settings/BackgroundUpperLeft", "Settings/BackgroundUpperRight",
                                                "Settings/BackgroundLowerLeft", "Settings/BackgroundLowerRight"};
    for (std::size_t i = 0; i < corners.size(); ++i)
        SetColourSetting(corners[i], m_corners[i]->GetColour());
    SetSetting("Settings/BackgroundTexture", m_texture->Text());
    SetSetting("Settings/BackgroundMode", m_mode);
    // Runs after the settings are written, so the callback can read the new values. An empty
    // std::function would throw when called, hence the test.
    if (BackgroundChanged())
        BackgroundChanged()();
    return CPropertyPage::OnApply();
}

// Topology building and foldable properties.

CPPageTopologyContruction::CPPageTopologyContruction(QWidget* parent)
    : CPropertyPage(298, Jov3DTr("Foldable::Topology building"), parent)
{
    auto* layout = new QFormLayout(this);
    m_distanceEdit = MakeEdit(1039, this);
    m_angleEdit = MakeEdit(1042, this);
    layout->addRow(Jov3DTr("Tolerance distance"), m_distanceEdit);
    layout->addRow(Jov3DTr("Tolerance angle"), m_angleEdit);
}

bool CPPageTopologyContruction::OnInitDialog()
{
    // The member receives the number and the edit its text; the default text is parsed the same
    // way as a stored one.
    DecimalField{"Settings/TolDistance", "0.300000", &m_tolDistance, m_distanceEdit}.Read();
    DecimalField{"Settings/TolAngle", "0.500000", &m_tolAngle, m_angleEdit}.Read();
    return true;
}

bool CPPageTopologyContruction::OnApply()
{
    DecimalField{"Settings/TolDistance", "", &m_tolDistance, m_distanceEdit}.Write();
    DecimalField{"Settings/TolAngle", "", &m_tolAngle, m_angleEdit}.Write();
    return CPropertyPage::OnApply();
}

CPPageFoldableProperties::CPPageFoldableProperties(QWidget* parent)
    : CPropertyPage(269, Jov3DTr("Foldable::Default properties"), parent)
{
    auto* layout = new QFormLayout(this);
    m_thicknessEdit = MakeEdit(1043, this);
    m_positionEdit = MakeEdit(1052, this);
    m_angleEdit = MakeEdit(1382, this);
    // The index is what gets stored, 0 for none, 1 for X and 2 for Y, so new entries belong at the
    // end.
    m_fluteDir = MakeList(1218, {Jov3DTr("None"), "X", "Y"}, this);
    layout->addRow(Jov3DTr("Thickness"), m_thicknessEdit);
    layout->addRow(Jov3DTr("Fold position"), m_positionEdit);
    layout->addRow(Jov3DTr("Default fold angle"), m_angleEdit);
    layout->addRow(Jov3DTr("Flute direction"), m_fluteDir);
}

bool CPPageFoldableProperties::OnInitDialog()
{
    DecimalField{"Settings/Thickness", "1.0", &m_thickness, m_thicknessEdit}.Read();
    DecimalField{"Settings/FoldPosition", "0.500000", &m_foldPosition, m_positionEdit}.Read();
    DecimalField{"Settings/DefaultFoldAngle", "90.000000", &m_foldAngle, m_angleEdit}.Read();
    m_fluteDir->setCurrentIndex(IntSetting("Settings/DefaultFluteDir", 0));
    return true;
}

bool CPPageFoldableProperties::OnApply()
{
    DecimalField{"Settings/Thickness", "", &m_thickness, m_thicknessEdit}.Write();
    DecimalField{"Settings/FoldPosition", "", &m_foldPosition, m_positionEdit}.Write();
    DecimalField{"Settings/DefaultFoldAngle", "", &m_foldAngle, m_angleEdit}.Write();
    SetSetting("Settings/DefaultFluteDir", m_fluteDir->currentIndex());
    return CPropertyPage::OnApply();
}

// Default materials.

CPPageMaterialDefault::CPPageMaterialDefault(int dialogId, QString caption, std::string prefix, QWidget* parent)
    : CPropertyPage(dialogId, std::move(caption), parent), m_prefix(std::move(prefix))
{
    auto* layout = new QVBoxLayout(this);
    m_material = new CMaterialCtrl(this);
    ControlNotify::SetControlId(m_material, 1404);
    layout->addWidget(m_material);
    // Command carries a notification code, and just the edit change marks the page as modified.
    connect(m_material, &CMaterialCtrl::Command, this, [this](int notification, int) {
        if (notification == ControlNotify::kEditChange)
            SetModified();
    });
}

bool CPPageMaterialDefault::OnInitDialog()
{
    JovEntities::JovMaterial material;
    LoadDefaultMaterial(m_prefix, material);
    m_material->SetMaterial(material);
    return true;
}

bool CPPageMaterialDefault::OnApply()
{
    // Saves the material rebuilt from the controls, in whole slider steps: a specular value of
    // 0.256, shown as brightness 25, is saved as 0.25.
    SaveDefaultMaterial(m_prefix, m_material->GetMaterial());
    return CPropertyPage::OnApply();
}

CPPageMaterialDefaultTexture::CPPageMaterialDefaultTexture(QWidget* parent)
    : CPropertyPage(226, Jov3DTr("Default materials::Foldable::Texture"), parent)
{
    auto* layout = new QFormLayout(this);
    m_background = MakeColourButton(1314, this);
    m_size = MakeList(1316, {}, this);
    // Empty filter and suffix make this a directory chooser.
    m_library = new CBrowseEdit(1321, QString(), QString(), this);
    layout->addRow(Jov3DTr("Background"), m_background);
    layout->addRow(Jov3DTr("Texture size"), m_size);
    layout->addRow(Jov3DTr("Texture library"), m_library);
}

bool CPPageMaterialDefaultTexture::OnInitDialog()
{
    m_background->SetColour(ColourSetting("Texture/BackgroundColor", 0xFFFFFF));
    // Clearing first keeps the sizes from doubling if the page is initialised again.
    m_size->clear();
    for (int i = 0; i < kTextureSizes; ++i)
        m_size->addItem(QString::number(PreferencePages::TextureSizeOfIndex(i)));
    // Follows the filling, since the index refers to the entries: the default 512 selects entry 1.
    m_size->setCurrentIndex(PreferencePages::TextureSizeIndex(IntSetting("TextureOpenGL/Size", 512)));
    m_library->SetText(StringSetting("Settings/TextureLibraryPath", "C:\\Jovalen\\Vez10_3D\\Textures\\"));
    return true;
}

bool CPPageMaterialDefaultTexture::OnApply()
{
    SetColourSetting("Texture/BackgroundColor", m_background->GetColour());
    // Stores the size itself and not its index, so the list may grow without changing the meaning
    // of old settings.
    SetSetting("TextureOpenGL/Size", PreferencePages::TextureSizeOfIndex(m_size->currentIndex()));
    SetSetting("Settings/TextureLibraryPath", m_library->Text());
    return CPropertyPage::OnApply();
}

// Dimensions, display, picking.

CPPageDimensions::CPPageDimensions(QWidget* parent) : CPropertyPage(345, Jov3DTr("Dimensions"), parent)
{
    auto* layout = new QFormLayout(this);
    m_colour = MakeColourButton(1432, this);
    layout->addRow(Jov3DTr("Color"), m_colour);
}

bool CPPageDimensions::OnInitDialog()
{
    m_colour->SetColour(ColourSetting("Settings/ColorDimension", 255));
    return true;
}

bool CPPageDimensions::OnApply()
{
    SetColourSetting("Settings/ColorDimension", m_colour->GetColour());
    return CPropertyPage::OnApply();
}

CPPageDisplay::CPPageDisplay(QWidget* parent) : CPropertyPage(199, Jov3DTr("3D display"), parent)
{
    auto* layout = new QVBoxLayout(this);
    m_hardware = new QCheckBox(Jov3DTr("Allow hardware accelerated rendering"), this);
    ControlNotify::SetControlId(m_hardware, 1245);
    m_multisampling = new QCheckBox(Jov3DTr("Enable antialiasing"), this);
    ControlNotify::SetControlId(m_multisampling, 1014);
    layout->addWidget(m_multisampling);
    layout->addWidget(m_hardware);
    auto* note = new QLabel(Jov3DTr("Some settings may not be available with your hardware. Close and reopen the views "
                                    "for changes to take effect."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // Antialiasing is offered only together with hardware rendering; clicked covers the user's
    // action, and OnInitDialog sets the same state itself.
    connect(m_hardware, &QCheckBox::clicked, this, [this] {
        m_multisampling->setEnabled(m_hardware->isChecked());
        SetModified();
    });
    connect(m_multisampling, &QCheckBox::clicked, this, [this] { SetModified(); });
}

bool CPPageDisplay::OnInitDialog()
{
    // Stored as 0 or 1, and any other number counts as on.
    m_multisampling->setChecked(IntSetting("3DDisplay/EnableMultisampling", 0) != 0);
    m_hardware->setChecked(IntSetting("3DDisplay/AllowHardwareAcceleratedRendering", 1) != 0);
    m_multisampling->setEnabled(m_hardware->isChecked());
    return true;
}

bool CPPageDisplay::OnApply()
{
    // Stored even while the box is disabled, so the choice is still there when hardware rendering
    // is switched on again.
    SetSetting("3DDisplay/EnableMultisampling", m_multisampling->isChecked() ? 1 : 0);
    SetSetting("3DDisplay/AllowHardwareAcceleratedRendering", m_hardware->isChecked() ? 1 : 0);
    return CPropertyPage::OnApply();
}

CPPage2DDrawingPicking::CPPage2DDrawingPicking(QWidget* parent) : CPropertyPage(283, Jov3DTr("2D::Picking"), parent)
{
    auto* layout = new QFormLayout(this);
    // The spin box is the edit and its spin control in one.
    m_width = new QSpinBox(this);
    ControlNotify::SetControlId(m_width, 1252);
    // The box holds later values within these bounds: a stored 35 shows as 20, and OnApply then
    // stores 20.
    m_width->setRange(1, 20);
    layout->addRow(Jov3DTr("Picking width (pixels)"), m_width);
}

bool CPPage2DDrawingPicking::OnInitDialog()
{
    m_width->setValue(IntSetting("Settings2D/PickingWidthInPixels", 10));
    return true;
}

bool CPPage2DDrawingPicking::OnApply()
{
    SetSetting("Settings2D/PickingWidthInPixels", m_width->value());
    return CPropertyPage::OnApply();
}

// DXF import and export paths.

CPPageDXFImport::CPPageDXFImport(QWidget* parent) : CPropertyPage(271, Jov3DTr("2D::DXF import"), parent)
{
    auto* layout = new QFormLayout(this);
    // Mode 0 goes by layer and mode 1 by colour. The ids given to the edits, list and labels below
    // are repeated in ApplyModeRule, so a new control has to be entered there too.
    m_modes = new QButtonGroup(this);
    layout->addRow(AddRadio(m_modes, 1363, Jov3DTr("Use the layer attribute"), 0, this));
    m_layersCut = MakeEdit(1380, this);
    m_layersCrease = MakeEdit(1388, this);
    // The index is stored: 0 ignores the other layers, 1 reads them as cut lines, 2 as crease
    // lines.
    m_defaultInterp = MakeList(
        1218, {Jov3DTr("Ignored"), Jov3DTr("Interpreted as cut lines"), Jov3DTr("Interpreted as crease lines")}, this);
    layout->addRow(MakeLabel(1389, Jov3DTr("Layer names for cut lines"), this), m_layersCut);
    layout->addRow(MakeLabel(1390, Jov3DTr("Layer names for crease lines"), this), m_layersCrease);
    layout->addRow(MakeLabel(1391, Jov3DTr("All other layers"), this), m_defaultInterp);
    layout->addRow(AddRadio(m_modes, 1364, Jov3DTr("Use the colour attribute"), 1, this));
    m_colorCut = MakeEdit(1373, this);
    m_colorCrease = MakeEdit(1358, this);
    layout->addRow(MakeLabel(1374, Jov3DTr("Color integers for cut lines"), this), m_colorCut);
    layout->addRow(MakeLabel(1040, Jov3DTr("Color integers for crease lines"), this), m_colorCrease);
    layout->addRow(MakeLabel(0, Jov3DTr("(* Use semi-column separators)"), this));
    connect(m_modes, &QButtonGroup::idClicked, this, [this] { ApplyModeRule(); });
}

bool CPPageDXFImport::OnInitDialog()
{
    // A stored mode other than 0 or 1 checks no button, which ApplyModeRule and OnApply both take
    // as the layer mode.
    if (QAbstractButton* button = m_modes->button(IntSetting("DxfImport/Mode", 0)))
        button->setChecked(true);
    m_colorCut->setText(StringSetting("DxfImport/ColorCut", "1;"));
    m_colorCrease->setText(StringSetting("DxfImport/ColorCrease", "2;"));
    m_layersCut->setText(StringSetting("DxfImport/LayersCut", ""));
    m_layersCrease->setText(StringSetting("DxfImport/LayersCrease", "20;"));
    m_defaultInterp->setCurrentIndex(IntSetting("DxfImport/LayerDefaultInterp", 1));
    ApplyModeRule();
    return true;
}

void CPPageDXFImport::ApplyModeRule()
{
    // checkedId is -1 with nothing checked; the comparison with 1 lets that count as layer mode.
    const bool byLayer = m_modes->checkedId() != 1;
    // The search goes by object name, the id as decimal text, and stays inside this page, so the
    // list 1218 of the foldable page is not touched. Labels are greyed with their fields.
    for (const int id : {1380, 1388, 1389, 1390, 1391, 1218})
        if (QWidget* control = findChild<QWidget*>(QString::number(id)))
            control->setEnabled(byLayer);
    for (const int id : {1373, 1358, 1374, 1040})
        if (QWidget* control = findChild<QWidget*>(QString::number(id)))
            control->setEnabled(!byLayer);
}

bool CPPageDXFImport::OnApply()
{
    SetSetting("DxfImport/Mode", m_modes->checkedId() == 1 ? 1 : 0);
    // The texts of both modes are stored whichever is active, exactly as typed, so switching back
    // loses nothing.
    SetSetting("DxfImport/ColorCut", m_colorCut->text());
    SetSetting("DxfImport/ColorCrease", m_colorCrease->text());
    SetSetting("DxfImport/LayersCut", m_layersCut->text());
    SetSetting("DxfImport/LayersCrease", m_layersCrease->text());
    SetSetting("DxfImport/LayerDefaultInterp", m_defaultInterp->currentIndex());
    return CPropertyPage::OnApply();
}

CPPageExportPathes::CPPageExportPathes(QWidget* parent) : CPropertyPage(363, Jov3DTr("2D::Export pathes"), parent)
{
    auto* layout = new QFormLayout(this);
    m_program = new CBrowseEdit(1513, "Executable (*.exe);;All files (*)", "exe", this);
    layout->addRow(Jov3DTr("JovGEOM path"), m_program);
}

bool CPPageExportPathes::OnInitDialog()
{
    m_program->SetText(StringSetting("Settings/PathJovGEOM", "C:\\Jovalen\\Vez10_2D\\JovGEOM.exe"));
    return true;
}

bool CPPageExportPathes::OnApply()
{
    // Stored as typed, without a look at whether the file exists.
    SetSetting("Settings/PathJovGEOM", m_program->Text());
    return CPropertyPage::OnApply();
}
