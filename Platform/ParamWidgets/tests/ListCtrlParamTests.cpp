// The parameter list at the widget as the 3D program's dialogs set it up: columns from their
// description, editors opened by clicks, walks, and what the list tells its owner.
#include "ParamListFixture.h"

#include <TestSupport/CapturingAppender.h>

#include <QHeaderView>

namespace
{
using ParamListTest::Notification;

// One column description and what is expected of a single column in it: count is the number of
// columns the whole text yields, column the index of the one that is checked.
struct ColumnCase
{
    const char* description;
    int count;
    int column;
    const char* caption;
    int width;
    Qt::Alignment alignment;
    int editable;
    int kind;
};

// The fields of a column are caption, width, alignment, editable and kind, in that order.
TEST(ListCtrlParamColumns, DescriptionsFromTheColumnText)
{
    ParamListTest::Application();
    const char* steps =
        "Step,35,1,0,1;x,55,1,1,2;y,55,1,1,2;z,55,1,1,2;Quat.,95,1,0,5;Fold %,52,1,1,2;Visible,50,1,1,0";
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // "Name" alone shows the defaults: width 100, left, read-only, kind 0. In "b,40,7,2" the
    // unknown alignment 7 falls back to left, and an editable field of 2 counts as 0. In the case
    // with empty fields, 20 becomes the width, 2 the right alignment, 1 editable and 0 the kind.
    const ColumnCase cases[] = {
        {"#,35,1,0,1;x,50,1,1,2", 2, 0, "#", 35, centre, 0, 1},
        {"#,35,1,0,1;x,50,1,1,2", 2, 1, "x", 50, centre, 1, 2},
        {"Name", 1, 0, "Name", 100, left, 0, 0},
        // Empty parts and fields are dropped, so the later fields move forward.
        {";;a,,20,2,1,0;", 1, 0, "a", 20, Qt::AlignRight | Qt::AlignVCenter, 1, 0},
        {"b,40,7,2", 1, 0, "b", 40, left, 0, 0},
        {steps, 7, 4, "Quat.", 95, centre, 0, 5},
        {steps, 7, 5, "Fold %", 52, centre, 1, 2},
        {steps, 7, 6, "Visible", 50, centre, 1, 0},
    };
    for (const ColumnCase& c : cases)
    {
        CListCtrlParam list;
        // Starts from three other columns, so that any left over from an earlier description would
        // show in the count.
        list.SetColumnHeader(QStringLiteral("old,10;older,10;oldest,10"));
        EXPECT_TRUE(list.SetColumnHeader(QString::fromUtf8(c.description))) << c.description;
        ASSERT_EQ(list.columnCount(), c.count) << c.description;
        ASSERT_EQ(list.Columns().size(), static_cast<size_t>(c.count)) << c.description;
        const CListCtrlParam::CParamColumn& column = list.Columns()[c.column];
        EXPECT_EQ(list.horizontalHeaderItem(c.column)->text().toStdString(), c.caption) << c.description;
        EXPECT_EQ(list.columnWidth(c.column), c.width) << c.description;
        EXPECT_EQ(column.width, c.width) << c.description;
        EXPECT_EQ(Qt::Alignment(list.horizontalHeaderItem(c.column)->textAlignment()), c.alignment) << c.description;
        EXPECT_EQ(column.editable, c.editable) << c.description;
        EXPECT_EQ(column.editKind, c.kind) << c.description;
    }
    CListCtrlParam list;
    list.SetColumnHeader(QStringLiteral("a,10"));
    // A description without a single caption fails, yet it still removes the column that was
    // there.
    EXPECT_FALSE(list.SetColumnHeader(QStringLiteral(";,;")));
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_TRUE(list.Columns().empty());
}

// Columns 1 and 2 are editable decimals, column 0 is read-only, and column 3 is read-only too but
// reports clicks. The tests rely on this mix and on the start texts, such as "12" in row 1, column
// 2.
class ListCtrlParamTest : public ParamListTest::Fixture
{
protected:
    ListCtrlParamTest() : Fixture("Step,35,1,0,1;x,55,1,1,2;y,55,1,1,2;Quat.,95,1,0,5", 400) {}
};

// Notifications() empties the recorder, so each comparison covers only what was sent since the
// previous one.
TEST_F(ListCtrlParamTest, EnterStoresOneDecimalAndOpensTheNextEditableCell)
{
    Click(0, 1);
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{ParamListNotify::kBeginCellEdit, 0, 1}}));
    QLineEdit* editor = list.OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "1");
    EXPECT_EQ(editor->geometry(), list.visualRect(list.model()->index(0, 1)));

    editor->clear();
    QTest::keyClicks(editor, "2.34");
    // Return goes to the open editor. The typed 2.34 is stored rounded to one decimal, as 2.3.
    Key(Qt::Key_Return);

    EXPECT_EQ(list.GetItemText(0, 1).toStdString(), "2.3");
    // The order counts: the owner hears of the finished cell before the next one opens.
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{ParamListNotify::kCellEdited, 0, 1},
                                                          {ParamListNotify::kBeginCellEdit, 0, 2}}));
    ASSERT_NE(list.OpenEditor(), nullptr);
    EXPECT_EQ(list.OpenEditor()->text().toStdString(), "2");
    EXPECT_EQ(list.CurrentEditColumn(), 2);
}

