/*
 * Creates the text settings controls inside a dialog's layout and moves a CTextSettings in and out
 * of them. Show fills the controls, Read checks and copies them back, and Enable keeps the
 * dependent controls in line with the boxes that govern them. ChooseFont chains these: read, ask
 * for a font, show again.
 */
#include "TextSettingsControls.h"

#include "FieldExchange.h"

#include <DialogWidgets/TextDialogs.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

// The link runs one way: stepping the spin rewrites the edit, but typing in the edit leaves the
// spin where it was. The signal also fires when code sets the value, so a caller that does so must
// block it, as Show does. The range is set before connecting, so it cannot write to the edit.
QSpinBox* AddSpin(QWidget* parent, QFormLayout* form, QLineEdit* buddy, const char* id, int low, int high)
{
    auto* spin = Named(new QSpinBox(parent), id);
    spin->setRange(low, high);
    QObject::connect(spin, &QSpinBox::valueChanged, buddy,
                     [buddy](int value) { buddy->setText(QString::number(value)); });
    form->addRow(QString(), spin);
    return spin;
}

// The font button is left unconnected; the owner reaches it through FontButton. The click handlers
// capture this object, so it must live as long as the dialog can be clicked.
TextSettingsControls::TextSettingsControls(QWidget* dialog, QVBoxLayout* layout, const char* fontButtonId)
{
    // Each radio group in a box of its own, so that each keeps one choice.
    auto* justificationBox = new QWidget(dialog);
    auto* radios = new QHBoxLayout(justificationBox);
    const char* justificationIds[] = {"1135", "1136", "1137"};
    const char* justificationNames[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i)
    {
        m_justification[i] =
            Named(new QRadioButton(QString::fromLatin1(justificationNames[i]), justificationBox), justificationIds[i]);
        radios->addWidget(m_justification[i]);
    }
    auto* styleBox = new QWidget(dialog);
    auto* styles = new QHBoxLayout(styleBox);
    m_style[0] = Named(new QRadioButton(QStringLiteral("Upright"), styleBox), "1133");
    m_style[1] = Named(new QRadioButton(QStringLiteral("Italic"), styleBox), "1134");
    styles->addWidget(m_style[0]);
    styles->addWidget(m_style[1]);
    layout->addWidget(justificationBox);
    layout->addWidget(styleBox);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_angle = AddNamedEdit(dialog, form, "1139", "Angle");
    m_angleSpin = AddSpin(dialog, form, m_angle, "1143", 0, 360);
    m_height = AddNamedEdit(dialog, form, "1138", "Height");
    m_heightSpin = AddSpin(dialog, form, m_height, "1142", 0, 1000);
    m_alongSegment = Named(new QCheckBox(QStringLiteral("Along a segment"), dialog), "1336");
    form->addRow(m_alongSegment);
    m_distance = AddNamedEdit(dialog, form, "1337", "Distance");
    m_trueType = Named(new QCheckBox(QStringLiteral("Outline font"), dialog), "1467");
    form->addRow(m_trueType);
    m_face = Named(new QLabel(dialog), "1468");
    form->addRow(m_face);
    m_underline = Named(new QCheckBox(QStringLiteral("Underline"), dialog), "1469");
    form->addRow(m_underline);
    m_fontButton = Named(new QPushButton(QStringLiteral("Font..."), dialog), fontButtonId);
    form->addRow(m_fontButton);
    QObject::connect(m_alongSegment, &QCheckBox::clicked, dialog, [this] { Enable(); });
    QObject::connect(m_trueType, &QCheckBox::clicked, dialog, [this] { Enable(); });
}

void TextSettingsControls::Show(const CTextSettings& s, bool olderFormat)
{
    m_olderFormat = olderFormat;
    // Checking one radio clears the others in its box. An origin outside 0 to 2 checks none and
    // leaves the earlier choice.
    for (int i = 0; i < 3; ++i)
        m_justification[i]->setChecked(i == s.labelOrigin);
    m_style[0]->setChecked(s.style == 0);
    m_style[1]->setChecked(s.style != 0);
    ShowFloat(m_angle, s.orientation);
    ShowFloat(m_height, s.size);
    {
        // Unblocked, the spins would write their reduced values over the edits: a size of 1250.5
        // puts 250 in the spin, and the edit would lose 1250.5.
        const QSignalBlocker a(m_angleSpin), h(m_heightSpin);
        m_angleSpin->setValue(static_cast<int>(s.orientation));
        m_heightSpin->setValue(static_cast<int>(std::fmod(s.size, 1000.0f)));
    }
    m_alongSegment->setChecked(s.alignOnLine != 0);
    ShowFloat(m_distance, s.lineDistance);
    // With the older format the box is shown clear whatever the settings say, and a later Read
    // then stores 0.
    m_trueType->setChecked(s.useWindowsFont != 0 && !olderFormat);
    m_face->setText(QString::fromStdString(s.faceName));
    m_underline->setChecked(s.underline != 0);
    Enable();
}

bool TextSettingsControls::Read(CTextSettings& s) const
{
    // The numbers go to locals first, so that a bad third field cannot leave the first two already
    // stored. The distance is checked even when the text does not follow a segment.
    float angle = s.orientation, height = s.size, distance = s.lineDistance;
    if (!ReadFloat(m_angle, angle) || !ReadFloat(m_height, height) || !ReadFloat(m_distance, distance))
        return false;
    s.orientation = angle;
    s.size = height;
    s.lineDistance = distance;
    // Left is the result when no radio is checked.
    s.labelOrigin = 0;
    for (int i = 0; i < 3; ++i)
        if (m_justification[i]->isChecked())
            s.labelOrigin = i;
    s.style = m_style[1]->isChecked() ? 1 : 0;
    s.alignOnLine = m_alongSegment->isChecked() ? 1 : 0;
    s.useWindowsFont = m_trueType->isChecked() && !m_olderFormat ? 1 : 0;
    s.underline = m_underline->isChecked() ? 1 : 0;
    return true;
}

// The distance is made read-only and not disabled. The underline, font button and face need both
// the newer format and a ticked outline box. Must run after each change to those boxes, since
// setChecked does not raise clicked.
void TextSettingsControls::Enable()
{
    m_distance->setReadOnly(!m_alongSegment->isChecked());
    m_trueType->setEnabled(!m_olderFormat);
    const bool font = !m_olderFormat && m_trueType->isChecked();
    m_underline->setEnabled(font);
    m_fontButton->setEnabled(font);
    m_face->setEnabled(font);
}

void TextSettingsControls::ChooseFont(QWidget* parent, CTextSettings& s)
{
    // The font dialog starts from what is on screen, not from the last stored settings. These
    // values stay in the settings even if the font dialog is then cancelled.
    if (!Read(s))
        return;
    if (ChooseTextFont(parent, s.size, s.fontWeight, s.style, s.underline, s.faceName))
        Show(s, m_olderFormat);
}
