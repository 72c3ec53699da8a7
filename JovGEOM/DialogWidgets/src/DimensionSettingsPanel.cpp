/*
 * Builds and runs a modeless panel whose controls edit the shared CurrentCoteSettings directly.
 * Values go from the settings into the panel's members and from there into the controls; a user
 * change comes back the same way, from the controls through the members into the one setting that
 * belongs to the changed control. There is no confirming step, so an edit counts as soon as it is
 * made. Opening sets two mode flags, and Hide clears them when it gives up the window.
 */
#include <DialogWidgets/DimensionSettingsPanel.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <Database/ModeFlags.h>
#include <Formulas/DimensionCreation.h>
#include <Geometry/ArithmeticString.h>
#include <Services/LanguageLibrary.h>
#include <Services/TextFormat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace
{
constexpr int32_t PanelModeFlag = 134;
constexpr int32_t PanelCommandFlag = 35;
constexpr int32_t AlongElementText = 262;
constexpr int32_t HorizontalText = 263;
constexpr int32_t VerticalText = 264;
constexpr int32_t ListEntryText = 265;
constexpr int32_t ListEntryCount = 16;
constexpr int32_t MaxDecimals = 10;

// The values count up from the first, so AskTextLabel is 41551 and ResetLabel 41559. A name
// inserted in the middle would move all later labels to other texts.
enum Label : int32_t
{
    TextAsEnteredLabel = 41550,
    AskTextLabel,
    AskTolerancesLabel,
    Option1Label,
    Option2Label,
    ListLabel,
    DecimalsLabel,
    DirectionLabel,
    ScaleLabel,
    ResetLabel,
};

// The panel shows the inverse of the stored scale: a stored 0.25 is shown as 4. OnChanged inverts
// once more on the way back.
std::string ReciprocalText(float scale)
{
    std::string text;
    FormatReals("%f", {1.0 / static_cast<double>(scale)}, text);
    return text;
}
} // namespace

CDlgCote::~CDlgCote()
{
    // The panel is a static object, so this can run at program exit when the Qt application is
    // already gone; widgets may only be deleted while it exists.
    if (m_window != nullptr && QCoreApplication::instance() != nullptr)
        delete m_window.data();
}

QWidget* CDlgCote::Window() const { return m_window.data(); }

