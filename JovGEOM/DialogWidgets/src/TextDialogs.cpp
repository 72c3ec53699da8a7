#include <DialogWidgets/TextDialogs.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"
#include "TextSettingsControls.h"

#include <Database/ModeFlags.h>
#include <DialogWidgets/EntitySheetPages.h>
#include <Operations/RecentTexts.h>
#include <Input/TextSettings.h>
#include <Services/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Operations/DialogTextPlacement.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/ValuePrompt.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QApplication>

#include <limits>

#include <cmath>

namespace
{
constexpr int32_t TextModeFlag = 15;
constexpr int32_t TextPanelFlag = 134;
constexpr int VariableLength = 80;

} // namespace

bool ChooseTextFont(QWidget* parent, float& height, int32_t& weight, int32_t& style, int32_t& underline,
                    std::string& face)
{
    QFont start(QString::fromStdString(face));
    // A height past what an int holds (typed, or read from a file) is no size to start from.
    if (height >= 1.0f && height < 2147483648.0f)
        start.setPointSize(static_cast<int>(height));
    if (weight > 0)
        start.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    start.setItalic(style != 0);
    start.setUnderline(underline != 0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent);
    if (!ok)
        return false;
    if (chosen.pointSizeF() > 0)
        height = static_cast<float>(std::lround(chosen.pointSizeF() * 10.0)) / 10.0f;
    weight = chosen.weight();
    style = chosen.italic() ? 1 : 0;
    underline = chosen.underline() ? 1 : 0;
    face = chosen.family().left(31).toStdString();
    return true;
}

CTexte& CTexte::Instance()
{
    static CTexte dialog;
    return dialog;
}

CTexte::CTexte() = default;

CTexte::~CTexte() = default;

bool CTexte::Create(int32_t /*templateNumber*/, CWnd* view, CEG* engine, CSuperBase* base)
{
    if (view == nullptr)
        return false;
    m_view = view;
    m_engine = engine;
    m_base = base;
    if (m_window == nullptr)
        Build(ViewWidget(view));
    OnInitDialog();
    ShowPanel(m_window);
    return true;
}

void CTexte::Close()
{
    ClearModeFlag(TextModeFlag);
    ClearModeFlag(TextPanelFlag);
    DestroyPanel(m_window);
}

void CTexte::Build(QWidget* parent)
{
    QVBoxLayout* layout = nullptr;
    QDialogButtonBox* box = nullptr;
    m_window = MakePanel(parent, layout, box);
    QDialog* window = m_window;
    m_text = Named(new QPlainTextEdit(window), "1470");
    layout->addWidget(m_text);
    m_defaults = Named(new QComboBox(window), "1341");
    layout->addWidget(m_defaults);
    m_settings = std::make_unique<TextSettingsControls>(window, layout, "1345");
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_titleBlock = Named(new QCheckBox(QStringLiteral("Title-block text"), window), "1141");
    form->addRow(m_titleBlock);
    m_variable = Named(new QComboBox(window), "1188");
    m_variable->setEditable(true);
    m_variable->lineEdit()->setMaxLength(VariableLength);
    form->addRow(QStringLiteral("Variable"), m_variable);
    m_secondMarker = Named(new QCheckBox(QStringLiteral("Second marker"), window), "1187");
    form->addRow(m_secondMarker);
    auto* buttons = new QHBoxLayout;
    auto* numberingButton = Named(new QPushButton(QStringLiteral("Numbering..."), window), "1343");
    auto* loadButton = Named(new QPushButton(QStringLiteral("Load list..."), window), "1683");
    buttons->addWidget(numberingButton);
    buttons->addWidget(loadButton);
    layout->addLayout(buttons);

    QObject::connect(m_defaults, &QComboBox::activated, window, [this](int index) { OnChooseDefault(index); });
    QObject::connect(m_settings->FontButton(), &QPushButton::clicked, window, [this] { ChooseFont(); });
    QObject::connect(numberingButton, &QPushButton::clicked, window, [this] { EditNumbering(); });
    QObject::connect(loadButton, &QPushButton::clicked, window, [this] { LoadDefaultTextFile(); });
    QObject::connect(box, &QDialogButtonBox::accepted, window, [this] { PlaceTexts(); });
    // Cancel, Escape and the close box.
    QObject::connect(window, &QDialog::rejected, window, [this] { Close(); });
}

void CTexte::OnInitDialog()
{
    text.clear();
    settings = TextSettings;
    m_olderFormat = GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) >= 1;
    if (m_olderFormat)
        settings.useWindowsFont = 0;
    LoadDefaultTexts();
    RefillDefaultTexts();
    numbering = TextNumbering();
    if (m_defaults->count() > 0)
    {
        m_defaults->setCurrentIndex(0);
        text = RecentTexts().empty() ? std::string() : RecentTexts().front();
    }
    ShowControls();
    m_text->setFocus();
}

