// The parameter list at the widget: clicks, keys typed into its editors and row drags, in the
// two ways the programs' dialogs set it up.
#include <ParamWidgets/ListCtrlParam.h>
#include <ParamWidgets/NumericEdit.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <string>
#include <vector>

namespace
{
QApplication& Application()
{
    static int argc = 1;
    static char name[] = "ParamWidgetsTests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: widgets of other statics may outlive any order of destruction.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

// Made before the list the fixture holds.
struct ApplicationFirst
{
    ApplicationFirst() { Application(); }
};

using Notification = std::array<int, 3>;

// Three rows of a read-only step number, a text, a whole number and a decimal number.
class ParamList : private ApplicationFirst, public ::testing::Test
{
protected:
    ParamList()
    {
        list.resize(420, 200);
        list.SetColumnHeader(QStringLiteral("#,40,1,0,5;name,90,0,1,0;count,60,2,1,1;size,60,2,1,2"));
        list.setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                list.SetItemText(row, column, QString::number(row * 10 + column));
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    QPoint CellCentre(int row, int column) const { return list.visualRect(list.model()->index(row, column)).center(); }
    void Click(int row, int column) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(row, column)); }
    // Keys go where the user's keys go: the open editor, else the list.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(list.OpenEditor() ? static_cast<QWidget*>(list.OpenEditor()) : &list, key, modifiers);
    }
    void Retype(const char* keys)
    {
        ASSERT_NE(list.OpenEditor(), nullptr);
        list.OpenEditor()->selectAll();
        QTest::keyClick(list.OpenEditor(), Qt::Key_Delete);
        QTest::keyClicks(list.OpenEditor(), keys);
    }
    std::string Cell(int row, int column) const { return list.GetItemText(row, column).toStdString(); }
    std::pair<int, int> Current() const { return {list.CurrentEditRow(), list.CurrentEditColumn()}; }
    std::vector<Notification> Notifications()
    {
        std::vector<Notification> sent;
        for (const QList<QVariant>& arguments : spy)
            sent.push_back({arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt()});
        spy.clear();
        return sent;
    }

    CListCtrlParam list;
    QSignalSpy spy{&list, &CListCtrlParam::Notify};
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

TEST_F(ParamList, TabAndArrowsWalkTheEditableCellsAndWrap)
{
    Click(0, 1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier); // over the list's start to the last editable cell
    EXPECT_EQ(Current(), std::make_pair(2, 3));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    Key(Qt::Key_Up);
    EXPECT_EQ(Current(), std::make_pair(2, 1));
    Key(Qt::Key_Down);
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    ASSERT_NE(list.OpenEditor(), nullptr);
    EXPECT_EQ(list.OpenEditor()->text().toStdString(), "1");

    // A read-only cell of kind 5 is reported, not edited; leaving the cell committed it.
    Notifications();
    Click(1, 0);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_EQ(Notifications(),
              (std::vector<Notification>{{ParamListNotify::kCellEdited, 0, 1}, {ParamListNotify::kCellClicked, 1, 0}}));
}

TEST_F(ParamList, EnterAndEscapeAreTheListsOrTheDialogs)
{
    // The 3D program's lists: Enter commits and walks, Escape drops the edit.
    Click(0, 3);
    Notifications();
    Retype("7");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, 3), "7.0");
    EXPECT_EQ(Notifications(),
              (std::vector<Notification>{{ParamListNotify::kCellEdited, 0, 3}, {ParamListNotify::kBeginCellEdit, 1, 1}}));
    Retype("dropped");
    Key(Qt::Key_Escape);
    EXPECT_EQ(list.OpenEditor(), nullptr);
    EXPECT_FALSE(list.IsEditPending());
    Click(2, 2);
    EXPECT_EQ(Cell(1, 1), "11");

    // The 2D program's: both keys go on to the dialog, the edit stays open.
    list.m_bEnterAndEscapeEdit = false;
    QWidget* editor = list.OpenEditor();
    ASSERT_NE(editor, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        EXPECT_FALSE(press.isAccepted()) << key;
        EXPECT_EQ(Current(), std::make_pair(2, 2)) << key;
        EXPECT_TRUE(list.IsEditPending()) << key;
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

TEST_F(ParamList, ARowDraggedByItsFirstColumnIsReportedWhereDragsAreOn)
{
    const auto drag = [this](int from, int to) {
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, CellCentre(from, 0));
        const QPoint start = CellCentre(from, 0);
        QMouseEvent away(QEvent::MouseMove, start + QPoint(0, 12), list.viewport()->mapToGlobal(start), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &away);
        QMouseEvent over(QEvent::MouseMove, CellCentre(to, 0), list.viewport()->mapToGlobal(CellCentre(to, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &over);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, CellCentre(to, 0));
        EXPECT_FALSE(list.IsDragging());
    };
    const auto dropped = [this] {
        std::vector<Notification> rows;
        for (const Notification& sent : Notifications())
            if (sent[0] == ParamListNotify::kRowDropped)
                rows.push_back(sent);
        return rows;
    };
    drag(0, 2);
    EXPECT_TRUE(dropped().empty()); // drags are off by default
    list.m_bDragEnabled = true;
    drag(0, 2);
    EXPECT_EQ(dropped(), (std::vector<Notification>{{ParamListNotify::kRowDropped, 0, 2}}));
    drag(1, 1);
    EXPECT_TRUE(dropped().empty());
    // The owner moves the rows.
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
    list.m_nMinResizedWidth = 0;
    list.resize(others + 30 + frame, 200);
    EXPECT_EQ(list.columnWidth(1), 30);
}
} // namespace