TEST_F(ListCtrlParamTest, TabWalksTheEditableCellsAroundTheList)
{
    Click(0, 1);
    // Going back from the first editable cell wraps to the last one, row 2, column 2. Column 3 is
    // skipped because it is not editable.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(list.CurrentEditRow(), 2);
    EXPECT_EQ(list.CurrentEditColumn(), 2);
    // Leaving a cell commits it, in its column's one-decimal form.
    EXPECT_EQ(list.GetItemText(0, 1).toStdString(), "1.0");

    Key(Qt::Key_Tab);
    EXPECT_EQ(list.CurrentEditRow(), 0);
    EXPECT_EQ(list.CurrentEditColumn(), 1);

    // Up and Down wrap too, but stay in their column: from row 0 up to row 2, and down again to
    // row 0.
    Key(Qt::Key_Up);
    EXPECT_EQ(list.CurrentEditRow(), 2);
    Key(Qt::Key_Down);
    EXPECT_EQ(list.CurrentEditRow(), 0);
    EXPECT_EQ(list.CurrentEditColumn(), 1);
}

TEST_F(ListCtrlParamTest, ArrowsOntoAClickableColumnReportIt)
{
    Click(1, 3);
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{ParamListNotify::kCellClicked, 1, 3}}));
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // No editor is open here, so Key() sends the arrow to the list itself.
    list.setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{ParamListNotify::kCellClicked, 2, 3}}));
    EXPECT_EQ(list.OpenEditor(), nullptr);
}

TEST_F(ListCtrlParamTest, EscapeCloseDiscardsTheEdit)
{
    Click(1, 2);
    // setText() goes round the key filter; the test is about what happens to the text, not about
    // typing it.
    list.OpenEditor()->setText(QStringLiteral("9.5"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    // Throws away the report of the edit's opening, so the last check sees only what the click
    // elsewhere causes. That click would commit the text if Escape had merely hidden the editor.
    Notifications();
    Click(0, 0);
    EXPECT_EQ(list.GetItemText(1, 2).toStdString(), "12");
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(ListCtrlParamTest, AnEmptyTextChangesNothingAndNoNumberReadsAsZero)
{
    Click(1, 1);
    // Blanks count as no input: the cell keeps its old text and the owner is not told of an edit.
    list.OpenEditor()->setText(QStringLiteral("   "));
    Notifications();
    Click(0, 0);
    EXPECT_EQ(list.GetItemText(1, 1).toStdString(), "11");
    EXPECT_TRUE(Notifications().empty());

    // A separator alone is no number: it reads as 0.
    Click(1, 1);
    list.OpenEditor()->setText(QStringLiteral("."));
    Click(0, 0);
    EXPECT_EQ(list.GetItemText(1, 1).toStdString(), "0.0");
}

TEST_F(ListCtrlParamTest, DroppingARowReportsIt)
{
    list.m_bDragEnabled = true;
    // Presses on one row, moves far enough to start a drag, moves over the target row and
    // releases. It uses column 0, which is read-only, so the press opens no editor.
    const auto drag = [this](int from, int to) {
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellCentre(from, 0));
        const QPoint start = CellCentre(from, 0) + QPoint(0, 2);
        // A move event names no button of its own; the held left button is in the next argument,
        // the state of all buttons.
        QMouseEvent moveAway(QEvent::MouseMove, start + QPoint(20, 0), list.viewport()->mapToGlobal(start),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &moveAway);
        EXPECT_TRUE(list.IsDragging());
        QMouseEvent over(QEvent::MouseMove, CellCentre(to, 0), list.viewport()->mapToGlobal(CellCentre(to, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &over);
        EXPECT_EQ(list.DropRow(), to);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, CellCentre(to, 0));
        EXPECT_FALSE(list.IsDragging());
    };
    // A row dropped on itself is no move, so the owner hears nothing.
    drag(1, 1);
    EXPECT_TRUE(Notifications().empty());
    drag(0, 2);
    // The source row comes first, then the row it was dropped on.
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{ParamListNotify::kRowDropped, 0, 2}}));
    // The list leaves the rows where they are: the owner moves them.
    EXPECT_EQ(list.GetItemText(0, 0).toStdString(), "0");
}

