// The association page on one entity: its rows, the value each row shows, and nothing written.
#include <DialogWidgets/AssociationPage.h>

#include "EntityPageTestSupport.h"

#include <Compound/CBddNurbs.h>
#include <Database/CBddText.h>

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// The page created on entity: its tree, and the value shown after choosing the row of root's
// child index (or the association row under it).
struct OpenPage
{
    explicit OpenPage(CBdd& entity)
    {
        // The entity is set before Create, so the tree can be filled from it. The page stands
        // alone here, without a sheet around it.
        page.SetEntity(&entity);
        page.Create();
    }
    QTreeWidgetItem* Root() { return page.Tree()->topLevelItem(0); }
    std::string Choose(QTreeWidgetItem* item)
    {
        // Making the row current is what brings its value into field 1275, as a click by the user
        // would.
        page.Tree()->setCurrentItem(item);
        return EditText(&page, "1275");
    }
    // The application is declared before the page because a widget cannot be built without one. It
    // is held by reference, so several OpenPage objects can exist in one test.
    QApplication& application = WidgetApplication();
    CPropAsso page;
};
} // namespace

TEST(AssociationPageWidget, ASegmentsRowsAndValues)
{
    CBddSeg target = TestSegment();
    target.SetNumber(7);
    CListAsso links;
    // Both links lead to the same target, number 7, and differ only in their kind, so the captions
    // below differ only in the name of the kind.
    links.Add(2, &target);
    links.Add(5, &target);
    CBddSeg segment(12.5f, -3.0f, 30.0f, 50.0f, 0, links, 3, 2, 4, 0, 0);
    OpenPage open(segment);
    QTreeWidgetItem* root = open.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Segment");
    EXPECT_TRUE(root->isExpanded());
    // Twelve value rows and the Associations row. Real values are shown with six decimals and
    // whole numbers without any.
    ASSERT_EQ(root->childCount(), 13);
    const struct
    {
        int row;
        const char* caption;
        const char* value;
    } rows[] = {{0, "X", "12.500000"},
                {1, "Y", "-3.000000"},
                {2, "Direction", "30.000000"},
                {3, "Dimension", "50.000000"},
                {4, "Erased", "0"},
                {5, "Layer", "3"},
                {6, "Pen", "2"},
                {7, "Group", "4"},
                {8, "A0", "0.000000"},
                {9, "A1", "0.000000"},
                {10, "A2", "0.000000"},
                {11, "Text", ""}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(root->child(row.row)->text(0), row.caption);
        EXPECT_EQ(open.Choose(root->child(row.row)), row.value) << row.caption;
    }
    QTreeWidgetItem* associations = root->child(12);
    EXPECT_EQ(associations->text(0), "Associations");
    ASSERT_EQ(associations->childCount(), 2);
    EXPECT_EQ(associations->child(0)->text(0), "Profile with 7");
    // A title-block text's link to its questionnaire has no name of its own.
    EXPECT_EQ(associations->child(1)->text(0), "Unknown with 7");
    // A row with a value is chosen first, so that the empty field afterwards shows it was cleared
    // and did not merely start out empty.
    open.Choose(root->child(0));
    EXPECT_EQ(open.Choose(associations), "");
    open.Choose(root->child(0));
    EXPECT_EQ(open.Choose(associations->child(0)), "");
    // Applying succeeds but leaves the segment as it was.
    EXPECT_TRUE(open.page.OnApply());
    EXPECT_FLOAT_EQ(segment.GetX(), 12.5f);
}

// Row 10, which is A2 on a segment, is named Alignment on a text and shows the value given to
// SetLorg with the same six decimals.
TEST(AssociationPageWidget, KindsOwnRowsAndCaptions)
{
    CBddText text;
    text.SetText("Lid");
    text.SetLorg(5);
    OpenPage open(text);
    EXPECT_EQ(open.Root()->text(0), "Text");
    EXPECT_EQ(open.Root()->child(10)->text(0), "Alignment");
    EXPECT_EQ(open.Choose(open.Root()->child(10)), "5.000000");
    EXPECT_EQ(open.Choose(open.Root()->child(11)), "Lid");

    // A kind without a caption of its own still opens and gets a general one.
    CBddNurbs curve;
    OpenPage nurbs(curve);
    EXPECT_EQ(nurbs.Root()->text(0), "Unlisted entity");
}
