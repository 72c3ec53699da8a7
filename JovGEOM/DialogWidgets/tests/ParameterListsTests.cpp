// The parameter list widget driven by mouse and keys: in-place editors, the walks, pending edits,
// row drags, the resizing column, and the control-point and parameter lists' rows.
#include <DialogWidgets/ParameterLists.h>

#include "DialogTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The fields after the width decide the editing tested here: index has 0 in the fourth field and
// opens no editor, x ends in 0 and gets a plain text editor, y and weight end in 2 and get a
// CNumericEdit that rounds to three decimals.
const char* const kNurbsColumns = "index,60,2,0,0;x,60,2,1,0;y,60,2,1,2;weight,60,2,1,2";

// Each test gets a new, shown list. The helpers send their events straight to the widgets, so the
// effect of a click or key can be checked on the next line.
class ParameterList : public ::testing::Test
{
protected:
    ParameterList()
    {
        // Must come first: Qt needs its application object before the first widget is made.
        WidgetApplication();
        list = std::make_unique<CListCtrlControlPoint>();
        list->SetColumnHeader(kNurbsColumns);
        list->resize(400, 300);
        list->show();
    }
    void Points(int count)
    {
        // Row i holds (10i, 20i) with weight 1, so a point can be told by its x after a move:
        // Points(4) gives x = 0, 10, 20, 30. The index given here starts at 1, while GetDataPI
        // numbers from 0.
        CControlPointArray points;
        for (int i = 0; i < count; ++i)
            points.emplace_back(i + 1, i * 10.0, i * 20.0, 1.0);
        list->SetDataPI(points);
    }
    QPoint CellCentre(int row, int column) const
    {
        // In viewport coordinates, which is what Mouse expects. A row scrolled out of view gives a
        // point outside the viewport, so the scrolling test asks rowAt for a row instead.
        return list->visualRect(list->model()->index(row, column)).center();
    }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        // Qt gives a move event no button of its own; the held ones are in buttons. A release
        // likewise leaves the released button out of buttons, so callers pass NoButton there.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
    void ClickCell(int row, int column)
    {
        // Taken once, so that press and release fall on the same point even if the press opens an
        // editor.
        const QPoint at = CellCentre(row, column);
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void Type(const char* text)
    {
        QLineEdit* editor = list->PendingEditor();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An open editor takes the keys, as it would with the focus; without one they go to the
        // list itself.
        QWidget* target = list->PendingEditor() ? static_cast<QWidget*>(list->PendingEditor()) : list.get();
        QTest::keyClick(target, key, modifiers);
    }
    std::string Cell(int row, int column) const { return list->GetItemText(row, column).toStdString(); }
    std::pair<int, int> Current() const { return {list->CurrentRow(), list->CurrentColumn()}; }

    std::unique_ptr<CListCtrlControlPoint> list;
};

TEST_F(ParameterList, ClickOpensTheColumnsEditorAndKeysCommitAndWalk)
{
    Points(3);
    ClickCell(0, 2);
    ASSERT_NE(list->PendingEditor(), nullptr);
    EXPECT_NE(dynamic_cast<CNumericEdit*>(list->PendingEditor()), nullptr);
    EXPECT_EQ(list->PendingEditor()->text().toStdString(), "0.000");
    Type("12.34567");
    Key(Qt::Key_Tab);
    // Tab commits before it walks: 12.34567 is rounded to the column's three decimals, then the
    // editor opens on the next column.
    EXPECT_EQ(Cell(0, 2), "12.346");
    EXPECT_EQ(Current(), std::make_pair(0, 3));
    Type("   ");
    Key(Qt::Key_Down); // blanks leave the cell as it was
    EXPECT_EQ(Cell(0, 3), "1.000");
    EXPECT_EQ(Current(), std::make_pair(1, 3));
    ASSERT_NE(list->PendingEditor(), nullptr);
    EXPECT_EQ(list->PendingEditor()->objectName().toStdString(), "1001");

    // The x column has the text editor: what is typed stays as typed.
    ClickCell(1, 1);
    EXPECT_EQ(dynamic_cast<CNumericEdit*>(list->PendingEditor()), nullptr);
    Type(" not a number ");
    // A read-only cell opens no editor, and the commit leaves it alone.
    ClickCell(2, 0);
    // The click on another cell committed the pending text. The text column strips the outer
    // blanks but does not ask for a number.
    EXPECT_EQ(Cell(1, 1), "not a number");
    EXPECT_FALSE(list->IsEditPending());
    // With no edit pending this must do nothing, so the index keeps its text, padded to three
    // characters.
    list->OnSetText();
    EXPECT_EQ(Cell(2, 0), "  3");
}

TEST_F(ParameterList, WalksWrapAtTheEndsOfTheList)
{
    Points(3);
    ClickCell(2, 2);
    // Down from the last row goes to the first row in the same column, and Up goes back the same
    // way.
    Key(Qt::Key_Down);
    EXPECT_EQ(Current(), std::make_pair(0, 2));
    Key(Qt::Key_Up);
    EXPECT_EQ(Current(), std::make_pair(2, 2));
    ClickCell(2, 3);
    Key(Qt::Key_Tab); // the last editable cell of the last row
    // Column 0 is read-only, so the walk skips it and lands on column 1 of the first row; Backtab
    // makes the same jump in reverse.
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Current(), std::make_pair(2, 3));
    ASSERT_NE(list->PendingEditor(), nullptr);
    EXPECT_TRUE(list->PendingEditor()->isVisible());

