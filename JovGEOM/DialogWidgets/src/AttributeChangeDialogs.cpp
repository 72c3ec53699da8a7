/*
 * Two modal dialogs that edit through a working copy. The attribute dialog keeps layer, group and
 * line type in a form object: a control hands its change to the form, then all controls are shown
 * again from it, and the result is taken on OK. The dimension dialog differs in that user edits go
 * at once into the caller's settings as well as into the copy on show, while its defaults button
 * changes the copy alone. OK there reads every control again and writes the whole set.
 */
#include <DialogWidgets/AttributeChangeDialogs.h>

#include "AttributeCombos.h"
#include "FieldExchange.h"

#include <Database/CSuperBase.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// The direction list is filled in the order horizontal, vertical, along, so the stored direction
// is 0, 1 or 2 in that order.
constexpr int32_t kHorizontalText = 263;
constexpr int32_t kVerticalText = 264;
constexpr int32_t kAlongText = 262;

// Ties a check box to the setting it edits through a member pointer, so that one loop can build,
// show and read all the boxes.
struct DimensionCheck
{
    const char* id;
    const char* label;
    int32_t DimensionChangeSettings::*setting;
};
constexpr DimensionCheck kDimensionChecks[8] = {
    {"1067", "Text as entered", &DimensionChangeSettings::textMode},
    {"1069", "Ask the text", &DimensionChangeSettings::textFlag},
    {"1068", "Ask the values", &DimensionChangeSettings::valuesFlag},
    {"1070", "Invert the first option", &DimensionChangeSettings::toggleOption1},
    {"1077", "Change the decimals", &DimensionChangeSettings::decimalsFlag},
    {"1076", "Change the direction", &DimensionChangeSettings::directionFlag},
    {"1078", "Change the scale", &DimensionChangeSettings::scaleFlag},
    {"1079", "Other side of angles", &DimensionChangeSettings::complementaryAngle},
};
// Positions in kDimensionChecks of the flags that say a value is to be changed; reordering that
// table means changing these three.
constexpr int kDecimalsFlag = 4;
constexpr int kDirectionFlag = 5;
constexpr int kScaleFlag = 6;
} // namespace

// ----- attributes -----

CAttrib::CAttrib(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    const char* comboIds[3] = {"1063", "1064", "1065"};
    const char* checkIds[3] = {"1060", "1061", "1062"};
    const char* labels[3] = {"Layer", "Group", "Line type"};
    for (int list = 0; list < 3; ++list)
    {
        m_checks[list] = Named(new QCheckBox(QString::fromLatin1(labels[list]), this), checkIds[list]);
        m_combos[list] = Named(new QComboBox(this), comboIds[list]);
        form->addRow(m_checks[list], m_combos[list]);
        // The loop index doubles as the form's list number, so the id and label tables above must
        // follow the order of AttributeForm::List.
        const auto which = static_cast<AttributeForm::List>(list);
        // This signal also fires when the program changes the row, which is why Push blocks it;
        // clicked, on the next line, comes from the user only.
        connect(m_combos[list], &QComboBox::currentIndexChanged, this, [this, which] { OnSelect(which); });
        connect(m_checks[list], &QCheckBox::clicked, this, [this, which] { OnCheck(which); });
    }
    m_perforation = Named(new QPushButton(QStringLiteral("Perforation..."), this), "1553");
    // Keeps Enter from opening the perforation dialog when this button has the focus.
    m_perforation->setAutoDefault(false);
    form->addRow(m_perforation);
    connect(m_perforation, &QPushButton::clicked, this, [this] { OnPerforation(); });
}

void CAttrib::OnInitDialog()
{
    CentreOnScreen();
    FillLayerCombo(m_combos[AttributeForm::Layer], database);
    FillGroupCombo(m_combos[AttributeForm::Group], database);
    FillPenCombo(m_combos[AttributeForm::Pen]);
    // The lists are filled before the form is loaded and shown, because Push can select a row only
    // if it already exists.
    m_form.Load(choice, database);
    Push();
}