TEST_F(ListCtrlParamTest, AColumnWithoutDescriptionIsIgnoredAndLogged)
{
    // Widens the table without a new description, so column 4 exists as a cell but has no entry
    // among the four in Columns().
    list.setColumnCount(5);
    list.SetItemText(0, 4, QStringLiteral("extra"));
    // Has to exist before the click, since it can only catch what is logged during its lifetime.
    TestSupport::CapturingAppender log;
    Click(0, 4);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "CListCtrlParam::HandleCurrentCell", "column 4"));
}

TEST_F(ListCtrlParamTest, WholeNumberCellsRefuseTheSeparator)
{
    list.SetColumnHeader(QStringLiteral("n,50,2,1,1;t,80,0,1,0"));
    list.SetItemText(0, 0, QStringLiteral("4"));
    Click(0, 0);
    list.OpenEditor()->clear();
    // Only the separator is refused, and the digit behind it still arrives, so the result is 125
    // and not 12.
    QTest::keyClicks(list.OpenEditor(), "12.5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(list.GetItemText(0, 0).toStdString(), "125");
    ASSERT_NE(list.OpenEditor(), nullptr);
    QTest::keyClicks(list.OpenEditor(), "a b");
    // The keypad's Enter commits like Return. The blank inside the text is kept.
    Key(Qt::Key_Enter);
    EXPECT_EQ(list.GetItemText(0, 1).toStdString(), "a b");
}

TEST_F(ListCtrlParamTest, ReadOnlyCellsStandOnTheGreyTextColour)
{
    // The viewport is grabbed, not the whole list, because visualRect() counts from the viewport's
    // corner.
    const QImage picture = list.viewport()->grab().toImage();
    const auto background = [&](int column) {
        const QRect cell = list.visualRect(list.model()->index(2, column));
        // Two pixels inside the corner lies past the cell's edge and clear of the text. The mask
        // drops the alpha byte, so that only the colours are compared.
        return picture.pixel(cell.left() + 2, cell.top() + 2) & 0xFFFFFFu;
    };
    const QPalette palette = list.palette();
    EXPECT_EQ(background(1), palette.color(QPalette::Base).rgb() & 0xFFFFFFu);
    // The grey is the palette's colour for disabled text, used here as the background of a column
    // that cannot be edited.
    EXPECT_EQ(background(3), palette.color(QPalette::Disabled, QPalette::Text).rgb() & 0xFFFFFFu);
}

TEST_F(ListCtrlParamTest, TheResizingColumnTakesTheWidthLeftOver)
{
    // Column 0 is the one by default, and took the rest when the list was shown.
    EXPECT_EQ(list.columnWidth(0), list.viewport()->width() - 55 - 55 - 95);
    // From here on column 3 takes up the change in width, while column 0 keeps what it had. The
    // expected value is therefore built from column 0's present width and not from its
    // description.
    list.m_nResizingColumn = 3;
    list.resize(500, 200);
    // Lets events still waiting after the resize run before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.columnWidth(3), list.viewport()->width() - list.columnWidth(0) - 55 - 55);
}
} // namespace