    // Without an editable column Tab keeps the cell.
    list->SetColumnHeader("a,60,0,0,0;b,60,0,0,2");
    ClickCell(1, 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 1));
}

TEST_F(ParameterList, EditHiddenByScrollingIsStillCommitted)
{
    // Sixty rows do not fit in 300 pixels, so the list can scroll.
    Points(60);
    ClickCell(0, 1);
    Type("7.5");
    // This takes row 0 out of view. The editor is hidden but keeps its text, and the cell still
    // shows the old value until something commits it.
    list->verticalScrollBar()->setValue(5);
    ASSERT_NE(list->PendingEditor(), nullptr);
    EXPECT_FALSE(list->PendingEditor()->isVisible());
    EXPECT_EQ(Cell(0, 1), "0.000");
    // Any row now in view will do; the click must commit to row 0, where the edit began, and not
    // to the row clicked.
    ClickCell(list->rowAt(100), 2);
    EXPECT_EQ(Cell(0, 1), "7.5");
}

TEST_F(ParameterList, RowsDraggedByTheirFirstColumnEndBelowTheDropRow)
{
    Points(4);
    const auto order = [&] {
        std::string text;
        for (int row = 0; row < list->rowCount(); ++row)
            text += list->GetItemText(row, 0).trimmed().toStdString();
        return text;
    };
    // The press alone starts no drag: the first move, 12 pixels down, does that, and the second
    // sets the drop row. The ASSERT leaves only the lambda, so it cannot stop the test.
    const auto drag = [&](int from, int onto) {
        Mouse(QEvent::MouseButtonPress, CellCentre(from, 0), Qt::LeftButton);
        Mouse(QEvent::MouseMove, CellCentre(from, 0) + QPoint(0, 12), Qt::LeftButton);
        ASSERT_TRUE(list->IsDragging());
        Mouse(QEvent::MouseMove, CellCentre(onto, 0), Qt::LeftButton);
        EXPECT_EQ(list->DropRow(), onto);
        Mouse(QEvent::MouseButtonRelease, CellCentre(onto, 0), Qt::NoButton);
        EXPECT_FALSE(list->IsDragging());
    };
    drag(2, 1);
    EXPECT_EQ(order(), "1234"); // onto the row just above: no change
    drag(1, 2);
    EXPECT_EQ(order(), "1324"); // onto the row just below: swapped
    // Row "1" is taken out of 1324 and put below "4", which gives 3241.
    drag(0, 3);
    EXPECT_EQ(order(), "3241");
    // The points follow their rows, values kept whole.
    CControlPointArray points;
    EXPECT_TRUE(list->GetDataPI(points));
    ASSERT_EQ(points.size(), 4u);
    // The first point, x = 0, is now last, and the third, x = 20, is first. The index read back is
    // the row, 3, and not the 1 the point was given.
    EXPECT_EQ(points[3].GetX(), 0.0);
    EXPECT_EQ(points[0].GetX(), 20.0);
    EXPECT_EQ(points[3].GetIndex(), 3);
}