// Shows the whole form, not just the control that changed, since one change in the form may affect
// other rows, checks and the perforation button.
void CAttrib::Push()
{
    for (int list = 0; list < 3; ++list)
    {
        // Without the block, setCurrentIndex would call OnSelect, which changes the form and calls
        // Push again.
        QSignalBlocker block(m_combos[list]);
        m_combos[list]->setCurrentIndex(m_form.rows[list]);
        m_checks[list]->setChecked(m_form.checks[list]);
    }
    m_perforation->setEnabled(m_form.PerforationEnabled());
}

void CAttrib::OnSelect(AttributeForm::List list)
{
    m_form.SelectRow(list, m_combos[list]->currentIndex());
    Push();
}

void CAttrib::OnCheck(AttributeForm::List list)
{
    m_form.SetChecked(list, m_checks[list]->isChecked());
    Push();
}

void CAttrib::OnPerforation()
{
    CDlgPerfos dialog(this);
    dialog.SetGap(m_form.perfoSkip);
    dialog.SetCut(m_form.perfoCut);
    if (dialog.DoModal() != IDOK)
        return;
    // The values stay in the form until OK of this dialog; cancelling the perforation dialog
    // leaves the earlier ones.
    m_form.perfoSkip = dialog.GetGap();
    m_form.perfoCut = dialog.GetCut();
}

void CAttrib::OnOK()
{
    choice = m_form.Choice(database);
    EndDialog(IDOK);
}

// ----- dimension change -----

CChgCote::CChgCote(QWidget* parent, DimensionChangeSettings& settings) : CModalDialog(parent), m_settings(settings)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    for (int i = 0; i < 8; ++i)
    {
        const DimensionCheck& check = kDimensionChecks[i];
        m_checks[i] = Named(new QCheckBox(QString::fromLatin1(check.label), this), check.id);
        // The tick goes to the caller's settings at once, without waiting for OK; m_shown is kept
        // in step so that a later Push shows the same.
        connect(m_checks[i], &QCheckBox::clicked, this, [this, i](bool on) {
            m_shown.*kDimensionChecks[i].setting = on ? 1 : 0;
            m_settings.*kDimensionChecks[i].setting = on ? 1 : 0;
        });
    }
    for (int i = 0; i < 4; ++i)
        form->addRow(m_checks[i]);
    // Each of the three values stands above the box that says whether it is to be changed; the
    // last box has no value.
    m_decimals = AddNamedEdit(this, form, "1071", "Decimals");
    form->addRow(m_checks[kDecimalsFlag]);
    m_direction = Named(new QComboBox(this), "1073");
    form->addRow(QStringLiteral("Direction"), m_direction);
    form->addRow(m_checks[kDirectionFlag]);
    m_scale = AddNamedEdit(this, form, "1072", "Scale");
    form->addRow(m_checks[kScaleFlag]);
    form->addRow(m_checks[7]);
    auto* defaults = Named(new QPushButton(QStringLiteral("Defaults"), this), "1049");
    defaults->setAutoDefault(false);
    form->addRow(defaults);
    // textEdited reports typing only, so the setText calls in Push store nothing.
    connect(m_decimals, &QLineEdit::textEdited, this, [this] { OnDecimals(); });
    connect(m_direction, &QComboBox::currentIndexChanged, this, [this] { OnDirection(); });
    connect(m_scale, &QLineEdit::textEdited, this, [this] { OnScale(); });
    // Changes the copy on show alone; the caller's settings receive the defaults on OK.
    connect(defaults, &QPushButton::clicked, this, [this] {
        m_shown = DimensionChangeForm::Defaults(m_shown);
        Push();
    });
}