void CDlgCote::Create(int32_t templateId, QWidget* parent)
{
    (void)templateId; // the panel has one layout
    // An open panel is only brought to the front. Its contents and m_parent stay those of the call
    // that built it.
    if (m_window != nullptr)
    {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    m_parent = parent;
    Build(parent);
    // Initialisation: the lists, then the members from the settings, then the controls.
    m_direction->clear();
    // The order is part of the stored data, because the combo index itself becomes Direction: 0
    // for HorizontalText, 1 for VerticalText, 2 for AlongElementText.
    for (int32_t number : {HorizontalText, VerticalText, AlongElementText})
        m_direction->addItem(NumberedText(number));
    m_list->clear();
    // Entries are numbered from 1 but stored by index, so the entry made with 16 is kept as
    // ListChoice 15.
    for (int32_t n = 1; n <= ListEntryCount; ++n)
        m_list->addItem(QString::fromStdString(GetRealsText(ListEntryText, {static_cast<double>(n)})));
    TakeSettings(CurrentCoteSettings);
    FillControls();
    m_window->show();
}

void CDlgCote::Build(QWidget* parent)
{
    m_window = new PanelWindow(parent, {}, [this] { Hide(); });
    auto* form = new QFormLayout(m_window);
    // The control number handed on here is what OnChanged switches on, so it must agree with a
    // case label there.
    auto check = [&](const char* id, int32_t label, int32_t control) {
        auto* box = Named(new QCheckBox(NumberedText(label), m_window), id);
        form->addRow(box);
        QObject::connect(box, &QCheckBox::clicked, m_window, [this, control] { OnChanged(control); });
        return box;
    };
    auto combo = [&](const char* id, int32_t label, int32_t control) {
        auto* list = Named(new QComboBox(m_window), id);
        form->addRow(NumberedText(label), list);
        QObject::connect(list, &QComboBox::activated, m_window, [this, control] { OnChanged(control); });
        return list;
    };
    auto edit = [&](const char* id, int32_t label, int32_t control) {
        QLineEdit* line = AddNamedEdit(m_window, form, id, LanguageLibrary::GetText(label));
        QObject::connect(line, &QLineEdit::textEdited, m_window, [this, control] { OnChanged(control); });
        return line;
    };
    m_textAsEntered = check("1041", TextAsEnteredLabel, 1041);
    m_askText = check("1042", AskTextLabel, 1042);
    m_askTolerances = check("1043", AskTolerancesLabel, 1043);
    m_option1 = check("1044", Option1Label, 1044);
    m_option2 = check("1079", Option2Label, 1079);
    m_list = combo("1645", ListLabel, 1645);
    m_decimals = edit("1047", DecimalsLabel, 1047);
    m_direction = combo("1050", DirectionLabel, 1050);
    m_scale = edit("1048", ScaleLabel, 1048);
    auto* reset = Named(new QPushButton(NumberedText(ResetLabel), m_window), "1049");
    // In a QDialog, Enter can press an auto-default button, which here would throw the settings
    // away.
    reset->setAutoDefault(false);
    form->addRow(reset);
    QObject::connect(reset, &QPushButton::clicked, m_window, [this] { ResetDefaults(); });
}

// Two members differ in name from their settings: textAsEntered carries TextMode and option2
// carries ReflexAngle. OnChanged writes them back by the same pairing.
void CDlgCote::TakeSettings(const CoteSettings& settings)
{
    textAsEntered = settings.TextMode;
    askText = settings.AskText;
    askTolerances = settings.AskTolerances;
    listChoice = settings.ListChoice;
    decimals = settings.Decimals;
    direction = settings.Direction;
    option1 = settings.Option1;
    option2 = settings.ReflexAngle;
    scaleText = ReciprocalText(settings.Scale);
}

// Filling the controls does not call OnChanged, because clicked, activated and textEdited are
// emitted for user actions and not for these setters.
void CDlgCote::FillControls()
{
    m_textAsEntered->setChecked(textAsEntered != 0);
    m_askText->setChecked(askText != 0);
    m_askTolerances->setChecked(askTolerances != 0);
    m_option1->setChecked(option1 != 0);
    m_option2->setChecked(option2 != 0);
    m_list->setCurrentIndex(listChoice);
    m_decimals->setText(QString::number(decimals));
    m_direction->setCurrentIndex(direction);
    m_scale->setText(QString::fromStdString(scaleText));
}

bool CDlgCote::ReadControls()
{
    int64_t typed = decimals;
    // This check comes before any member is written, so a refused number of decimals (outside 0 to
    // 10) leaves all members as they were.
    if (!ReadInteger(m_decimals, typed, 0, MaxDecimals))
        return false;
    decimals = static_cast<int32_t>(typed);
    textAsEntered = m_textAsEntered->isChecked() ? 1 : 0;
    askText = m_askText->isChecked() ? 1 : 0;
    askTolerances = m_askTolerances->isChecked() ? 1 : 0;
    option1 = m_option1->isChecked() ? 1 : 0;
    option2 = m_option2->isChecked() ? 1 : 0;
    listChoice = m_list->currentIndex();
    direction = m_direction->currentIndex();
    scaleText = m_scale->text().toStdString();
    return true;
}

void CDlgCote::FocusParent()
{
    if (m_parent != nullptr)
        m_parent->setFocus();
}

void CDlgCote::OnChanged(int32_t control)
{
    if (!ReadControls())
        return;
    CoteSettings& settings = CurrentCoteSettings;
    switch (control)
    {
    case 1645:
        settings.ListChoice = listChoice;
        break;
    case 1047:
        settings.Decimals = decimals;
        // The text fields return without moving the focus: they report each keystroke, and handing
        // the focus to the parent would interrupt the typing.
        return;
    case 1050:
        settings.Direction = direction;
        break;
    case 1048:
    {
        // A text that is no number yet (while it is typed), or 0, has no sound reciprocal: the
        // scale stays as it was.
        double value = 0.0;
        // Typing 4 stores 0.25. The last test drops values so small that their reciprocal
        // overflows to infinity.
        if (TryEvalArithmeticString(scaleText, value) && value != 0.0 && std::isfinite(1.0 / value))
            settings.Scale = static_cast<float>(1.0 / value);
        return;
    }
    case 1044:
        settings.Option1 = option1;
        break;
    case 1042:
        settings.AskText = askText;
        return;
    case 1041:
        settings.TextMode = textAsEntered;
        break;
    case 1043:
        settings.AskTolerances = askTolerances;
        break;
    case 1079:
        settings.ReflexAngle = option2;
        break;
    default:
        return;
    }
    FocusParent();
}

void CDlgCote::ResetDefaults()
{
    // A whole fresh object is assigned, so settings that have no control here go back to their
    // defaults too.
    CurrentCoteSettings = CoteSettings{};
    TakeSettings(CurrentCoteSettings);
    if (m_window != nullptr)
        FillControls();
    FocusParent();
}

void CDlgCote::Hide()
{
    FocusParent();
    if (m_window != nullptr)
    {
        // The window may be ending from one of its own handlers: it goes once they return.
        m_window->hide();
        m_window->deleteLater();
        // Cleared at once, although the deletion is still pending: the next Create must build a
        // new window and not raise the one about to go.
        m_window.clear();
    }
    // The flags are cleared even if no window was open.
    ClearModeFlag(PanelCommandFlag);
    ClearModeFlag(PanelModeFlag);
}

CDlgCote& DlgCote()
{
    // Built on first use and shared by all callers, which is how Create can tell that a panel is
    // already open.
    static CDlgCote panel;
    return panel;
}

void OpenDimensionSettingsPanel(QWidget* view)
{
    SetModeFlag(PanelModeFlag);
    SetModeFlag(PanelCommandFlag);
    DlgCote().Create(CDlgCote::TemplateId, view);
}
