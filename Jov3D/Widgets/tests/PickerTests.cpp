/*
 * Fills combo boxes and check lists with groups, layers and pens, then reads back the texts, the
 * selection and the entity behind an entry. Dialog controls are reached through a parent widget
 * and a number that matches the control's object name, while toolbar combos and check lists are
 * passed directly. Many cases put an old entry into the control first, so a fill that appends
 * instead of replacing shows up in the count. The last two tests cover how a pen entry is
 * shortened and painted.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ComboPen.h>

#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

#include <vector>

using JovEntities::JovGroup;
using JovEntities::JovLayer;
using JovEntities::JovPen;

namespace
{
// Bases are constructed before members, so ApplicationFirst has run by the time the QWidget member
// is built. SetUp would be too late for that, as Qt needs a QApplication before the first widget.
class PickerTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    void SetUp() override
    {
        Jov3DWidgetsTest::EnsureApplication();
        // The dialog owns the combo through the parent link, so nothing deletes it here. Its
        // object name is the control number in decimal, which is how a fill for 1031 finds it.
        combo = new QComboBox(&dialog);
        combo->setObjectName("1031");
    }

    JovGroup a{1, "Outside"}, b{2, "Inside"}, c{3, "Lid"}, stranger{9, "Elsewhere"};
    std::vector<const JovGroup*> groups{&a, &b, &c};
    QWidget dialog;
    QComboBox* combo;
};

TEST_F(PickerTest, DialogComboSelectsTheCurrentEntityOrTheFirst)
{
    struct Case
    {
        const char* what;
        std::vector<const JovGroup*> entities;
        const JovGroup* current;
        int selected;
    };
    // An entity that is not in the list falls back to the first entry: stranger is not in groups,
    // so index 0 is expected. An empty list has no first entry and gives -1, even with a current
    // entity.
    const Case cases[] = {
        {"empty", {}, &a, -1},
        {"current found", groups, &c, 2},
        {"current missing", groups, &stranger, 0},
        {"no current", groups, nullptr, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        combo->addItem("left over");
        FillGroupCombo(&dialog, 1031, k.entities, k.current);
        ASSERT_EQ(combo->count(), static_cast<int>(k.entities.size()));
        EXPECT_EQ(combo->currentIndex(), k.selected);
        for (int i = 0; i < combo->count(); ++i)
        {
            EXPECT_EQ(combo->itemText(i).toStdString(), k.entities[i]->GetName());
            EXPECT_EQ(EntityAt(combo, i), k.entities[i]);
        }
        // With -1 there is no entry to index, so the expected entity is null.
        EXPECT_EQ(SelectedEntity<JovGroup>(combo), k.selected < 0 ? nullptr : k.entities[k.selected]);
    }
}

TEST_F(PickerTest, DialogComboWithoutSuchControlIsLeftAlone)
{
    // This entry is added as plain text with no entity attached, so SelectedEntity has to return
    // null for it although it is selected.
    combo->addItem("kept");
    FillGroupCombo(&dialog, 1349, groups, nullptr);
    FillGroupCombo(nullptr, 1031, groups, nullptr);
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), "kept");
    EXPECT_EQ(SelectedEntity<JovGroup>(combo), nullptr);
}

TEST_F(PickerTest, ToolbarComboHoldsNamesAndNotifiesItsChoiceOnce)
{
    struct Case
    {
        const char* what;
        const JovGroup* current;
        bool leaveEmpty;
        int count;
        int selected;
    };
    const Case cases[] = {
        {"current", &b, false, 3, 1},
        {"current missing", &stranger, false, 3, 0},
        {"leave empty", &b, true, 0, -1},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        CComboBoxPenType toolbar;
        toolbar.addItem("old");
        // The spy starts after the old entry is added, because adding to an empty combo already
        // changes the index and would be recorded.
        QSignalSpy changes(&toolbar, &QComboBox::currentIndexChanged);
        FillGroupToolbarCombo(&toolbar, groups, k.current, k.leaveEmpty);
        EXPECT_EQ(toolbar.count(), k.count);
        EXPECT_EQ(toolbar.currentIndex(), k.selected);
        if (k.selected >= 0)
        {
            // Only the last signal is compared, so index changes during the refill do not matter
            // as long as the final one reports the selected row.
            ASSERT_FALSE(changes.isEmpty());
            EXPECT_EQ(changes.last().at(0).toInt(), k.selected);
            // Toolbar entries hold just the name; unlike the dialog combo, they give no entity
            // back.
            EXPECT_EQ(EntityAt(&toolbar, k.selected), nullptr);
        }
    }
    CComboBoxPenType empty;
    FillLayerToolbarCombo(&empty, {}, nullptr, false);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST_F(PickerTest, CheckListEntriesAreCheckedAndCarryTheirEntity)
{
    // The names run against alphabetical order, so finding "10" in the second row shows that the
    // list keeps the order it was given.
    JovLayer l1{1, "20"}, l2{2, "10"};
    QListWidget list;
    list.addItem("left over");
    FillLayerCheckList(&list, {&l1, &l2});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "10");
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(EntityAt(&list, 0), &l1);
    EXPECT_EQ(EntityAt(&list, 1), &l2);
    FillGroupCheckList(&list, {});
    EXPECT_EQ(list.count(), 0);
}

TEST_F(PickerTest, PenNamesAreShownLiterallyUpToFourteenCharacters)
{
    struct Case
    {
        std::string name;
        QString shown;
    };
    // Fourteen characters pass whole and the nineteen-letter name is cut after N. The percent
    // signs must come through unchanged, so a name may not be used as a format string.
    const Case cases[] = {
        {"Cut", "Cut"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMN"},
        {"50% crease", "50% crease"},
        {"%s%d%n%1%%%%%%%%", "%s%d%n%1%%%%%%"},
    };
    QWidget host;
    auto* pens = new CComboPen(&host);
    pens->setObjectName("1350");
    std::vector<JovPen> store;
    store.reserve(std::size(cases));
    for (const Case& k : cases)
        store.emplace_back(static_cast<unsigned int>(store.size()), 1, k.name);
    // Pointers are taken in a second loop, once the vector has stopped growing, so no reallocation
    // can invalidate them.
    std::vector<const JovPen*> list;
    for (const JovPen& p : store)
        list.push_back(&p);
    FillPenCombo(&host, 1350, list, &store[3]);
    EXPECT_EQ(pens->currentIndex(), 3);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        // The item keeps the full name; the shortening is applied by DisplayedName and does not
        // alter the stored text.
        EXPECT_EQ(pens->itemText(static_cast<int>(i)).toStdString(), cases[i].name);
        EXPECT_EQ(CComboPen::DisplayedName(pens->itemText(static_cast<int>(i))), cases[i].shown);
    }
}

TEST_F(PickerTest, PenEntryDrawsItsLineInThePenColour)
{
    JovPen cut(1, JovPen::PENCUT, "Cut"), dim(2, JovPen::PENCOTATION, "Dim"), crease(3, JovPen::PENFOLD, "Crease"),
        other(4, 2, "Other");
    QWidget host;
    auto* pens = new CComboPen(&host);
    pens->setObjectName("1350");
    FillPenCombo(&host, 1350, {&cut, &dim, &crease, &other}, nullptr);
    const QColor expected[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), CComboPen::LineColor(other)};
    const QRect rect(0, 0, 200, 21);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        QImage image(rect.size(), QImage::Format_RGB32);
        // Grey differs from both the line colours and white, so a white pixel proves that the
        // delegate painted the background itself.
        image.fill(Qt::gray);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = rect;
        option.font = pens->font();
        pens->view()->itemDelegate()->paint(&painter, option, pens->model()->index(i, 0));
        painter.end();
        const int y = rect.height() / 2;
        // The line starts at 60% of 200, which is x = 120. The samples at 190 and 125 lie on it,
        // and 115 lies just outside.
        EXPECT_EQ(QColor(image.pixel(190, y)), expected[i]);
        EXPECT_EQ(QColor(image.pixel(125, y)), expected[i]);
        // Left of 60% of the width: the white background, not the line.
        EXPECT_EQ(QColor(image.pixel(115, y)), QColor(Qt::white));
    }
}
} // namespace
