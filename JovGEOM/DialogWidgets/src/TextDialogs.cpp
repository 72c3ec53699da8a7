#include <DialogWidgets/TextDialogs.h>

#include "FieldExchange.h"

#include <Database/ModeFlags.h>
#include <Dialogs/RecentTexts.h>
#include <Edit/TextSettings.h>
#include <Framework/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Operations/DialogTextPlacement.h>
#include <Profile/CProfile.h>
#include <Shell/LanguageLibrary.h>
#include <Shell/ValuePrompt.h>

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

#include <cmath>

namespace
{
constexpr int32_t TextModeFlag = 15;
constexpr int32_t TextPanelFlag = 134;
constexpr int VariableLength = 80;

// The edit shows line breaks as Qt's; texts keep CR LF.
QString ShownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string StoredText(const QString& shown)
{
    QString text = shown;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        .toStdString();
}

QWidget* ViewWidget(CWnd* view)
{
    auto* input = dynamic_cast<CInputView*>(view);
    return input != nullptr ? qobject_cast<QWidget*>(input->EventTarget()) : nullptr;
}

// A spin beside the edit that writes its value into it.
QSpinBox* AddSpin(QWidget* parent, QLineEdit* buddy, const char* id, int low, int high)
{
    auto* spin = Named(new QSpinBox(parent), id);
    spin->setRange(low, high);
    QObject::connect(spin, &QSpinBox::valueChanged, buddy,
                     [buddy](int value) { buddy->setText(QString::number(value)); });
    return spin;
}
} // namespace

bool ChooseTextFont(QWidget* parent, float& height, int32_t& weight, int32_t& style, int32_t& underline,
                    std::string& face)
{
    QFont start(QString::fromStdString(face));
    const int points = static_cast<int>(height);
    if (points > 0)
        start.setPointSize(points);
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
    m_window->show();
    m_window->raise();
    return true;
}

void CTexte::Close()
{
    ClearModeFlag(TextModeFlag);
    ClearModeFlag(TextPanelFlag);
    if (m_window != nullptr)
    {
        m_window->hide();
        delete m_window.data();
    }
}

void CTexte::Build(QWidget* parent)
{
    auto* window = new QDialog(parent, Qt::Tool);
    m_window = window;
    window->setModal(false);
    auto* layout = new QVBoxLayout(window);
    m_text = Named(new QPlainTextEdit(window), "1470");
    layout->addWidget(m_text);
    m_defaults = Named(new QComboBox(window), "1341");
    layout->addWidget(m_defaults);
    auto* radios = new QHBoxLayout;
    const char* justificationIds[] = {"1135", "1136", "1137"};
    const char* justificationNames[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i)
    {
        m_justification[i] =
            Named(new QRadioButton(QString::fromLatin1(justificationNames[i]), window), justificationIds[i]);
        radios->addWidget(m_justification[i]);
    }
    // The style radios are a group of their own.
    auto* styleBox = new QWidget(window);
    auto* styles = new QHBoxLayout(styleBox);
    m_style[0] = Named(new QRadioButton(QStringLiteral("Upright"), styleBox), "1133");
    m_style[1] = Named(new QRadioButton(QStringLiteral("Italic"), styleBox), "1134");
    styles->addWidget(m_style[0]);
    styles->addWidget(m_style[1]);
    layout->addLayout(radios);
    layout->addWidget(styleBox);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_angle = AddNamedEdit(window, form, "1139", "Angle");
    m_angleSpin = AddSpin(window, m_angle, "1143", 0, 360);
    form->addRow(QString(), m_angleSpin);
    m_height = AddNamedEdit(window, form, "1138", "Height");
    m_heightSpin = AddSpin(window, m_height, "1142", 0, 1000);
    form->addRow(QString(), m_heightSpin);
    m_alongSegment = Named(new QCheckBox(QStringLiteral("Along a segment"), window), "1336");
    form->addRow(m_alongSegment);
    m_distance = AddNamedEdit(window, form, "1337", "Distance");
    m_titleBlock = Named(new QCheckBox(QStringLiteral("Title-block text"), window), "1141");
    form->addRow(m_titleBlock);
    m_variable = Named(new QComboBox(window), "1188");
    m_variable->setEditable(true);
    m_variable->lineEdit()->setMaxLength(VariableLength);
    form->addRow(QStringLiteral("Variable"), m_variable);
    m_secondMarker = Named(new QCheckBox(QStringLiteral("Second marker"), window), "1187");
    form->addRow(m_secondMarker);
    m_trueType = Named(new QCheckBox(QStringLiteral("Outline font"), window), "1467");
    form->addRow(m_trueType);
    m_face = Named(new QLabel(window), "1468");
    form->addRow(m_face);
    m_underline = Named(new QCheckBox(QStringLiteral("Underline"), window), "1469");
    form->addRow(m_underline);
    auto* buttons = new QHBoxLayout;
    m_fontButton = Named(new QPushButton(QStringLiteral("Font..."), window), "1345");
    auto* numberingButton = Named(new QPushButton(QStringLiteral("Numbering..."), window), "1343");
    auto* loadButton = Named(new QPushButton(QStringLiteral("Load list..."), window), "1683");
    buttons->addWidget(m_fontButton);
    buttons->addWidget(numberingButton);
    buttons->addWidget(loadButton);
    layout->addLayout(buttons);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window);
    Named(box->button(QDialogButtonBox::Ok), "1");
    Named(box->button(QDialogButtonBox::Cancel), "2");
    layout->addWidget(box);

    QObject::connect(m_alongSegment, &QCheckBox::clicked, window, [this] { EnableControls(); });
    QObject::connect(m_trueType, &QCheckBox::clicked, window, [this] { EnableControls(); });
    QObject::connect(m_defaults, &QComboBox::activated, window, [this](int index) { OnChooseDefault(index); });
    QObject::connect(m_fontButton, &QPushButton::clicked, window, [this] { ChooseFont(); });
    QObject::connect(numberingButton, &QPushButton::clicked, window, [this] { EditNumbering(); });
    QObject::connect(loadButton, &QPushButton::clicked, window, [this] { LoadDefaultTextFile(); });
    QObject::connect(box, &QDialogButtonBox::accepted, window, [this] { PlaceTexts(); });
    QObject::connect(box, &QDialogButtonBox::rejected, window, &QDialog::reject);
    // Cancel, Escape and the close box.
    QObject::connect(window, &QDialog::rejected, window, [this] { Close(); });
}

