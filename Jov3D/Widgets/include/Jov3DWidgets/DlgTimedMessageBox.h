#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

// A message box that closes itself when its time is over, as if its default button had been
// pressed, and counts the seconds left down in its text meanwhile. It ticks once a second on
// the main thread while it is shown.
class CDlgTimedMessageBox
{
public:
    // format: a text with one "%lu" (the whole seconds left) put after the message, empty for
    // none; parent: the box's owner, the active window when null.
    CDlgTimedMessageBox(QString message, QString format, QString caption, QMessageBox::Icon icon,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                        uint32_t timeoutMs, QWidget* parent = nullptr);

    // Shows the box and waits for it; the button that closed it. closedByUser (optional) is set
    // to whether the user closed it before the time was over.
    QMessageBox::StandardButton DoModal(bool* closedByUser = nullptr);

    // The milliseconds clock the time is measured on (a steady clock unless replaced).
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }
    // One tick: the text counts down, or the box closes once the time is over.
    void OnTimer();

    // The box while it is shown, else null.
    QMessageBox* Box() const { return m_box.data(); }
    QTimer& Timer() { return m_timer; }
    QString CurrentText() const { return m_currentText; }
    bool IsActive() const { return m_active; }
    bool TimedOut() const { return m_timedOut; }

private:
    QString TextWithSeconds(uint32_t seconds) const;

    QString m_message;
    QString m_format;
    QString m_caption;
    QMessageBox::Icon m_icon;
    QMessageBox::StandardButtons m_buttons;
    QMessageBox::StandardButton m_defaultButton;
    uint32_t m_timeout;
    QPointer<QWidget> m_parent;
    std::function<uint32_t()> m_clock;
    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    QString m_currentText;
    uint32_t m_start = 0;
    bool m_active = false;
    bool m_timedOut = false;
};

// The box the 3D view shows while it sends a picture to the clipboard: "Sending to clipboard",
// then "in the next 1 sec !", closed by itself after about a second.
QMessageBox::StandardButton SendingToClipboardBox(bool* closedByUser = nullptr, QWidget* parent = nullptr);