void CChgCote::OnInitDialog()
{
    CentreOnScreen();
    {
        // Adding the first entry to an empty list selects it; unblocked, that would store
        // direction 0 and set its change flag before the user did anything.
        QSignalBlocker block(m_direction);
        m_direction->clear();
        for (int32_t text : {kHorizontalText, kVerticalText, kAlongText})
            m_direction->addItem(QString::fromStdString(LanguageLibrary::GetText(text)));
    }
    m_shown = m_settings;
    Push();
}

void CChgCote::Push()
{
    for (int i = 0; i < 8; ++i)
        m_checks[i]->setChecked(m_shown.*kDimensionChecks[i].setting != 0);
    m_decimals->setText(QString::number(m_shown.decimals));
    m_scale->setText(QString::fromStdString(DimensionChangeForm::ScaleText(m_shown.scale)));
    // Showing a direction must not count as choosing one, or OnDirection would tick the change
    // flag.
    QSignalBlocker block(m_direction);
    m_direction->setCurrentIndex(m_shown.direction);
}

// A changed value is stored at once and its change flag set, in the settings and the dialog.
template <typename Value>
void CChgCote::Store(Value DimensionChangeSettings::*value, Value shown, int flagCheck)
{
    m_settings.*value = m_shown.*value = shown;
    // The flag is found through the check box table: position 4 gives decimalsFlag, so typing 3 as
    // decimals stores 3, sets decimalsFlag to 1 and ticks box 1077.
    int32_t DimensionChangeSettings::*flag = kDimensionChecks[flagCheck].setting;
    m_settings.*flag = m_shown.*flag = 1;
    // setChecked does not emit clicked, so the handler that stores ticks is not run again.
    m_checks[flagCheck]->setChecked(true);
}

// A decimals or scale text that cannot be read stores nothing while it is typed; OK refuses it.
void CChgCote::OnDecimals()
{
    int16_t decimals = 0;
    if (DimensionChangeForm::ReadDecimals(m_decimals->text().toStdString(), decimals))
        Store(&DimensionChangeSettings::decimals, decimals, kDecimalsFlag);
}

void CChgCote::OnDirection()
{
    Store(&DimensionChangeSettings::direction, static_cast<int32_t>(m_direction->currentIndex()), kDirectionFlag);
}

void CChgCote::OnScale()
{
    float scale = 0.0f;
    if (DimensionChangeForm::ReadScale(m_scale->text().toStdString(), scale))
        Store(&DimensionChangeSettings::scale, scale, kScaleFlag);
}

void CChgCote::OnOK()
{
    // Every field is checked before any is stored.
    DimensionChangeSettings read = m_shown;
    // The result starts as a copy of m_shown, so whatever is not read below keeps its value.
    for (int i = 0; i < 8; ++i)
        read.*kDimensionChecks[i].setting = m_checks[i]->isChecked() ? 1 : 0;
    // Read into a wide integer and narrowed only once the range 0 to kMaxDecimals has been
    // checked. A refusal returns before EndDialog, so the dialog stays open.
    int64_t decimals = m_shown.decimals;
    if (!ReadInteger(m_decimals, decimals, 0, DimensionChangeForm::kMaxDecimals))
        return;
    read.decimals = static_cast<int16_t>(decimals);
    if (!DimensionChangeForm::ReadScale(m_scale->text().toStdString(), read.scale))
    {
        ShowMessageBox(LanguageLibrary::GetText(NotANumberMessage));
        // Puts back the scale last held in m_shown, which an unreadable text never replaces, and
        // leaves the user in that field.
        m_scale->setText(QString::fromStdString(DimensionChangeForm::ScaleText(m_shown.scale)));
        m_scale->setFocus();
        return;
    }
    // A stored direction outside the list shows no entry and stays as it was.
    if (m_direction->currentIndex() >= 0)
        read.direction = m_direction->currentIndex();
    m_shown = m_settings = read;
    EndDialog(IDOK);
}
