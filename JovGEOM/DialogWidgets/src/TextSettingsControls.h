#pragma once

// The settings controls the text dialog and the text settings dialog share: justification
// (radios 1135 to 1137), style (1133 upright, 1134 slanted), angle (1139, spin 1143 from 0 to
// 360), height (1138, spin 1142 from 0 to 1000 showing the whole part modulo 1000), along a
// segment (1336) at the distance (1337, read-only unless 1336), outline font (1467) with its face
// (1468), underline (1469) and font button, which only the outline font enables.

#include <Input/TextSettings.h>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// A spin below the edit in the form, named id, that writes its value into the edit.
QSpinBox* AddSpin(QWidget* parent, QFormLayout* form, QLineEdit* buddy, const char* id, int low, int high);

class TextSettingsControls
{
public:
    TextSettingsControls(QWidget* dialog, QVBoxLayout* layout, const char* fontButtonId);

    // olderFormat (the profile's "FichiersForcerV8"): the outline font is off and cannot be chosen.
    void Show(const CTextSettings& settings, bool olderFormat);
    // False, told, when a number field holds no number; nothing is stored then.
    bool Read(CTextSettings& settings) const;
    void Enable();
    QPushButton* FontButton() const { return m_fontButton; }
    // The font dialog from the settings; shown again on OK.
    void ChooseFont(QWidget* parent, CTextSettings& settings);

private:
    bool m_olderFormat = false;
    QRadioButton* m_justification[3] = {};
    QRadioButton* m_style[2] = {};
    QLineEdit* m_angle = nullptr;
    QSpinBox* m_angleSpin = nullptr;
    QLineEdit* m_height = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QCheckBox* m_alongSegment = nullptr;
    QLineEdit* m_distance = nullptr;
    QCheckBox* m_trueType = nullptr;
    QLabel* m_face = nullptr;
    QCheckBox* m_underline = nullptr;
    QPushButton* m_fontButton = nullptr;
};
