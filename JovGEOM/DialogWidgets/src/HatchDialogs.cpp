/*
 * Edits the table of named hatch types and the current hatch settings. CDlgNewHachure is the modal
 * dialog for one type; DlgHach is the modeless panel that lists the types, runs that dialog to add
 * or modify one, and saves the table after each change. Styles and line types are stored counting
 * from 1 while combo rows count from 0, so values shift by one whenever they pass between the two.
 * OpenHatchPanel must hand over the database, engine and callback before it creates the panel, and
 * Close undoes the mode flag that it sets.
 */
#include <DialogWidgets/HatchDialogs.h>

#include "AttributeCombos.h"
#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <Database/ModeFlags.h>
#include <DialogWidgets/AttributeCombos.h>
#include <Dialogs/HatchPanelRules.h>
#include <Services/ProgramProfile.h>
#include <Database/CSelect.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
constexpr float MaxAngle = 360.0f;
constexpr float MaxSpacing = 50.0f;
constexpr int32_t HatchKindCount = 4;

// These are text numbers that count up from the first, so the order matters: a label inserted in
// the middle would shift the texts of those after it. FirstKindLabel is 41811 and takes four
// numbers, which puts NameRefused at 41815.
enum Label : int32_t
{
    DefaultsLabel = 41798,
    ModifyLabel,
    DeleteLabel,
    NewLabel,
    LoadLabel,
    KindLabel,
    NamedLabel,
    AngleLabel,
    SpacingLabel,
    LineTypeLabel,
    NameLabel,
    PanelTitle,
    TypeDialogTitle,
    FirstKindLabel, // one per hatch kind
    NameRefused = FirstKindLabel + HatchKindCount,
    LoadFilter,
    LoadTitle = 41823,
};

void FillHatchKinds(QComboBox* combo)
{
    QSignalBlocker block(combo);
    combo->clear();
    for (int32_t i = 0; i < HatchKindCount; ++i)
        combo->addItem(NumberedText(FirstKindLabel + i));
}

// A row outside the list clears the selection. Callers rely on this for stored values: a stored 0
// arrives as row -1 and shows an empty combo.
void SelectRow(QComboBox* combo, int32_t row)
{
    QSignalBlocker block(combo);
    combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
}

} // namespace

// ----- one named type -----

