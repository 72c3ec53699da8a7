#pragma once

#include <QPushButton>
#include <QTimer>

// A push button that keeps sending its click while it is held: one at the press, then one per
// timer tick, 200 ms to the first repeat and 100 ms between the others.
class CAutoRepeatButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int kFirstRepeatMs = 200;
    static constexpr int kRepeatMs = 100;

    explicit CAutoRepeatButton(const QString& text = QString(), QWidget* parent = nullptr);

    // The clicks sent by the timer since the button was pressed.
    unsigned GetRepeatCount() const { return m_repeatCount; }
    bool IsRepeating() const { return m_timer.isActive(); }
    int RepeatInterval() const { return m_timer.interval(); }
    // One tick of the repeat timer.
    void OnTimer();

signals:
    // notification ControlNotify::kButtonClicked and the button's id.
    void Command(int notification, int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SendCommand();

    QTimer m_timer;
    unsigned m_repeatCount = 0;
};
