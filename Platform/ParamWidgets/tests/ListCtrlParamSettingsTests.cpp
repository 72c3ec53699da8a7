// The parameter list at the widget in the two ways the programs' dialogs set it up: the number
// editors' key filter, Enter and Escape, edits hidden by scrolling, row drags and the resizing
// column.
#include "ParamListFixture.h"

#include <ParamWidgets/NumericEdit.h>

#include <QScrollBar>

namespace
{
using ParamListTest::Notification;

// A read-only step number, a text, a whole number and a decimal number.
class ParamList : public ParamListTest::Fixture
{
protected:
    ParamList() : Fixture("#,40,1,0,5;name,90,0,1,0;count,60,2,1,1;size,60,2,1,2", 420) {}

    void Retype(const char* keys)
    {
        ASSERT_NE(list.OpenEditor(), nullptr);
        list.OpenEditor()->selectAll();
        QTest::keyClick(list.OpenEditor(), Qt::Key_Delete);
        QTest::keyClicks(list.OpenEditor(), keys);
    }
};

TEST_F(ParamList, TypedKeysAreFilteredByTheColumnsEditorAndStoredOnTheWalk)
{
    struct Case
    {
        bool freeText;
        int column;
        const char* keys;
        bool numberEditor;
        const char* stored;
    };
    const Case cases[] = {
        {false, 1, "  box lid ", false, "box lid"}, // text: trimmed
        {false, 2, "12.5", true, "125"},            // whole number: the separator is refused
        {false, 2, "4x2", true, "42"},              // letters are refused
        {false, 3, "2.36", true, "2.4"},            // decimal: stored with one decimal
        {false, 3, "-0.04", true, "0.0"},           // only the keypad's minus types a sign
        {false, 1, "   ", false, "11"},             // blanks leave the cell as it was
        // Where the owner reads the number: signs and exponents pass, letters still do not.
        {true, 3, "-1.5e2", true, "-150.0"},
        {true, 3, "+2x", true, "2.0"},
        {true, 2, "7.5", true, "7.5"},
    };
    for (const Case& c : cases)
    {
        list.m_bFreeNumberText = c.freeText;
        list.DeleteEditCtrls();
        Click(1, c.column);
        ASSERT_NE(list.OpenEditor(), nullptr) << c.keys;
        EXPECT_EQ(dynamic_cast<CNumericEdit*>(list.OpenEditor()) != nullptr, c.numberEditor) << c.keys;
        EXPECT_EQ(list.OpenEditor()->geometry(), list.visualRect(list.model()->index(1, c.column))) << c.keys;
        Retype(c.keys);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cell(1, c.column), c.stored) << c.keys;
        list.SetItemText(1, c.column, QString::number(10 + c.column));
    }
}

// Where the dialog owns Enter and Escape (the 2D program's), both keys go on to it and the edit
// stays open; the 3D program's lists walk with Enter and drop the edit on Escape.
TEST_F(ParamList, EnterAndEscapeGoOnToTheDialogThatOwnsThem)
{
    list.m_bEnterAndEscapeEdit = false;
    Click(2, 2);
    QWidget* editor = list.OpenEditor();
    ASSERT_NE(editor, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
        EXPECT_EQ(Current(), std::make_pair(2, 2)) << key;
        EXPECT_EQ(list.OpenEditor(), editor) << key;
    }
}

TEST_F(ParamList, AnEditHiddenByScrollingIsKeptOnlyWhereTheOwnerWantsIt)
{
    list.setRowCount(60);
    for (const bool keep : {false, true})
    {
        list.m_bKeepScrolledEdit = keep;
        list.verticalScrollBar()->setValue(0);
        list.SetItemText(0, 1, QStringLiteral("1"));
        Click(0, 1);
        Retype("lid");
        list.verticalScrollBar()->setValue(5);
        EXPECT_EQ(list.OpenEditor(), nullptr) << keep;
        EXPECT_EQ(list.IsEditPending(), keep) << keep;
        Click(list.rowAt(100), 2);
        EXPECT_EQ(Cell(0, 1), keep ? "lid" : "1") << keep;
    }
}

TEST_F(ParamList, RowsAreNotDraggedUnlessTheOwnerTurnsDragsOn)
{
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    for (const QPoint& at : {CellCentre(0, 0) + QPoint(0, 12), CellCentre(2, 0)})
    {
        QMouseEvent move(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        EXPECT_FALSE(list.IsDragging());
    }
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    for (const Notification& sent : Notifications())
        EXPECT_NE(sent[0], ParamListNotify::kRowDropped);
    EXPECT_EQ(Cell(0, 1), "1");
}

TEST_F(ParamList, TheResizingColumnTakesWhatIsLeftAboveTheOwnersMinimum)
{
    list.m_nResizingColumn = 1;
    list.m_nMinResizedWidth = 91;
    // Column 0, the one by default, took the rest when the list was shown.
    const int others = list.columnWidth(0) + list.columnWidth(2) + list.columnWidth(3);
    EXPECT_GT(list.columnWidth(0), 40);
    const int frame = list.width() - list.viewport()->width();
    list.resize(others + 120 + frame, 200);
    EXPECT_EQ(list.columnWidth(1), 120);
    list.resize(others + 90 + frame, 200);
    EXPECT_EQ(list.columnWidth(1), 120); // 90 left: unchanged
    list.resize(others + 200 + frame, 200);
    EXPECT_EQ(list.columnWidth(1), 200);
}
} // namespace