CDlgNewHachure::CDlgNewHachure(QWidget* parent) : CModalDialog(parent)
{
    setWindowTitle(NumberedText(TypeDialogTitle));
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_name = AddNamedEdit(this, form, "3081", LanguageLibrary::GetText(NameLabel));
    m_name->setMaxLength(MaxHatchTypeNameLength);
    m_hatchTypes = Named(new QComboBox(this), "1083");
    form->addRow(NumberedText(KindLabel), m_hatchTypes);
    // Builds a text field with a spin box beside it. The link runs one way: stepping the spin box
    // overwrites the text with a whole number, while typed text does not move the spin box. OnOK
    // reads the text, so fractions are possible.
    auto spinRow = [&](const char* editId, const char* spinId, int32_t label, QLineEdit*& edit, QSpinBox*& spin) {
        edit = Named(new QLineEdit(this), editId);
        spin = Named(new QSpinBox(this), spinId);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(spin);
        form->addRow(NumberedText(label), row);
        QLineEdit* target = edit;
        connect(spin, &QSpinBox::valueChanged, this, [target](int value) { target->setText(QString::number(value)); });
    };
    spinRow("1084", "1081", SpacingLabel, m_spacing, m_spacingSpin);
    spinRow("1085", "1082", AngleLabel, m_angle, m_angleSpin);
    m_lineTypes = Named(new CComboListeStylo(this), "1006");
    form->addRow(NumberedText(LineTypeLabel), m_lineTypes);
    connect(m_name, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
}

void CDlgNewHachure::OnInitDialog()
{
    FillScreenPenList(*m_lineTypes);
    FillHatchKinds(m_hatchTypes);
    // The spin boxes hold whole numbers, so their signals are blocked to keep them from writing a
    // cut value into the text. An angle of 22.5 sets the spin box to 22 while the field shows
    // 22.5.
    QSignalBlocker blockAngle(m_angleSpin);
    QSignalBlocker blockSpacing(m_spacingSpin);
    m_angleSpin->setRange(0, static_cast<int>(MaxAngle));
    m_angleSpin->setValue(static_cast<int>(angle));
    m_spacingSpin->setRange(0, static_cast<int>(MaxSpacing));
    m_spacingSpin->setValue(static_cast<int>(spacing));
    m_name->setText(QString::fromStdString(name));
    ShowFloat(m_angle, angle);
    ShowFloat(m_spacing, spacing);
    SelectRow(m_hatchTypes, hatchTypeIndex);
    SelectRow(m_lineTypes, lineTypeIndex);
    // Called explicitly because setting an empty name on an empty field emits no textChanged, and
    // OK would stay enabled.
    UpdateOk();
}

void CDlgNewHachure::UpdateOk()
{
    if (QPushButton* ok = Buttons()->button(QDialogButtonBox::Ok))
        ok->setEnabled(!m_name->text().isEmpty());
}

// Closes only when the name and both numbers are accepted; otherwise the dialog stays open for
// correction. The name and the two rows are stored after the checks, so a refusal leaves them
// unchanged.
void CDlgNewHachure::OnOK()
{
    const std::string typed = m_name->text().toStdString();
    if (!IsValidHatchTypeName(typed))
    {
        // The ";" would split the stored entry on the next load.
        ShowMessageBox(LanguageLibrary::GetText(NameRefused));
        return;
    }
    if (!ReadFloat(m_spacing, spacing, 0.0f, MaxSpacing) || !ReadFloat(m_angle, angle, 0.0f, MaxAngle))
        return;
    name = typed;
    hatchTypeIndex = m_hatchTypes->currentIndex();
    lineTypeIndex = m_lineTypes->currentIndex();
    EndDialog(IDOK);
}

// Turns the stored values, which count from 1, into rows that count from 0. Style 3 becomes row 2,
// and Entered turns it back into 3. An empty selection, row -1, comes back as 0.
void CDlgNewHachure::Preset(const StructHatchType& type)
{
    name = type.name;
    hatchTypeIndex = type.style - 1;
    angle = type.angle;
    spacing = type.spacing;
    lineTypeIndex = type.lineType - 1;
}

StructHatchType CDlgNewHachure::Entered() const
{
    return {name, angle, spacing, hatchTypeIndex + 1, lineTypeIndex + 1};
}

// The caller's type is both the preset and the result, and it is overwritten only on OK.
bool AskHatchType(QWidget* parent, StructHatchType& type)
{
    CDlgNewHachure dialog(parent);
    dialog.Preset(type);
    if (dialog.DoModal() != IDOK)
        return false;
    type = dialog.Entered();
    return true;
}

// ----- the panel -----

DlgHach::~DlgHach()
{
    // The panel from HatchPanel is a static object, so this can run after the application object
    // has gone. Widgets must not be deleted then, so the window is left alone.
    if (m_window != nullptr && QCoreApplication::instance() != nullptr)
        delete m_window.data();
}

void DlgHach::Create(int32_t templateId, QWidget* parent, CWnd* view)
{
    (void)templateId; // the panel has one layout
    // Stored before the check for an open window, so reopening moves an open panel to the new
    // view.
    m_view = view;
    if (m_window != nullptr)
    {
        m_window->raise();
        return;
    }
    Build(parent);
    FillScreenPenList(*m_lineTypes);
    FillHatchKinds(m_hatchTypes);
    const HatchSettings& current = CurrentHatchSettings();
    // The fields must be filled before the list, because RefreshTypeList(-1) reads them to find
    // the matching type.
    ShowFields(current.angle, current.spacing, current.style, current.lineType);
    m_types = LoadHatchTypes("");
    RefreshTypeList(-1);
    m_live = true;
    SetFieldsEnabled(false);
    ShowPanel(m_window);
}

// Creates the widgets and connects them. The connections use m_window as context, so they end with
// the window even though the handlers belong to the longer-lived panel object.
void DlgHach::Build(QWidget* parent)
{
    m_window = new PanelWindow(parent, Qt::Tool, [this] { OnCancel(); });
    m_window->setWindowTitle(NumberedText(PanelTitle));
    auto* column = new QVBoxLayout(m_window);
    auto* form = new QFormLayout;
    column->addLayout(form);
    m_named = Named(new QComboBox(m_window), "1684");
    form->addRow(NumberedText(NamedLabel), m_named);
    m_hatchTypes = Named(new QComboBox(m_window), "1083");
    form->addRow(NumberedText(KindLabel), m_hatchTypes);
    m_angle = AddNamedEdit(m_window, form, "1085", LanguageLibrary::GetText(AngleLabel));
    m_spacing = AddNamedEdit(m_window, form, "1084", LanguageLibrary::GetText(SpacingLabel));
    m_lineTypes = Named(new CComboListeStylo(m_window), "1006");
    form->addRow(NumberedText(LineTypeLabel), m_lineTypes);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const struct
    {
        const char* id;
        int32_t label;
        void (DlgHach::*handler)();
    } actions[] = {{"1049", DefaultsLabel, &DlgHach::OnDefaults},
                   {"1677", NewLabel, &DlgHach::OnNewType},
                   {"1343", ModifyLabel, &DlgHach::OnModifyType},
                   {"1676", DeleteLabel, &DlgHach::OnDeleteType},
                   {"1663", LoadLabel, &DlgHach::OnLoadTypes}};
    for (const auto& action : actions)
    {
        auto* button = Named(new QPushButton(NumberedText(action.label), m_window), action.id);
        // Keeps Enter in a field from pressing one of these buttons in place of OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, m_window,
                         [this, handler = action.handler] { (this->*handler)(); });
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_window);
    box->button(QDialogButtonBox::Ok)->setObjectName("1");
    box->button(QDialogButtonBox::Cancel)->setObjectName("2");
    column->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, m_window, [this] { OnOK(); });
    QObject::connect(box, &QDialogButtonBox::rejected, m_window, [this] { OnCancel(); });

    // activated comes from the user only, so rows selected by code neither reload the fields nor
    // write to the settings.
    QObject::connect(m_named, &QComboBox::activated, m_window, [this] { OnTypeSelected(); });
    QObject::connect(m_hatchTypes, &QComboBox::activated, m_window,
                     [](int row) { CurrentHatchSettings().style = row + 1; });
    QObject::connect(m_lineTypes, &QComboBox::activated, m_window,
                     [](int row) { CurrentHatchSettings().lineType = row + 1; });
    // Typed numbers go straight into the current settings while m_live is set. The local starts
    // from the current value, and a refused entry leaves the setting as it was.
    QObject::connect(m_spacing, &QLineEdit::textEdited, m_window, [this] {
        float spacing = CurrentHatchSettings().spacing;
        if (m_live && ReadFloat(m_spacing, spacing, 0.0f, MaxSpacing))
            CurrentHatchSettings().spacing = spacing;
    });
    QObject::connect(m_angle, &QLineEdit::textEdited, m_window, [this] {
        float angle = CurrentHatchSettings().angle;
        if (m_live && ReadFloat(m_angle, angle, 0.0f, MaxAngle))
            CurrentHatchSettings().angle = angle;
    });
}