void CTexte::ShowControls()
{
    m_text->setPlainText(ShownText(text));
    m_settings->Show(settings, m_olderFormat);
    m_titleBlock->setChecked(titleBlock != 0);
    m_variable->setEditText(QString::fromStdString(variable));
    m_secondMarker->setChecked(secondMarker != 0);
}

bool CTexte::ReadControls()
{
    if (!m_settings->Read(settings))
        return false;
    text = StoredText(m_text->toPlainText());
    titleBlock = m_titleBlock->isChecked() ? 1 : 0;
    variable = m_variable->currentText().left(VariableLength).toStdString();
    secondMarker = m_secondMarker->isChecked() ? 1 : 0;
    return true;
}

void CTexte::RefillDefaultTexts()
{
    m_defaults->clear();
    for (const DefaultTextChoice& choice : DefaultTextChoices())
        m_defaults->addItem(QString::fromStdString(choice.shown).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                            QVariant::fromValue(static_cast<qulonglong>(choice.index)));
}

void CTexte::OnChooseDefault(int index)
{
    const std::size_t entry = m_defaults->itemData(index).toULongLong();
    const std::vector<std::string>& texts = RecentTexts();
    m_text->setPlainText(ShownText(entry < texts.size() ? texts[entry] : std::string()));
    m_text->setFocus();
}

void CTexte::ChooseFont() { m_settings->ChooseFont(m_window, settings); }

void CTexte::LoadDefaultTextFile()
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    if (prompts == nullptr)
        return;
    const std::string folder = GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", "");
    std::string path;
    if (!prompts->AskOpenFile(m_view, "Texte Default List (*.ini)", folder, "ini", path))
        return;
    if (::LoadDefaultTextFile(path))
        RefillDefaultTexts();
}

void CTexte::EditNumbering()
{
    if (!ReadControls())
        return;
    CTexteAvance dialog(m_window->parentWidget());
    dialog.SetValues(numbering);
    dialog.DoModal();
    dialog.GetValues(numbering);
}

void CTexte::PlaceTexts()
{
    if (!ReadControls())
        return;
    m_window->hide();
    if (text.empty() && numbering.numbering == 0)
    {
        m_window->show();
        return;
    }
    DialogTextRequest request;
    request.text = text;
    request.settings = settings;
    request.titleBlock = titleBlock;
    request.variable = variable;
    request.secondMarker = secondMarker;
    request.numbering = numbering;
    PlaceDialogTexts(m_view, m_engine, m_base, m_undo, request);
    if (m_window == nullptr)
        return;
    RefillDefaultTexts();
    ReadControls();
    m_window->show();
    m_defaults->setCurrentIndex(0);
    m_text->setFocus();
    m_text->selectAll();
    // Everything but the angle becomes the current settings.
    const float angle = TextSettings.orientation;
    TextSettings = settings;
    TextSettings.orientation = angle;
    ShowControls();
}

// ----- numbering -----

CTexteAvance::CTexteAvance(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_repetition = Named(new QCheckBox(QStringLiteral("Repeat"), this), "1350");
    form->addRow(m_repetition);
    m_count = AddNamedEdit(this, form, "1362", "Count");
    m_countSpin = AddSpin(this, form, m_count, "1353", 1, 10000);
    m_numbering = Named(new QCheckBox(QStringLiteral("Number"), this), "1351");
    form->addRow(m_numbering);
    const char* formatIds[] = {"1359", "1360", "1361"};
    const char* formatNames[] = {"Decimal", "Letters", "Hexadecimal"};
    auto* formats = new QWidget(this);
    auto* row = new QHBoxLayout(formats);
    for (int i = 0; i < 3; ++i)
    {
        m_formats[i] = Named(new QRadioButton(QString::fromLatin1(formatNames[i]), formats), formatIds[i]);
        row->addWidget(m_formats[i]);
    }
    form->addRow(formats);
    m_first = AddNamedEdit(this, form, "1358", "First");
    m_last = AddNamedEdit(this, form, "1009", "Last");
    m_first->setMaxLength(4);
    m_last->setMaxLength(4);
    m_step = AddNamedEdit(this, form, "1010", "Step");
    m_stepSpin = AddSpin(this, form, m_step, "1356", -10000, 10000);
    m_leaderLine = Named(new QCheckBox(QStringLiteral("Leader line"), this), "1352");
    form->addRow(m_leaderLine);
    connect(m_repetition, &QCheckBox::clicked, this, [this] { EnableControls(); });
    connect(m_numbering, &QCheckBox::clicked, this, [this] { EnableControls(); });
}

