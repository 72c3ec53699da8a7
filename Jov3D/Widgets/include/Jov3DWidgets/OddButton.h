#pragma once

#include <QPushButton>

// A button that draws itself whatever its dialog type, keeping the type (push, default push,
// check box, radio button) to answer as that type would.
class COddButton : public QPushButton
{
public:
    // The button types of a dialog resource (the low four style bits).
    enum ButtonType
    {
        kPushButton = 0,
        kDefPushButton = 1,
        kCheckBox = 2,
        kAutoCheckBox = 3,
        kRadioButton = 4,
        kAutoRadioButton = 9,
        kNoType = 15,
    };

    // type: the dialog resource's type; a default push button becomes a push button that is
    // the default one.
    explicit COddButton(int type = kPushButton, const QString& text = QString(), QWidget* parent = nullptr);

    // The dialog moving its default: push and default push types set whether this one is it.
    void SetButtonStyle(int type);

    int GetButtonType() const { return m_type; }
    bool IsDefault() const { return m_isDefault; }
    bool CanBeDefault() const { return m_canBeDefault; }
    bool IsCheckBoxType() const { return (m_type & 2) != 0; }
    bool IsRadioType() const { return (m_type & 4) != 0 || ((m_type & 1) && (m_type & 8)); }

private:
    bool m_canBeDefault = true;
    bool m_isDefault = false;
    int m_type = kNoType;
};