// Changes the widgets only; callers that want the current settings changed must do that
// themselves.
void DlgHach::ShowFields(float angle, float spacing, int32_t hatchType, int32_t lineType)
{
    ShowFloat(m_angle, angle);
    ShowFloat(m_spacing, spacing);
    SelectRow(m_hatchTypes, hatchType - 1);
    SelectRow(m_lineTypes, lineType - 1);
}

void DlgHach::SetFieldsEnabled(bool enabled)
{
    for (QWidget* field : {static_cast<QWidget*>(m_hatchTypes), static_cast<QWidget*>(m_spacing),
                           static_cast<QWidget*>(m_angle), static_cast<QWidget*>(m_lineTypes)})
        field->setEnabled(enabled);
}

// Rebuilds the list from m_types, keeping row i equal to entry i, which the other methods rely on.
// A select of 0 or more names the row, with row 0 in place of one past the end; a negative value
// looks for the type that the fields show.
void DlgHach::RefreshTypeList(int32_t select)
{
    QSignalBlocker block(m_named);
    m_named->clear();
    for (const StructHatchType& type : m_types)
        m_named->addItem(QString::fromStdString(type.name));
    if (select >= 0)
    {
        m_named->setCurrentIndex(select < m_named->count() ? select : 0);
        return;
    }
    // The named type that the fields show, the first when none does.
    float angle = 0.0f;
    float spacing = 0.0f;
    ReadFloat(m_angle, angle);
    ReadFloat(m_spacing, spacing);
    // The style is not part of this match, so types that differ only in style are not told apart.
    m_named->setCurrentIndex(MatchingHatchType(m_types, angle, spacing, m_lineTypes->currentIndex() + 1));
}

void DlgHach::ShowSelectedType()
{
    const int32_t row = m_named->currentIndex();
    if (row < 0 || row >= static_cast<int32_t>(m_types.size()))
        return;
    const StructHatchType& type = m_types[static_cast<size_t>(row)];
    ShowFields(type.angle, type.spacing, type.style, type.lineType);
    // Of the type's values only the line type goes into the current settings here. Angle, spacing
    // and style wait in the fields until OnOK reads them, and OnOK does not read the line type.
    CurrentHatchSettings().lineType = type.lineType;
}

void DlgHach::OnTypeSelected()
{
    // Cleared so that the text handlers stop writing typed numbers to the settings; the fields now
    // show a stored type.
    m_live = false;
    ShowSelectedType();
    SetFieldsEnabled(false);
}

// Writes the settings at once, without waiting for OK, so Cancel does not bring the former values
// back. The fields are refreshed too, since OnOK reads them and would otherwise restore the old
// numbers.
void DlgHach::OnDefaults()
{
    HatchSettings& current = CurrentHatchSettings();
    current.style = 1;
    current.angle = 45.0f;
    current.spacing = 5.0f;
    current.lineType = 8;
    ShowFields(current.angle, current.spacing, current.style, current.lineType);
}

