// The formula dialog and the two parameter dialogs run modally and driven through their controls.
#include <DialogWidgets/ParameterDialogs.h>

#include "DialogTestSupport.h"

#include <TestSupport/MessageRecorder.h>

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ParameterDialogs : public ::testing::Test
{
protected:
    ParameterDialogs() { WidgetApplication(); }

    // Default and current value are given separately, so a test can tell which of the two a button
    // or an edit changed.
    static CParamItem Item(const char* name, float defaultValue, float currentValue)
    {
        CParamItem item;
        item.SetName(name);
        item.SetDescription(std::string(name) + " (mm)");
        item.SetDefaultValue(defaultValue);
        item.SetCurrentValue(currentValue);
        return item;
    }
    // Opens the editor of a list cell, types text and leaves the editor open.
    static void TypeInCell(QWidget* dialog, int row, int column, const char* text)
    {
        // A failed ASSERT in this helper returns from the helper alone; the calling script carries
        // on. The columns are 0 name, 1 description, 2 default value and 3 current value.
        auto* list = Control<CListCtrlParam>(dialog, "1569");
        ASSERT_NE(list, nullptr);
        // The click goes to the viewport because visualRect gives viewport coordinates. The centre
        // of the cell avoids hitting a neighbour.
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_NE(list->PendingEditor(), nullptr);
        list->PendingEditor()->setText(text);
    }

    TestSupport::MessageRecorder messages;
    QtParametricDialogs dialogs{nullptr};
};

TEST_F(ParameterDialogs, FormulaOkRefusedUntilEveryLineReads)
{
    std::string text = "a = 1";
    int attempts = 0;
    WhenModal([&](QWidget* dialog) {
        auto* edit = Control<QPlainTextEdit>(dialog, "1554");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText().toStdString(), "a = 1");
        EXPECT_FALSE(edit->textCursor().hasSelection());
        edit->setPlainText("a = 3\nb = a * (");
        Click(dialog, "1343");
        attempts = dialog->isVisible() ? 1 : 0;
        // A line with a bare name, "x", is accepted. The text then reaches the caller exactly as
        // typed, without spaces being added or removed.
        edit->setPlainText("a = 3\nb = a*2\nx");
        Click(dialog, "1343");
    });
    EXPECT_TRUE(dialogs.RunFormula(nullptr, text));
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("Line 2"), std::string::npos) << messages.Texts()[0];
    EXPECT_EQ(text, "a = 3\nb = a*2\nx");
}

TEST_F(ParameterDialogs, FormulaClearThenCancelKeepsTheText)
{
    std::string text = "a = 1";
    bool clearedWithFocus = false;
    WhenModal([&](QWidget* dialog) {
        auto* edit = Control<QPlainTextEdit>(dialog, "1554");
        Click(dialog, "1556");
        // Clearing must also return the focus to the editor, so that the user can type at once.
        // Cancel then leaves the caller's text alone.
        clearedWithFocus = edit->toPlainText().isEmpty() && dialog->focusWidget() == edit;
        Click(dialog, "1555");
    });
    EXPECT_FALSE(dialogs.RunFormula(nullptr, text));
    EXPECT_TRUE(clearedWithFocus);
    EXPECT_EQ(text, "a = 1");

    // An empty text is confirmed as empty.
    WhenModal([&](QWidget* dialog) {
        Click(dialog, "1556");
        Click(dialog, "1343");
    });
    EXPECT_TRUE(dialogs.RunFormula(nullptr, text));
    EXPECT_EQ(text, "");
}