void CTexteAvance::SetValues(const TextNumbering& v)
{
    values = v;
    if (values.step == 0)
        values.step = 1;
    firstText = FormatTextNumber(values.firstNumber, values.format);
    lastText = FormatTextNumber(values.lastNumber, values.format);
}

void CTexteAvance::GetValues(TextNumbering& v) const
{
    if (!accepted)
        return;
    v = values;
    if (v.step == 0)
        v.step = 1;
}

bool CTexteAvance::Validate() { return ValidateTextNumbering(values, firstText, lastText); }

void CTexteAvance::OnInitDialog()
{
    ShowControls();
    EnableControls();
}

void CTexteAvance::ShowControls()
{
    m_repetition->setChecked(values.repetition != 0);
    m_count->setText(QString::number(values.repetitionCount));
    m_numbering->setChecked(values.numbering != 0);
    for (int i = 0; i < 3; ++i)
        m_formats[i]->setChecked(static_cast<int32_t>(values.format) == i);
    m_first->setText(QString::fromStdString(firstText));
    m_last->setText(QString::fromStdString(lastText));
    m_step->setText(QString::number(values.step));
    m_leaderLine->setChecked(values.leaderLine != 0);
    const QSignalBlocker c(m_countSpin), s(m_stepSpin);
    m_countSpin->setValue(values.repetitionCount);
    m_stepSpin->setValue(values.step);
}

void CTexteAvance::EnableControls()
{
    const bool numbered = m_numbering->isChecked();
    for (QRadioButton* format : m_formats)
        format->setEnabled(numbered);
    m_first->setReadOnly(!numbered);
    m_last->setReadOnly(!numbered);
    m_step->setReadOnly(!numbered);
    m_count->setReadOnly(!m_repetition->isChecked());
}

void CTexteAvance::OnOK()
{
    int64_t count = values.repetitionCount, step = values.step;
    const int64_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    if (!ReadInteger(m_count, count, low, high) || !ReadInteger(m_step, step, low, high))
        return;
    values.repetitionCount = static_cast<int32_t>(count);
    values.step = static_cast<int32_t>(step) == 0 ? 1 : static_cast<int32_t>(step);
    values.repetition = m_repetition->isChecked() ? 1 : 0;
    values.numbering = m_numbering->isChecked() ? 1 : 0;
    values.leaderLine = m_leaderLine->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (m_formats[i]->isChecked())
            values.format = static_cast<NumberFormat>(i);
    firstText = m_first->text().toStdString();
    lastText = m_last->text().toStdString();
    if (!Validate())
    {
        QApplication::beep();
        return;
    }
    accepted = true;
    EndDialog(1);
}

// ----- text settings -----

CTextExpress::CTextExpress(QWidget* parent)
    : CModalDialog(parent), m_controls(std::make_unique<TextSettingsControls>(this, Body(), "1343"))
{
    settings.size = 2.0f;
    connect(m_controls->FontButton(), &QPushButton::clicked, this, [this] { m_controls->ChooseFont(this, settings); });
}

CTextExpress::~CTextExpress() = default;

void CTextExpress::OnInitDialog()
{
    settings = TextSettings;
    const bool olderFormat = GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) != 0;
    if (olderFormat)
        settings.useWindowsFont = 0;
    m_controls->Show(settings, olderFormat);
}

void CTextExpress::OnOK()
{
    CTextSettings read = settings;
    if (!m_controls->Read(read))
        return;
    settings = read;
    TextSettings = settings;
    EndDialog(1);
}

void QtTextDialogs::OpenTextDialog(CWnd* view, CEG* engine, CSuperBase* base, CUndoRedo* undo, int32_t templateNumber)
{
    SetModeFlag(TextModeFlag);
    SetModeFlag(TextPanelFlag);
    CTexte& dialog = CTexte::Instance();
    if (!dialog.Create(templateNumber, view, engine, base))
    {
        ClearModeFlag(TextModeFlag);
        ClearModeFlag(TextPanelFlag);
        return;
    }
    dialog.SetUndo(undo);
}

bool QtTextDialogs::ShowPropertySheet(const PropertySheetRequest& request, CBdd*& edited)
{
    return RunEntityPropertySheet(request, edited);
}

bool QtTextDialogs::ShowFormatDialog(CWnd* view, CEG* engine, CSuperBase* base, int32_t mode)
{
    return m_others != nullptr && m_others->ShowFormatDialog(view, engine, base, mode);
}

bool QtTextDialogs::ShowRegisterMarkDialog(CWnd* view, CBdd* mark)
{
    return m_others != nullptr && m_others->ShowRegisterMarkDialog(view, mark);
}