void CTexte::OnInitDialog()
{
    text.clear();
    const CTextSettings& s = TextSettings;
    justification = s.labelOrigin;
    style = s.style;
    angle = s.orientation;
    height = s.size;
    alongSegment = s.alignOnLine;
    distance = s.lineDistance;
    trueType = s.useWindowsFont;
    faceName = s.faceName;
    underline = s.underline;
    fontWeight = s.fontWeight;
    m_olderFormat = GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) >= 1;
    if (m_olderFormat)
        trueType = 0;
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
    for (int i = 0; i < 3; ++i)
        m_justification[i]->setChecked(i == justification);
    m_style[0]->setChecked(style == 0);
    m_style[1]->setChecked(style != 0);
    ShowFloat(m_angle, angle);
    ShowFloat(m_height, height);
    {
        const QSignalBlocker a(m_angleSpin), h(m_heightSpin);
        m_angleSpin->setValue(static_cast<int>(angle));
        m_heightSpin->setValue(static_cast<int>(std::fmod(height, 1000.0f)));
    }
    m_alongSegment->setChecked(alongSegment != 0);
    ShowFloat(m_distance, distance);
    m_titleBlock->setChecked(titleBlock != 0);
    m_variable->setEditText(QString::fromStdString(variable));
    m_secondMarker->setChecked(secondMarker != 0);
    m_trueType->setChecked(trueType != 0);
    m_face->setText(QString::fromStdString(faceName));
    m_underline->setChecked(underline != 0);
    EnableControls();
}

bool CTexte::ReadControls()
{
    if (!ReadFloat(m_angle, angle) || !ReadFloat(m_height, height) || !ReadFloat(m_distance, distance))
        return false;
    text = StoredText(m_text->toPlainText());
    justification = 0;
    for (int i = 0; i < 3; ++i)
        if (m_justification[i]->isChecked())
            justification = i;
    style = m_style[1]->isChecked() ? 1 : 0;
    alongSegment = m_alongSegment->isChecked() ? 1 : 0;
    titleBlock = m_titleBlock->isChecked() ? 1 : 0;
    variable = m_variable->currentText().left(VariableLength).toStdString();
    secondMarker = m_secondMarker->isChecked() ? 1 : 0;
    trueType = m_trueType->isChecked() ? 1 : 0;
    underline = m_underline->isChecked() ? 1 : 0;
    return true;
}

void CTexte::EnableControls()
{
    m_distance->setReadOnly(!m_alongSegment->isChecked());
    m_trueType->setEnabled(!m_olderFormat);
    const bool font = !m_olderFormat && m_trueType->isChecked();
    m_underline->setEnabled(font);
    m_fontButton->setEnabled(font);
    m_face->setEnabled(font);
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

void CTexte::ChooseFont()
{
    if (!ReadControls())
        return;
    if (ChooseTextFont(m_window, height, fontWeight, style, underline, faceName))
        ShowControls();
}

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

void CTexte::EditNumbering() {}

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
    CTextSettings& s = request.settings;
    s.labelOrigin = justification;
    s.style = style;
    s.orientation = angle;
    s.size = height;
    s.alignOnLine = alongSegment;
    s.lineDistance = distance;
    s.useWindowsFont = trueType;
    s.faceName = faceName;
    s.underline = underline;
    s.fontWeight = fontWeight;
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
    CTextSettings& current = TextSettings;
    current.labelOrigin = justification;
    current.style = style;
    current.size = height;
    current.lineDistance = distance;
    current.alignOnLine = alongSegment;
    current.useWindowsFont = trueType;
    current.faceName = faceName;
    current.underline = underline;
    current.fontWeight = fontWeight;
    ShowControls();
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
    return m_others != nullptr && m_others->ShowPropertySheet(request, edited);
}

bool QtTextDialogs::ShowFormatDialog(CWnd* view, CEG* engine, CSuperBase* base, int32_t mode)
{
    return m_others != nullptr && m_others->ShowFormatDialog(view, engine, base, mode);
}

bool QtTextDialogs::ShowRegisterMarkDialog(CWnd* view, CBdd* mark)
{
    return m_others != nullptr && m_others->ShowRegisterMarkDialog(view, mark);
}