// A set m_typeDialog replaces the modal run and decides by its result whether the entry is
// accepted.
bool DlgHach::RunTypeDialog(CDlgNewHachure& dialog)
{
    if (m_typeDialog)
        return m_typeDialog(dialog);
    return dialog.DoModal() == IDOK;
}

void DlgHach::OnNewType()
{
    CDlgNewHachure dialog(nullptr);
    if (!RunTypeDialog(dialog))
        return;
    m_types.push_back(dialog.Entered());
    SaveHatchTypes(m_types, "");
    // The new type is last in the table: with three types before, it is selected at row 3.
    RefreshTypeList(static_cast<int32_t>(m_types.size()) - 1);
    OnTypeSelected();
}

void DlgHach::OnDeleteType()
{
    // The table is saved only when an entry was really removed. The list then returns to its first
    // row; if it is now empty, ShowSelectedType returns early and the fields keep their values.
    if (RemoveHatchType(m_types, m_named->currentIndex()))
        SaveHatchTypes(m_types, "");
    RefreshTypeList(0);
    OnTypeSelected();
}

// Replaces the selected type and then updates the hatches in the drawing that used it. The table
// is saved first, so the change to the type is kept even with no database to update.
void DlgHach::OnModifyType()
{
    const int32_t row = m_named->currentIndex();
    if (row < 0 || row >= static_cast<int32_t>(m_types.size()))
        return;
    StructHatchType& entry = m_types[static_cast<size_t>(row)];
    // A copy, because entry is a reference into the table and is overwritten below, while
    // UpdateHatchesOfType needs both the old and the new values.
    const StructHatchType old = entry;
    CDlgNewHachure dialog(m_window);
    dialog.Preset(old);
    if (!RunTypeDialog(dialog))
        return;
    entry = dialog.Entered();
    const StructHatchType now = entry;
    SaveHatchTypes(m_types, "");
    RefreshTypeList(row);
    OnTypeSelected();
    if (m_database == nullptr)
        return;
    // Stays empty without a view or an engine; the hatches are then updated with no draw function.
    std::function<void(CBdd&, int32_t)> draw;
    if (m_view != nullptr && m_engine != nullptr)
        draw = [this](CBdd& hatch, int32_t mode) { DrawOnView(m_view, &hatch, m_engine, mode); };
    // The callback runs only when at least one hatch was changed.
    if (UpdateHatchesOfType(*m_database, old, now, draw) > 0 && m_drawingChanged)
        m_drawingChanged();
}

void DlgHach::OnLoadTypes()
{
    std::string path;
    // A set m_chooseFile takes the place of the file dialog. Either way an empty path means that
    // nothing was chosen, and the table stays as it is.
    if (m_chooseFile)
        path = m_chooseFile(m_window);
    else
    {
        const std::string folder =
            GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
        path = QFileDialog::getOpenFileName(m_window, NumberedText(LoadTitle), QString::fromStdString(folder),
                                            NumberedText(LoadFilter))
                   .toStdString();
    }
    if (path.empty())
        return;
    // The loaded table replaces the present one as a whole; the two are not merged.
    m_types = LoadHatchTypes(path);
    RefreshTypeList(0);
    SaveHatchTypes(m_types, "");
}

// Shared by OK and Cancel. Afterwards the widgets must not be used, so OnOK reads all fields
// before it calls this.
void DlgHach::Close()
{
    m_live = false;
    ClearModeFlag(ModeFlag);
    DestroyPanel(m_window);
}

// Both numbers are read into locals first, so a refused angle does not leave a new spacing in the
// settings. On refusal the panel stays open.
void DlgHach::OnOK()
{
    HatchSettings& current = CurrentHatchSettings();
    float spacing = current.spacing;
    float angle = current.angle;
    if (!ReadFloat(m_spacing, spacing, 0.0f, MaxSpacing) || !ReadFloat(m_angle, angle, 0.0f, MaxAngle))
        return;
    current.spacing = spacing;
    current.angle = angle;
    current.style = m_hatchTypes->currentIndex() + 1;
    Close();
    m_database = nullptr;
}

void DlgHach::OnCancel() { Close(); }

DlgHach& HatchPanel()
{
    static DlgHach panel;
    return panel;
}

// There is one panel for the whole program. If it is already open, Create only stores the view and
// raises the window, but the setters before it have already given it the new database, engine and
// callback.
void OpenHatchPanel(CWnd* view, CEG* engine, CSuperBase* database, std::function<void()> changed)
{
    DlgHach& panel = HatchPanel();
    panel.SetDatabase(database);
    panel.SetGraphicEngine(engine);
    panel.SetDrawingChanged(std::move(changed));
    panel.Create(DlgHach::TemplateId, ViewWidget(view), view);
    SetModeFlag(DlgHach::ModeFlag);
}