TEST_F(ParameterDialogs, DefinitionsOkTakesTheOpenEditAndCancelKeepsTheItems)
{
    const CParamItemArray given = {Item("L", 100, 100), Item("W", 50, 60)};
    CParamItemArray items = given;
    WhenModal([&](QWidget* dialog) {
        // Cancel drops the cell edit that is still open, so the caller's items compare equal to
        // the ones given.
        TypeInCell(dialog, 1, 2, "55");
        Click(dialog, "2");
    });
    EXPECT_FALSE(dialogs.RunParameterDefinitions(nullptr, items));
    EXPECT_EQ(items, given);

    WhenModal([&](QWidget* dialog) {
        // Opening the next cell commits this one, so "Length" is kept although nothing confirmed
        // it.
        TypeInCell(dialog, 0, 1, "Length");
        TypeInCell(dialog, 1, 2, "55"); // still open when OK is pressed
        Click(dialog, "1");
    });
    EXPECT_TRUE(dialogs.RunParameterDefinitions(nullptr, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetDescription(), "Length");
    EXPECT_EQ(items[1].GetDefaultValue(), 55.0f);
    // Editing the default to 55 leaves the current value at 60.
    EXPECT_EQ(items[1].GetCurrentValue(), 60.0f);

    // An empty list: the rows the user enters.
    items.clear();
    WhenModal([&](QWidget* dialog) {
        // An empty array still shows a row to type in. Only the row that was filled comes back,
        // giving one item.
        TypeInCell(dialog, 0, 0, "H");
        TypeInCell(dialog, 0, 3, "12.5");
        Click(dialog, "1");
    });
    EXPECT_TRUE(dialogs.RunParameterDefinitions(nullptr, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].GetName(), "H");
    EXPECT_EQ(items[0].GetCurrentValue(), 12.5f);
}

TEST_F(ParameterDialogs, ValuesButtonsCopyAtOnceAndStayAfterCancel)
{
    CDlgParameterValues dialog(nullptr);
    // The dialog is run directly here, without RunParameterValues, so that its own m_items can be
    // looked at after Cancel.
    dialog.m_items = {Item("L", 100, 120), Item("W", 50, 60)};
    WhenModal([&](QWidget* shown) {
        TypeInCell(shown, 1, 3, "65"); // an edit in progress counts
        // Copies the current values over the defaults: 100 becomes 120, and 50 becomes the 65
        // still being typed. Cancel does not take this back from m_items.
        Click(shown, "1343");
        Click(shown, "2");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_items[0].GetDefaultValue(), 120.0f);
    EXPECT_EQ(dialog.m_items[1].GetDefaultValue(), 65.0f);

    CParamItemArray items = {Item("L", 100, 120)};
    WhenModal([&](QWidget* shown) {
        Click(shown, "1344");
        Click(shown, "2");
    });
    // The wrapper hands the items back only on OK, so what the button did inside the dialog is
    // lost with Cancel.
    EXPECT_FALSE(dialogs.RunParameterValues(nullptr, items));
    EXPECT_EQ(items[0].GetCurrentValue(), 120.0f); // the caller reads nothing back

    WhenModal([&](QWidget* shown) {
        Click(shown, "1344");
        // An edit made after the button wins: the current value ends at 130.5, and the default is
        // still 100.
        TypeInCell(shown, 0, 3, "130.5");
        Click(shown, "1");
    });
    EXPECT_TRUE(dialogs.RunParameterValues(nullptr, items));
    EXPECT_EQ(items[0].GetCurrentValue(), 130.5f);
    EXPECT_EQ(items[0].GetDefaultValue(), 100.0f);
}

TEST_F(ParameterDialogs, ResizingMovesTheButtonsWithTheirCorners)
{
    CDlgParameterValues dialog(nullptr);
    const auto geometry = [&](const char* id) { return Control<QWidget>(&dialog, id)->geometry(); };
    // The dialog is not shown yet, so the list keeps the width it was built with, 504.
    dialog.resize(500, 300); // before the controls are measured: nothing moves
    EXPECT_EQ(geometry("1569").width(), 520 - 16);
    // Showing the dialog measures the controls. The geometry taken at 500 by 300 is the base for
    // all the later comparisons.
    dialog.show();
    dialog.resize(500, 300);
    std::vector<QRect> before;
    for (const char* id : {"1569", "1", "2", "1343", "1344"})
        before.push_back(geometry(id));
    // Growing by 100 and 80 stretches the list with its top left fixed and moves "1", "2" and
    // "1343" by the full amount, since they follow the bottom right corner.
    dialog.resize(600, 380);
    EXPECT_EQ(geometry("1569").size(), before[0].size() + QSize(100, 80));
    EXPECT_EQ(geometry("1569").topLeft(), before[0].topLeft());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(geometry(std::vector<const char*>{"1569", "1", "2", "1343"}[i]), before[i].translated(100, 80));
    EXPECT_EQ(geometry("1344"), before[4].translated(0, 80)); // bottom left
    // Smaller than the base: 420 - 500 = -80 and 260 - 300 = -40. The offsets still hold against
    // the first geometry, so going through 600 by 380 has left no drift.
    dialog.resize(420, 260);
    EXPECT_EQ(geometry("2"), before[2].translated(-80, -40));
    EXPECT_EQ(geometry("1344"), before[4].translated(0, -40));
    dialog.hide();
}
} // namespace
