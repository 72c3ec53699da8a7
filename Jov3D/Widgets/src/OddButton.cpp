/*
 * Sets up a push button from a style number, of which only the low four bits count.
 */
#include <Jov3DWidgets/OddButton.h>

COddButton::COddButton(int type, const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    m_type = type & 0xF;
    if (m_type == kDefPushButton)
    {
        // A default button is kept as a plain one plus a flag, so the test below needs one type
        // only.
        m_type = kPushButton;
        m_isDefault = true;
    }
    m_canBeDefault = true;
    setAutoDefault(m_canBeDefault && m_type == kPushButton);
    setDefault(m_isDefault);
}

void COddButton::SetButtonStyle(int type)
{
    const int newType = type & 0xF;
    if (newType == kPushButton || newType == kDefPushButton)
    {
        m_isDefault = newType == kDefPushButton;
        setDefault(m_isDefault);
    }
    update();
}
