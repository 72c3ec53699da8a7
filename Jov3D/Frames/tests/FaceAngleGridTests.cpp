/*
 * Tests the step and angle table through real key and mouse events as well as direct calls. Each
 * test makes its own Grid, which shows four pairs and records every notification, so the order and
 * number of calls can be checked along with the pairs and the cell texts.
 */
#include <Jov3DFrames/UGFaceAngleStepPairs.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace
{
using Notice = std::tuple<int, int, int>;

struct Grid
{
    Grid()
    {
        grid.resize(300, 300);
        // Filling the table sends no notification, so a test starts with an empty record although
        // the callback is set first.
        grid.onNotify = [this](int code, int row, int column) { notices.emplace_back(code, row, column); };
        grid.SetPairs({{0, 0.0}, {1, 45.0}, {2, 90.0}, {3, 37.5}});
        grid.show();
        QApplication::processEvents();
    }
    // The editor is created as a child of the viewport. The result is null while none exists.
    QLineEdit* Editor() const { return grid.viewport()->findChild<QLineEdit*>(); }

    CUGFaceAngleStepPairs grid;
    std::vector<Notice> notices;
};
} // namespace

TEST(FaceAngleGrid, TheAngleEditorTakesOnlyDigitsSignPointAndErasers)
{
    const struct
    {
        // Erasers are given with empty text and must be taken by their key alone, while the left
        // arrow, also without text, must be refused.
        int key;
        const char* text;
        bool taken;
    } cases[] = {{Qt::Key_0, "0", true},      {Qt::Key_9, "9", true},        {Qt::Key_Minus, "-", true},
                 {Qt::Key_Period, ".", true}, {Qt::Key_Backspace, "", true}, {Qt::Key_Delete, "", true},
                 {Qt::Key_A, "a", false},     {Qt::Key_Comma, ",", false},   {Qt::Key_Plus, "+", false},
                 {Qt::Key_Space, " ", false}, {Qt::Key_E, "e", false},       {Qt::Key_Left, "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CUGFaceAngleStepPairs::IsEditKey(c.key, QString::fromLatin1(c.text)), c.taken) << c.text;

    // Typed into the editor of a cell.
    Grid g;
    g.grid.setCurrentCell(1, 0);
    g.grid.StartEditing();
    QLineEdit* editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    // The editor opens with the cell's text, "45", which would otherwise mix with the typed keys.
    editor->clear();
    QTest::keyClicks(editor, "-1a2.5x");
    // The "a" and the "x" are swallowed one by one and the other keys arrive in order, so
    // "-1a2.5x" leaves "-12.5".
    EXPECT_EQ(editor->text(), "-12.5");
}

TEST(FaceAngleGrid, CellsShowStepsAndAnglesAndAnEmptyListKeepsTheHeadings)
{
    Grid g;
    EXPECT_EQ(g.grid.rowCount(), 4);
    EXPECT_EQ(g.grid.GetCellText(-1, -1), "Step #");
    EXPECT_EQ(g.grid.GetCellText(0, -1), "Angle");
    EXPECT_EQ(g.grid.GetCellText(-1, 3), "3");
    EXPECT_EQ(g.grid.GetCellText(0, 3), "37.5");
    EXPECT_EQ(g.grid.item(2, 0)->text(), "90");
    EXPECT_EQ(g.grid.verticalHeaderItem(1)->text(), "1");
    EXPECT_EQ(g.grid.horizontalHeaderItem(0)->text(), "Angle");

    g.grid.SetPairs({});
    EXPECT_EQ(g.grid.rowCount(), 0);
    EXPECT_EQ(g.grid.columnCount(), 1);
    EXPECT_EQ(g.grid.GetCellText(-1, -1), "Step #");
    // Row 0 lies outside an empty list and gives an empty text, while the headings at -1 are still
    // there.
    EXPECT_EQ(g.grid.GetCellText(0, 0), "");
}

TEST(FaceAngleGrid, AClickEditsTheCellOnceAndTheNewAngleGoesToItsRow)
{
    Grid g;
    const QRect cell = g.grid.visualItemRect(g.grid.item(2, 0));
    // Sends a press and a release, so both connected signals reach StartEditing.
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(g.grid.IsEditing());
    // Pressed and released: one edit, told once.
    EXPECT_EQ(g.notices, (std::vector<Notice>{{CUGFaceAngleStepPairs::kEditStarted, 2, 0}}));
    QLineEdit* editor = g.Editor();
    ASSERT_NE(editor, nullptr);
    editor->setText("12.5");
    // What Enter in the editor does.
    emit g.grid.itemDelegate()->commitData(editor);
    // Comes after the commit, as the text has to be taken from the editor before it closes.
    emit g.grid.itemDelegate()->closeEditor(editor);
    EXPECT_FALSE(g.grid.IsEditing());
    ASSERT_EQ(g.notices.size(), 2u);
    EXPECT_EQ(g.notices[1], (Notice{CUGFaceAngleStepPairs::kAngleSet, 2, 0}));
    EXPECT_EQ(g.grid.GetPairs()[2], (CUGFaceAngleStepPairs::StepAngle{2, 12.5}));
    EXPECT_EQ(g.grid.item(2, 0)->text(), "12.5");
    // The row above keeps its pair, so the edit touched its own row alone.
    EXPECT_EQ(g.grid.GetPairs()[1], (CUGFaceAngleStepPairs::StepAngle{1, 45.0}));
}

TEST(FaceAngleGrid, ATextWithoutANumberKeepsTheAngle)
{
    Grid g;
    // The key filter lets these texts be typed, yet none of them holds a number.
    for (const char* text : {"", "-", ".", "-."})
    {
        g.grid.SetCell(0, 1, text);
        EXPECT_EQ(g.grid.GetPairs()[1].second, 45.0) << text;
    }
    g.grid.SetCell(0, 1, "-7.25");
    EXPECT_EQ(g.grid.GetPairs()[1].second, -7.25);
    // Outside the list the pairs stay, and the page is still told.
    g.grid.SetCell(0, 9, "5");
    g.grid.SetCell(-1, 1, "5");
    EXPECT_EQ(g.grid.GetPairs().size(), 4u);
    EXPECT_EQ(g.grid.GetPairs()[1].second, -7.25);
    // Four texts that do not read, one that does and two calls outside the list: 4 + 1 + 2 = 7.
    EXPECT_EQ(g.notices.size(), 7u);
}