TEST_F(ParameterList, ResizingColumnTakesTheWidthLeftAbove90Pixels)
{
    list->SetResizingColumn(1);
    const int others = list->columnWidth(0) + list->columnWidth(2) + list->columnWidth(3);
    // The width the list keeps outside its viewport. Adding it to each resize makes the number in
    // the sum exactly what is left for column 1.
    const int frame = list->width() - list->viewport()->width();
    list->resize(others + 91 + frame, 300);
    EXPECT_EQ(list->columnWidth(1), 91);
    list->resize(others + 90 + frame, 300);
    EXPECT_EQ(list->columnWidth(1), 91); // 90 left: unchanged
    list->resize(others + 200 + frame, 300);
    EXPECT_EQ(list->columnWidth(1), 200);
}

TEST_F(ParameterList, ControlPointsShownAndReadBack)
{
    const CControlPointArray points = {{1, 1.23456789, -2.0, 1.0}, {2, 3.0, 4.0, 0.333333333}};
    list->SetDataPI(points);
    EXPECT_EQ(Cell(0, 0), "  1");
    EXPECT_EQ(Cell(0, 1), "1.235");
    CControlPointArray read;
    EXPECT_TRUE(list->GetDataPI(read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].GetIndex(), 0);      // numbered by row
    // The cell shows 1.235, yet the comparison is exact: a value nobody edited must come back
    // whole and not be parsed from its text.
    EXPECT_EQ(read[0].GetX(), 1.23456789); // not rounded by being shown
    EXPECT_EQ(read[1].GetWeight(), 0.333333333);

    ClickCell(1, 3);
    Type("2.5");
    // This click commits the 2.5; the "abc" typed next is committed by OnSetText.
    ClickCell(0, 1);
    Type("abc");
    list->OnSetText();
    EXPECT_EQ(Cell(1, 3), "2.500");
    EXPECT_EQ(Cell(0, 1), "abc");
    EXPECT_FALSE(list->GetDataPI(read)); // a cell that is no number
    // A false result still fills the array: the good cells are read, and the bad one counts as 0.
    EXPECT_EQ(read[1].GetWeight(), 2.5);
    EXPECT_EQ(read[0].GetX(), 0.0);

    list->SetDataPI({});
    EXPECT_EQ(list->rowCount(), 0);
    // An empty list is no error, and the two points left in the array from the last call must be
    // cleared.
    EXPECT_TRUE(list->GetDataPI(read));
    EXPECT_TRUE(read.empty());
}

TEST(ParameterItemList, DefinitionListKeepsABlankRowForANewParameter)
{
    WidgetApplication();
    CListCtrlParamDefinition list;
    list.SetColumnHeader(260);
    ASSERT_EQ(list.GetColumnCount(), 4);
    list.SetDataPI({});
    EXPECT_EQ(list.rowCount(), 1);
    CParamItem item;
    item.SetName("L");
    item.SetDescription("Length");
    item.SetDefaultValue(0.1f);
    item.SetCurrentValue(120.25f);
    list.SetDataPI({item});
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 2).toStdString(), "0.1");
    // Writing into the blank last row makes it a parameter, so a new blank row is added below it:
    // 2 rows become 3.
    list.SetItemText(1, 0, "W");
    EXPECT_EQ(list.rowCount(), 3);
    CParamItemArray read;
    list.GetDataPI(read);
    // The blank row is not read as a parameter: three rows give two items.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], item); // the shortest texts read back as the same floats
    EXPECT_EQ(read[1].GetName(), "W");
    // Only the name of the new row was set; its empty value cell reads as 0.
    EXPECT_EQ(read[1].GetCurrentValue(), 0.0f);
}
} // namespace
