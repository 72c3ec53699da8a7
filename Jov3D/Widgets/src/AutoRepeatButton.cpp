/*
 * Sends its command at once on a left press, then repeatedly from a single-shot timer that OnTimer
 * rearms while the button stays down. The release stops the timer and clears the count.
 */
#include <Jov3DWidgets/AutoRepeatButton.h>

#include <Jov3DWidgets/ControlNotify.h>

#include <QMouseEvent>

CAutoRepeatButton::CAutoRepeatButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CAutoRepeatButton::OnTimer);
}

void CAutoRepeatButton::OnTimer()
{
    // A timeout that finds the button up ends the chain, because nothing else rearms the timer.
    if (!isDown())
        return;
    m_timer.start(kRepeatMs);
    SendCommand();
    ++m_repeatCount;
}

void CAutoRepeatButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_repeatCount = 0;
        SendCommand();
        m_timer.start(kFirstRepeatMs);
    }
    QPushButton::mousePressEvent(event);
}

void CAutoRepeatButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_timer.stop();
        m_repeatCount = 0;
    }
    QPushButton::mouseReleaseEvent(event);
}

void CAutoRepeatButton::SendCommand() { emit Command(ControlNotify::kButtonClicked, ControlNotify::ControlId(this)); }
