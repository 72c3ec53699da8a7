/*
 * Tests the number edit's paste and key rules, the up-down control with its repeating buttons, and
 * the spin control's range, wrapping and text. Paste and keys are checked from tables in which
 * each case prepares an edit and states the outcome. Repeats are driven by calling the button's
 * OnTimer directly, so no test waits for a real timer. The spin tests follow a double value
 * together with an integer position that counts steps.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/AutoRepeatButton.h>
#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/NumSpinCtrl.h>
#include <ParamWidgets/NumericEdit.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace
{
// Counts the beeps instead of sounding them.
class CountingEdit : public CNumericEdit
{
public:
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

struct PasteCase
{
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* clipboard;
    const char* before;
    // Serves as the caret position when selectionLength is 0.
    int selectionStart;
    int selectionLength;
    bool allowNegative;
    int maxDecimals;
    const char* after;
    // True when nothing was inserted and the edit beeped once. A paste that was merely cut short
    // is not refused and makes no beep.
    bool refused;
};

class NumericEditTest : public ::testing::TestWithParam<PasteCase>, protected Jov3DWidgetsTest::ApplicationFirst
{
};

// Leading blanks are skipped and the text is cut where it stops being a valid number for this
// edit: "  -12.3456abc" becomes -12.3456, or -12.34 with two decimals. The rules look at the text
// around the caret too: pasting "1.5" at the end of "2.25" inserts only the 1, as a second
// separator may not follow.
TEST_P(NumericEditTest, PasteKeepsTheNumericPrefixWhereTheRulesAllowIt)
{
    const PasteCase& c = GetParam();
    CountingEdit edit;
    edit.m_bAllowNegative = c.allowNegative;
    edit.m_chMaxDecimals = static_cast<signed char>(c.maxDecimals);
    edit.setText(QString::fromLatin1(c.before));
    if (c.selectionLength > 0)
        edit.setSelection(c.selectionStart, c.selectionLength);
    else
        edit.setCursorPosition(c.selectionStart);
    // The clipboard is shared by all tests, so each case fills it right before pasting.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));

    edit.OnPaste();

    EXPECT_EQ(edit.text().toStdString(), c.after);
    EXPECT_EQ(edit.beeps, c.refused ? 1 : 0);
}

// In "SelectionReplaced" the old separator lies inside the selection and goes away with it, so
// 9.75 is taken whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericEditTest,
    ::testing::Values(PasteCase{"BlanksAndTrailingLetters", "  -12.3456abc", "", 0, 0, true, 51, "-12.3456", false},
                      PasteCase{"TwoDecimals", "  -12.3456abc", "", 0, 0, true, 2, "-12.34", false},
                      PasteCase{"NegativesRefused", "  -12.3456abc", "", 0, 0, false, 51, "", true},
                      PasteCase{"DigitAfterSign", "3", "-5", 2, 0, true, 51, "-53", false},
                      PasteCase{"DigitBeforeSign", "3", "-5", 0, 0, true, 51, "-5", true},
                      PasteCase{"SecondSeparatorCut", "1.5", "2.25", 4, 0, true, 51, "2.251", false},
                      PasteCase{"WholeNumbersOnly", "12.5", "", 0, 0, true, 0, "12", false},
                      PasteCase{"NothingNumeric", "abc", "7", 1, 0, true, 51, "7", true},
                      PasteCase{"SignOnlyAtTheStart", "-4", "12", 1, 0, true, 51, "12", true},
                      PasteCase{"SelectionReplaced", "9.75", "1.5", 0, 3, true, 51, "9.75", false}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

using Verdict = CNumericEdit::KeyVerdict;

struct KeyCase
{
    const char* name;
    const char* before;
    int caret;
    int maxDecimals;
    bool allowNegative;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Pass lets the edit handle the key, Beep refuses it with a sound and Swallow refuses it
    // silently.
    Verdict verdict;
};

class NumericKeyTest : public ::testing::TestWithParam<KeyCase>, protected Jov3DWidgetsTest::ApplicationFirst
{
};

TEST_P(NumericKeyTest, KeyFilter)
{
    const KeyCase& c = GetParam();
    CNumericEdit edit;
    edit.m_chMaxDecimals = static_cast<signed char>(c.maxDecimals);
    edit.m_bAllowNegative = c.allowNegative;
    edit.setText(QString::fromLatin1(c.before));
    // Has to follow setText, which moves the caret to the end.
    edit.setCursorPosition(c.caret);
    EXPECT_EQ(edit.FilterKey(c.key, c.modifiers), c.verdict);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
// Both minus keys arrive as Qt::Key_Minus; only this modifier tells the keypad's minus, which may
// start a number, from the main one, which is swallowed.
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// The decimal limit depends on the caret: in "1.25" with two decimals a 7 is refused at the end
// but accepted before the separator, where it adds no decimal.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericKeyTest,
    ::testing::Values(KeyCase{"PeriodInWholeNumberEdit", "12", 2, 0, true, Qt::Key_Period, kNone, Verdict::Beep},
                      KeyCase{"PeriodIntoEmptyEdit", "", 0, 0, true, Qt::Key_Period, kNone, Verdict::Pass},
                      KeyCase{"SecondSeparator", "1.5", 3, 51, true, Qt::Key_Period, kNone, Verdict::Beep},
                      KeyCase{"DigitBeyondDecimals", "1.25", 4, 2, true, Qt::Key_7, kNone, Verdict::Beep},
                      KeyCase{"DigitBeforeSeparator", "1.25", 1, 2, true, Qt::Key_7, kNone, Verdict::Pass},
                      KeyCase{"DigitBeforeSign", "-5", 0, 51, true, Qt::Key_3, kNone, Verdict::Beep},
                      KeyCase{"KeypadDigit", "5", 1, 51, true, Qt::Key_3, kPad, Verdict::Pass},
                      KeyCase{"KeypadMinusAtStart", "5", 0, 51, true, Qt::Key_Minus, kPad, Verdict::Pass},
                      KeyCase{"KeypadMinusInside", "5", 1, 51, true, Qt::Key_Minus, kPad, Verdict::Beep},
                      KeyCase{"KeypadMinusRefused", "", 0, 51, false, Qt::Key_Minus, kPad, Verdict::Beep},
                      KeyCase{"MainMinus", "", 0, 51, true, Qt::Key_Minus, kNone, Verdict::Swallow},
                      KeyCase{"Letter", "1", 1, 51, true, Qt::Key_E, kNone, Verdict::Swallow},
                      KeyCase{"Space", "1", 1, 51, true, Qt::Key_Space, kNone, Verdict::Beep},
                      KeyCase{"Paste", "1", 1, 51, true, Qt::Key_V, Qt::ControlModifier, Verdict::Pass},
                      KeyCase{"Delete", "1", 0, 51, true, Qt::Key_Delete, kNone, Verdict::Pass}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(NumericEdit, TypingGoesThroughTheFilterAndCtrlVThroughThePaste)
{
    Jov3DWidgetsTest::EnsureApplication();
    CountingEdit edit;
    edit.m_chMaxDecimals = 2;
    QTest::keyClicks(&edit, "12a.3456");
    EXPECT_EQ(edit.text().toStdString(), "12.34");
    // The letter is swallowed without a sound; the two beeps are for 5 and 6, which would be the
    // third and fourth decimals.
    EXPECT_EQ(edit.beeps, 2);

    edit.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral(" 7.5x"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text().toStdString(), "7.5");
}

class UpDownTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
};

TEST_F(UpDownTest, HoldingPlusStepsFasterAsTheRepeatsGrow)
{
    CNumericUpDownCtrl control;
    control.resize(150, 22);
    CAutoRepeatButton* plus = control.PlusButton();
    QTest::mousePress(plus, Qt::LeftButton);
    // The press itself makes the first step, before any repeat.
    EXPECT_DOUBLE_EQ(control.GetValue(), 1.0);
    EXPECT_EQ(plus->RepeatInterval(), CAutoRepeatButton::kFirstRepeatMs);

    // The value after each tick: ten repeats of 1, ten each of 10, 20, 30 and 40, then 100.
    std::vector<double> steps;
    double previous = control.GetValue();
    // Two ticks past the fiftieth show that the step stays at 100. The value ends at 1 + 10 + 100
    // + 200 + 300 + 400 + 200 = 1211, the leading 1 being the press.
    for (int tick = 0; tick < 52; ++tick)
    {
        plus->OnTimer();
        steps.push_back(control.GetValue() - previous);
        previous = control.GetValue();
    }
    EXPECT_EQ(plus->RepeatInterval(), CAutoRepeatButton::kRepeatMs);
    for (int tick = 0; tick < 52; ++tick)
    {
        const double expected = tick < 10 ? 1 : tick < 20 ? 10 : tick < 30 ? 20 : tick < 40 ? 30 : tick < 50 ? 40 : 100;
        EXPECT_DOUBLE_EQ(steps[tick], expected) << "tick " << tick;
    }

    QTest::mouseRelease(plus, Qt::LeftButton);
    EXPECT_FALSE(plus->IsRepeating());
    // The count selects the step size, so clearing it makes the next press start with steps of 1
    // again.
    EXPECT_EQ(plus->GetRepeatCount(), 0u);
    // A tick that arrives after the release steps nothing.
    const double released = control.GetValue();
    plus->OnTimer();
    EXPECT_DOUBLE_EQ(control.GetValue(), released);
}

TEST_F(UpDownTest, EveryChangeTellsTheOwnerWithTheControlsId)
{
    CNumericUpDownCtrl control;
    ControlNotify::SetControlId(&control, 1234);
    // Set before the spy exists, so its own notifications are not counted.
    control.SetValue(2.0);
    QSignalSpy spy(&control, &CNumericUpDownCtrl::Command);

    QTest::mouseClick(control.MinusButton(), Qt::LeftButton);
    EXPECT_EQ(control.Edit()->text().toStdString(), "1.0");
    // One for the edit's text, one more for the step.
    ASSERT_EQ(spy.count(), 2);
    for (const QList<QVariant>& arguments : spy)
    {
        EXPECT_EQ(arguments.at(0).toInt(), ControlNotify::kEditChange);
        EXPECT_EQ(arguments.at(1).toInt(), 1234);
    }
    control.Edit()->setText(QStringLiteral("abc"));
    // Text that is no number reads as 0.
    EXPECT_DOUBLE_EQ(control.GetValue(), 0.0);
}

TEST_F(UpDownTest, OneLineAndTwoLineLayouts)
{
    CNumericUpDownCtrl line;
    line.resize(200, 20);
    line.show();
    // The widths fill the line without gaps: 117 + 16 + 51 + 16 = 200.
    EXPECT_EQ(line.Caption()->geometry(), QRect(0, 0, 117, 20));
    EXPECT_EQ(line.MinusButton()->geometry(), QRect(117, 0, 16, 20));
    EXPECT_EQ(line.Edit()->geometry(), QRect(133, 0, 51, 20));
    EXPECT_EQ(line.PlusButton()->geometry(), QRect(184, 0, 16, 20));

    CNumericUpDownCtrl twoLines(true);
    twoLines.resize(100, 40);
    twoLines.show();
    EXPECT_EQ(twoLines.Caption()->geometry(), QRect(0, 0, 100, 20));
    // The lower line has a gap of one pixel on each side of the edit: 15 + 1 + 68 + 1 + 15 = 100.
    EXPECT_EQ(twoLines.MinusButton()->geometry(), QRect(0, 20, 15, 20));
    EXPECT_EQ(twoLines.Edit()->geometry(), QRect(16, 20, 68, 20));
    EXPECT_EQ(twoLines.PlusButton()->geometry(), QRect(85, 20, 15, 20));
}

class SpinTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    // Reads the text the user sees, through the line edit that is a child of the spin control.
    QString Text() const { return spin.findChild<QLineEdit*>()->text(); }

    CNumSpinCtrl spin;
};

TEST_F(SpinTest, StepsStopAtTheBoundsOrWrap)
{
    spin.SetRange(0.0, 1.0, 0.1);
    // The integer range is the number of steps between the bounds, 1.0 / 0.1 = 10.
    EXPECT_EQ(spin.GetIntRange(), 10);

    spin.SetValue(0.05);
    // 0.05 - 0.1 would be -0.05, so the value stops at 0; with wrapping on, the same step lands on
    // the upper bound instead.
    spin.OnDeltaPos(-1);
    EXPECT_DOUBLE_EQ(spin.GetPos(), 0.0);
    EXPECT_EQ(spin.GetIntPosition(), 0);

    spin.setWrapping(true);
    spin.SetValue(0.05);
    spin.OnDeltaPos(-1);
    EXPECT_DOUBLE_EQ(spin.GetPos(), 1.0);
    EXPECT_EQ(spin.GetIntPosition(), 10);
    spin.OnDeltaPos(+1);
    EXPECT_DOUBLE_EQ(spin.GetPos(), 0.0);

    // Reaching a bound within rounding is not passing it.
    spin.setWrapping(false);
    // 0.1 has no exact binary form, so the sum after seven steps may miss 1 by a tiny amount. The
    // control has to treat that as having reached the bound.
    spin.SetValue(0.3);
    for (int i = 0; i < 7; ++i)
        spin.stepBy(1);
    EXPECT_EQ(Text().toStdString(), "1");
}

TEST_F(SpinTest, ZeroStepChangesNothingOnTheSpinButton)
{
    spin.SetRange(0.0, 1.0, 0.1);
    spin.SetValue(0.5);
    spin.SetRange(0.0, 1.0, 0.1);
    const int position = spin.GetIntPosition();
    // A step of 0 cannot divide the range, so the integer range and position keep their last
    // values while the new bounds and step are still stored.
    spin.SetRange(-50.0, 50.0, 0.0);
    EXPECT_EQ(spin.GetIntRange(), 10);
    EXPECT_EQ(spin.GetIntPosition(), position);
    EXPECT_DOUBLE_EQ(spin.GetMinimum(), -50.0);
    EXPECT_DOUBLE_EQ(spin.GetStep(), 0.0);
}

TEST_F(SpinTest, RangeIsLimitedAndPositionFollowsTheValue)
{
    spin.SetRange(0.0, 1.0, 1e-6);
    // The range asks for a million steps, more than the control allows, so the count stops at
    // kMaxRange.
    EXPECT_EQ(spin.GetIntRange(), CNumSpinCtrl::kMaxRange);
    spin.SetRange(0.0, 10.0, 1.0);
    spin.SetValue(2.6);
    spin.SetPos(spin.GetPos());
    // 2.6 steps round to the nearest position, 3, and are not cut to 2.
    EXPECT_EQ(spin.GetIntPosition(), 3);
}

struct FormatCase
{
    int precision;
    bool trim;
    double value;
    const char* text;
};

TEST_F(SpinTest, FormatValue)
{
    // Fixes the separator so that the expected texts do not depend on the system's locale.
    spin.SetDecimalSeparator('.');
    // Trimming also drops a separator left bare (2.000 becomes "2") but spares the exponent and
    // the zeros of a whole number ("10"). Very small and very large values switch to exponent
    // form, where the precision applies to the part before the e.
    const FormatCase cases[] = {
        {-1, true, 0.5, "0.5"},         {3, true, 0.5, "0.5"},          {3, false, 0.5, "0.500"},
        {3, true, 1e-20, "1e-20"},      {3, false, 1e-20, "1.000e-20"}, {3, true, 2.0, "2"},
        {2, true, 1.25e30, "1.25e+30"}, {0, true, 10.0, "10"},
    };
    for (const FormatCase& c : cases)
    {
        spin.SetPrecision(c.precision);
        spin.SetTrimTrailingZeros(c.trim);
        EXPECT_EQ(spin.FormatValue(c.value).toStdString(), c.text) << c.precision << " " << c.value;
    }
    // Precision 0 and trimming are still set from the last case, yet the format string alone
    // decides the text.
    spin.SetFormatString(QStringLiteral("%.2f mm"));
    spin.SetValue(3.14159);
    EXPECT_EQ(Text().toStdString(), "3.14 mm");
}
} // namespace
