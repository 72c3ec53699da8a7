/*
 * Joins a caption, an edit and two auto-repeat buttons into one number control. The edit's text is
 * the master: GetValue parses it into m_value before returning it, and StepValue adds a step that
 * grows with the button's repeat count and writes the result back. Changes of the text reach the
 * owner as Command, and Layout places the parts on one line or on two.
 */
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <algorithm>

#include <Jov3DWidgets/AutoRepeatButton.h>
#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <ParamWidgets/NumericEdit.h>

#include <Jov3D/NumberText.h>

namespace
{
// Widths of the one-line layout, counted from the right edge.
constexpr int kButtonWidth = 16;
constexpr int kEditWidth = 51;
} // namespace

CNumericUpDownCtrl::CNumericUpDownCtrl(const bool& vertical, QWidget* parent)
    : QWidget(parent), m_caption(new CColorStatic(this)), m_edit(new CNumericEdit(this)),
      m_plus(new CAutoRepeatButton(QStringLiteral("+"), this)),
      m_minus(new CAutoRepeatButton(QStringLiteral("-"), this)), m_vertical(vertical)
{
    ControlNotify::SetControlId(m_caption, kCaptionId);
    ControlNotify::SetControlId(m_edit, kEditId);
    ControlNotify::SetControlId(m_plus, kPlusId);
    ControlNotify::SetControlId(m_minus, kMinusId);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFocusPolicy(Qt::TabFocus);
    m_minus->setFocusPolicy(Qt::TabFocus);
    m_plus->setFocusPolicy(Qt::TabFocus);
    m_edit->setText(NumberText::OneDecimal(m_value));
    // Connected once the first text is in place, so construction sends no Command.
    connect(m_edit, &QLineEdit::textChanged, this, &CNumericUpDownCtrl::NotifyChange);
    connect(m_plus, &CAutoRepeatButton::Command, this, [this] { StepValue(+1, m_plus->GetRepeatCount()); });
    connect(m_minus, &CAutoRepeatButton::Command, this, [this] { StepValue(-1, m_minus->GetRepeatCount()); });
    Layout();
}

// Returns a reference to m_value, which the next GetValue or SetValue overwrites; a caller that
// needs the number longer must copy it.
const double& CNumericUpDownCtrl::GetValue()
{
    m_value = NumberText::LeadingNumber(m_edit->text());
    return m_value;
}

void CNumericUpDownCtrl::SetValue(double value)
{
    m_value = value;
    // The text keeps one decimal, so 2.34 shows as 2.3, and that is what GetValue returns next. A
    // changed text also sends Command.
    m_edit->setText(NumberText::OneDecimal(value));
}

void CNumericUpDownCtrl::SetWindowText(const QString& text)
{
    setWindowTitle(text);
    m_caption->setText(text);
    updateGeometry();
}

int CNumericUpDownCtrl::StepSize(unsigned repeatCount)
{
    // Up to count 9 the step is 1, then the count cut to tens, so 37 gives 30, and from 50 on it
    // is 100.
    if (repeatCount >= 50)
        return 100;
    if (repeatCount < 10)
        return 1;
    return static_cast<int>(repeatCount / 10) * 10;
}

void CNumericUpDownCtrl::StepValue(const int& direction, const unsigned& repeatCount)
{
    const double value = direction * StepSize(repeatCount) + GetValue();
    SetValue(value);
    NotifyChange();
}

QSize CNumericUpDownCtrl::minimumSizeHint() const
{
    const int captionWidth =
        m_caption->text().isEmpty() ? 0 : m_caption->fontMetrics().horizontalAdvance(m_caption->text()) + 4;
    const int editHeight = m_edit->minimumSizeHint().height();
    if (!m_vertical)
        return {captionWidth + 2 * kButtonWidth + kEditWidth, editHeight};
    return {std::max(captionWidth, 2 * kButtonWidth + kEditWidth), m_caption->sizeHint().height() + editHeight};
}

void CNumericUpDownCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CNumericUpDownCtrl::Layout()
{
    const int w = width();
    const int h = height();
    if (!m_vertical)
    {
        // At width 200 the edit starts at 200 - 16 - 51 = 133, between the minus button at 117 and
        // the plus button at 184.
        const int editLeft = w - kButtonWidth - kEditWidth;
        m_caption->setGeometry(0, 0, std::max(0, editLeft - kButtonWidth), h);
        m_minus->setGeometry(editLeft - kButtonWidth, 0, kButtonWidth, h);
        m_edit->setGeometry(editLeft, 0, kEditWidth, h);
        m_plus->setGeometry(w - kButtonWidth, 0, kButtonWidth, h);
        return;
    }
    const int half = h / 2;
    m_caption->setGeometry(0, 0, w, half);
    // The lower row takes the odd pixel of the height, and the buttons are a pixel narrower than
    // their share to leave a gap beside the edit.
    m_minus->setGeometry(0, half, kButtonWidth - 1, h - half);
    m_edit->setGeometry(kButtonWidth, half, std::max(0, w - 2 * kButtonWidth), h - half);
    m_plus->setGeometry(w - kButtonWidth + 1, half, kButtonWidth - 1, h - half);
}

void CNumericUpDownCtrl::NotifyChange() { emit Command(ControlNotify::kEditChange, ControlNotify::ControlId(this)); }
