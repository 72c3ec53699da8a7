// The group bar's checks rewrite the display filter; its renames keep names unique.
#include <Dialogs/GroupBarFilter.h>

#include <Compound/AttributeFilter.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include <gtest/gtest.h>

namespace
{
// The pointer returned is the object the database holds, so a test can watch IsHidden change on it
// after the filter is rewritten.
CBddSeg* AddSegment(CSuperBase& database, uint8_t group)
{
    auto* segment = new CBddSeg;
    segment->SetGroup(group);
    database.AddEntity(segment);
    return segment;
}
} // namespace

TEST(GroupBarFilter, UncheckingAGroupHidesExactlyItsEntitiesAndCheckingShowsThemAgain)
{
    CSuperBase database;
    CBddSeg* inGroup = AddSegment(database, 2);
    CBddSeg* other = AddSegment(database, 3);
    // The filter text lists what is hidden, not what is shown: unchecking group 2 puts 2 into the
    // GRP term, and checking it again takes it out. A term left without keys disappears, which
    // gives the empty text further down.
    ApplyGroupBarChecks(database, GroupBarList::Groups, {{2, false}});
    EXPECT_EQ(database.GetFilterText(), "GRP= 2;");
    EXPECT_TRUE(inGroup->IsHidden());
    EXPECT_FALSE(other->IsHidden());
    EXPECT_FALSE(IsKeyShown(CAttributeFilter(database.GetFilterText()), GroupBarList::Groups, 2));
    EXPECT_TRUE(IsKeyShown(CAttributeFilter(database.GetFilterText()), GroupBarList::Groups, 3));

    ApplyGroupBarChecks(database, GroupBarList::Groups, {{2, true}});
    EXPECT_EQ(database.GetFilterText(), "");
    EXPECT_FALSE(inGroup->IsHidden());
}

TEST(GroupBarFilter, ChecksKeepTheOtherTermsAndEveryLineTypeRoundTrips)
{
    struct Case
    {
        const char* text;
        GroupBarList list;
        // Holds only the boxes that changed. Keys not named here keep their state, as group 1 does
        // when 4 is checked in "GRP= 1, 4;".
        std::vector<KeyCheck> changed;
        const char* expected;
    } const cases[] = {
        {"NIV= 5;", GroupBarList::Groups, {{1, false}}, "NIV= 5;GRP= 1;"},
        {"GRP= 1, 4;", GroupBarList::Groups, {{4, true}}, "GRP= 1;"},
        {"", GroupBarList::LineTypes, {{16, false}, {14, false}}, "PEN= 14, 16;"},
        {"PEN= 16;", GroupBarList::LineTypes, {{16, true}}, ""},
        {"EFFACEE;", GroupBarList::Layers, {{255, false}}, "EFFACEE;NIV= 255;"},
    };
    for (const Case& c : cases)
    {
        // Keys come out in ascending order whatever the order of the clicks: 16 then 14 gives
        // "PEN= 14, 16;". A new term goes after the existing ones, and terms of other kinds pass
        // through unchanged.
        const std::string text = FilterTextWithChecks(c.text, c.list, c.changed);
        EXPECT_EQ(text, c.expected) << c.text;
        EXPECT_EQ(CAttributeFilter(text).ToString(), text) << "the text parses back to itself";
    }
}

TEST(GroupBarFilter, TheGroupListStartsFromTheAppliedTextTheOthersFromTheStoredOne)
{
    CSuperBase database;
    database.SetAppliedFilterText("GRP= 7;");
    database.SetFilterText("NIV= 3;");
    // The two texts differ so that the result shows which one was used. Group 1 joins the applied
    // 7, and the stored "NIV= 3;" is replaced.
    ApplyGroupBarChecks(database, GroupBarList::Groups, {{1, false}});
    EXPECT_EQ(database.GetFilterText(), "GRP= 1, 7;");
    // The group change has overwritten the stored text, so it is set again before the layer list
    // is tried. The result then has no GRP term, since layers ignore the applied text.
    database.SetFilterText("NIV= 3;");
    ApplyGroupBarChecks(database, GroupBarList::Layers, {{4, false}});
    EXPECT_EQ(database.GetFilterText(), "NIV= 3, 4;");
}

TEST(GroupBarFilter, ARenameToAFreeNameOnly)
{
    CSuperBase database;
    database.AddGroup(1, "Cut");
    database.AddLayer(2, "Top");
    // Groups and layers share one set of names, so a layer's name is refused for a group. The
    // entry's own current name is refused as well.
    EXPECT_FALSE(RenameGroupBarEntry(database, GroupBarList::Groups, 1, "Cut", "Top")) << "a layer's name";
    EXPECT_FALSE(RenameGroupBarEntry(database, GroupBarList::Groups, 1, "Cut", "Cut"));
    // Both refusals must leave the name alone. The position counts from 0 here, while 1 in the
    // calls is the group's id.
    EXPECT_EQ(database.GetGroupAt(0)->GetName(), "Cut");
    EXPECT_TRUE(RenameGroupBarEntry(database, GroupBarList::Groups, 1, "Cut", "Die cut"));
    EXPECT_EQ(database.GetGroupAt(0)->GetName(), "Die cut");
    // A group rename has to reach the name kept for the profile too, or the two would disagree.
    EXPECT_EQ(database.GetProfileGroupName(1), "Die cut");
    EXPECT_TRUE(RenameGroupBarEntry(database, GroupBarList::Layers, 2, "Top", "Upper"));
    EXPECT_EQ(database.GetLayerAt(0)->GetName(), "Upper");
}
