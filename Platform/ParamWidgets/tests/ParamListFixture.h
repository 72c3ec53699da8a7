#pragma once

// A shown parameter list of three rows, each cell's text its row * 10 + its column, with the
// user's clicks and keys and a recorder of what the list tells its owner.
#include <ParamWidgets/ListCtrlParam.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ParamListTest
{
inline QApplication& Application()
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

class Fixture : private ApplicationFirst, public ::testing::Test
{
protected:
    Fixture(const char* columns, int width)
    {
        list.resize(width, 200);
        list.SetColumnHeader(QString::fromUtf8(columns));
        list.setRowCount(3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < list.columnCount(); ++column)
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
    std::string Cell(int row, int column) const { return list.GetItemText(row, column).toStdString(); }
    std::pair<int, int> Current() const { return {list.CurrentEditRow(), list.CurrentEditColumn()}; }
    // What the list sent since the last call.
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
} // namespace ParamListTest
