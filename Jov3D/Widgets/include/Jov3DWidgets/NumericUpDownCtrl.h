#pragma once

#include <QWidget>

class CAutoRepeatButton;
class CColorStatic;
class CNumericEdit;

// A caption, a numeric edit and a "-" and a "+" button in one dialog item. Holding a button
// steps the value faster the longer it is held. The owner hears of every change through
// Command (ControlNotify::kEditChange and the control's id) and reads the value back.
class CNumericUpDownCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEditId = 10901;
    static constexpr int kPlusId = 10902;
    static constexpr int kMinusId = 10903;
    static constexpr int kCaptionId = 10904;

    // vertical: caption above, buttons and edit below; else all on one line.
    explicit CNumericUpDownCtrl(const bool& vertical = false, QWidget* parent = nullptr);

    // Reads the edit's text (0.0 when it is no number) and keeps it as the value.
    const double& GetValue();
    // Keeps the value and shows it with one decimal.
    void SetValue(double value);
    // The control's own text, shown by the caption.
    void SetWindowText(const QString& text);

    // direction +1 or -1; the step grows with the repeat counter of the held button.
    virtual void StepValue(const int& direction, const unsigned& repeatCount);
    // The step size for a repeat counter: 1, then 10, 20, 30 and 40 per ten repeats, then 100.
    static int StepSize(unsigned repeatCount);

    CColorStatic* Caption() const { return m_caption; }
    CNumericEdit* Edit() const { return m_edit; }
    CAutoRepeatButton* PlusButton() const { return m_plus; }
    CAutoRepeatButton* MinusButton() const { return m_minus; }

    // Room for the caption's text, both buttons and the edit at its least height, so that a
    // layout never squashes them.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

signals:
    void Command(int notification, int id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void NotifyChange();

    CColorStatic* m_caption;
    CNumericEdit* m_edit;
    CAutoRepeatButton* m_plus;
    CAutoRepeatButton* m_minus;
    bool m_vertical;
    double m_value = 0.0;
};
