// The entity tree on a small drawing: its rows, the values shown, and Apply writing only what the
// user edited.
#include <DialogWidgets/EntityTreeDialog.h>

#include "DialogTestSupport.h"

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
class EntityTreeWidget : public ::testing::Test
{
protected:
    EntityTreeWidget()
    {
        WidgetApplication();
        base.AddEntity(new CBddSeg(1, 2, 0, 10, 0, CListAsso(), 1, 1, 1, 0, 0), 0);
        second = new CBddSeg(250000, 5, 30, 10, 0, CListAsso(), 1, 1, 1, 0, 0);
        base.AddEntity(second, 0);
        second->GetAssoList().Add(1, base.GetEntityAt(1));
    }
    static QTreeWidgetItem* ValueRow(QTreeWidgetItem* root, int field)
    {
        root->setExpanded(true);
        return root->child(field - 1);
    }
    CSuperBase base;
    CBddSeg* second = nullptr;
};
} // namespace

TEST_F(EntityTreeWidget, RowsCarryTheirEntityAndField)
{
    CCtrlBase dialog(nullptr, nullptr, &base);
    WhenModal([&](QWidget* top) {
        QTreeWidget* tree = dialog.Tree();
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(1)->text(0), "Segment");
        EXPECT_EQ(tree->topLevelItem(1)->data(0, Qt::UserRole).toInt(), -2);
        QTreeWidgetItem* direction = ValueRow(tree->topLevelItem(1), 3);
        EXPECT_EQ(direction->data(0, Qt::UserRole).toInt(), 16);
        tree->setCurrentItem(direction);
        EXPECT_EQ(Control<QLabel>(top, "1004")->text(), "Dir");
        EXPECT_EQ(EditText(top, "1005"), "30.000000");
        QTreeWidgetItem* associations = ValueRow(tree->topLevelItem(1), 13);
        ASSERT_EQ(associations->childCount(), 1);
        EXPECT_EQ(associations->child(0)->text(0), "Entity with 3");

        // Go to the entity numbered 3: the first.
        auto* number = Control<QLineEdit>(top, "1110");
        number->setText("3");
        EXPECT_TRUE(dialog.GoTo());
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        number->setText("9");
        EXPECT_FALSE(dialog.GoTo());
        Click(top, "2");
    });
    dialog.DoModal();
}

// Each field has its label, whatever row is chosen: the value's names its field, or "Value"
// before one is chosen and on an entity's own row.
TEST_F(EntityTreeWidget, EveryFieldHasItsLabel)
{
    CCtrlBase dialog(nullptr, nullptr, &base);
    std::vector<std::string> labels;
    WhenModal([&](QWidget* top) {
        const auto buddies = [&] {
            for (const char* field : {"1005", "1110"})
            {
                std::string text;
                for (QLabel* label : top->findChildren<QLabel*>())
                    if (label->buddy() == Control<QWidget>(top, field))
                        text = label->text().toStdString();
                labels.push_back(text);
            }
        };
        buddies();
        QTreeWidget* tree = dialog.Tree();
        tree->setCurrentItem(tree->topLevelItem(1));
        buddies();
        tree->setCurrentItem(ValueRow(tree->topLevelItem(1), 3));
        buddies();
        Click(top, "2");
    });
    dialog.DoModal();
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Value", "Entity number", "Value", "Entity number", "Dir", "Entity number"}));
}

TEST_F(EntityTreeWidget, ApplyWritesOnlyAnEditedValueAndCountsAsAChange)
{
    CCtrlBase dialog(nullptr, nullptr, &base);
    WhenModal([&](QWidget* top) {
        QTreeWidget* tree = dialog.Tree();
        // A large coordinate is shown as it is; Apply without an edit leaves it.
        tree->setCurrentItem(ValueRow(tree->topLevelItem(1), 1));
        EXPECT_EQ(EditText(top, "1005"), "250000.000000");
        EXPECT_FALSE(dialog.Apply());
        EXPECT_FLOAT_EQ(second->GetX(), 250000.0f);
        EXPECT_FALSE(dialog.DrawingChanged());

        tree->setCurrentItem(ValueRow(tree->topLevelItem(1), 5));
        auto* value = Control<QLineEdit>(top, "1005");
        value->setText("1");
        emit value->textEdited(value->text());
        Click(top, "1006");
        EXPECT_TRUE(second->IsErased());
        EXPECT_TRUE(dialog.DrawingChanged());
        Click(top, "2");
    });
    // Cancel after Apply: the change stays and is reported.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(second->IsErased());
}
