/*
 * These tests cover the group, layer, line type and catalogue tables of CSuperBase, its drawing
 * header, and their link to the program's profile file. Creating a group or layer takes its
 * default name from the profile or writes one there, while a later rename stays in the database.
 * Changes to the tables are announced to registered listeners, and the tests compare the recorded
 * calls in order, clearing the log after set-up. Listeners are local to a test and db belongs to
 * the fixture, so they are removed before the test ends.
 */
#include "DatabaseFixtures.h"

#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <TestSupport/CapturingAppender.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{
class AttributeTables : public ProgramProfileTest
{
protected:
    // The file is read in binary mode so that line ends and trailing blanks can be compared
    // exactly.
    std::string ProfileBytes() const
    {
        std::ifstream in(profilePath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    CSuperBase db;
    EventLog log;
};
} // namespace

TEST_F(AttributeTables, DefaultNamesComeFromTheProfileAndAreMadeUnique)
{
    // The entry has to exist before group 2 is created, since its name is looked up at creation.
    // The blank at the end of the key is part of it.
    ASSERT_TRUE(profile.WriteProfileString("GROUPNAME", "Grp_2 ", "Cut"));
    EXPECT_EQ(db.FindOrCreateGroup(2)->GetName(), "Cut");
    EXPECT_EQ(db.FindOrCreateGroup(2), db.GetGroupAt(0));
    // Group 2 itself already uses "Cut", so a numbered suffix is added, starting at 0 and rising
    // until the name is free.
    EXPECT_EQ(db.MakeDefaultGroupName(2), "Cut_0");
    db.AddGroup(3, "Cut_0");
    EXPECT_EQ(db.MakeDefaultGroupName(2), "Cut_1");
    // Only the group table makes a group name taken.
    db.AddLayer(1, "Cut_1");
    EXPECT_EQ(db.MakeDefaultGroupName(2), "Cut_1");
    // This answers the profile's name as stored, without making it unique.
    EXPECT_EQ(db.GetProfileGroupName(2), "Cut");
}

TEST_F(AttributeTables, ANewGroupIsNamedAfterItsKeyWhichKeepsItsBlankInTheFile)
{
    // With no profile entry the key serves as the name. The number is padded to two characters, so
    // 7 gives "Grp_7 " with a blank, while 12 and -56 fill the width.
    EXPECT_EQ(db.FindOrCreateGroup(7)->GetName(), "Grp_7 ");
    // The identifier is taken as a signed byte: 200 - 256 = -56.
    EXPECT_EQ(db.FindOrCreateLayer(200)->GetName(), "Layer_-56");
    EXPECT_EQ(db.FindOrCreateLayer(12)->GetName(), "Layer_12");
    EXPECT_EQ(ProfileBytes(), "[GROUPNAME]\r\nGrp_7 =Grp_7 \r\n"
                              "[LAYERNAME]\r\nLayer_-56=Layer_-56\r\nLayer_12=Layer_12\r\n");
    // A separate profile object reads the name back, blank included, so neither the key nor the
    // value is trimmed.
    EXPECT_EQ(Profile::CProfile(profilePath).GetProfileString("GROUPNAME", "Grp_7 "), "Grp_7 ");
}

TEST_F(AttributeTables, NamesFromADrawingReachTheProfileOnlyWhenTheyAreSafe)
{
    TestSupport::CapturingAppender capture;
    // Written as it stands, this name would end its own line and open a Preferences section with a
    // setting of its own.
    const std::string injected = "Cut\r\n[Preferences]\r\nFond Ecran=1";
    // The table takes the name unchanged; the check on its characters and length applies to the
    // profile alone.
    EXPECT_EQ(db.AddGroup(4, injected)->GetName(), injected);
    EXPECT_EQ(db.AddLayer(4, std::string(300, 'x'))->GetName().size(), 300u);
    EXPECT_FALSE(db.StoreGroupName(5, "tab\there"));
    // A name of exactly MaxProfileNameLength is still stored, which fixes the limit as inclusive.
    EXPECT_TRUE(db.StoreLayerName(5, std::string(CSuperBase::MaxProfileNameLength, 'y')));
    EXPECT_TRUE(db.StoreGroupName(6, "Découpe, côté 2"));

    Profile::CProfile reread(profilePath);
    // The fallback "none" tells a key that was never written from one stored with an empty value.
    EXPECT_EQ(reread.GetProfileString("GROUPNAME", "Grp_4 ", "none"), "none");
    EXPECT_EQ(reread.GetProfileInt("Preferences", "Fond Ecran", 0), 0);
    EXPECT_EQ(reread.GetProfileString("LAYERNAME", "Layer_4 ", "none"), "none");
    EXPECT_EQ(reread.GetProfileString("GROUPNAME", "Grp_5 ", "none"), "none");
    EXPECT_EQ(reread.GetProfileString("LAYERNAME", "Layer_5 ").size(), CSuperBase::MaxProfileNameLength);
    EXPECT_EQ(reread.GetProfileString("GROUPNAME", "Grp_6 "), "Découpe, côté 2");
    // The refusal is logged with the key, so a name that is not remembered can be traced.
    EXPECT_TRUE(capture.Contains(nsCLog::WARNING, "CSuperBase::StoreName", "Grp_4 "));
}

TEST_F(AttributeTables, NewIdentifiersFollowTheHighestSignedOne)
{
    EXPECT_EQ(db.AddNewGroup("a")->GetId(), 1);
    CSuperBase other;
    other.AddGroup(3, "x");
    other.AddGroup(9, "y");
    other.AddGroup(200, "negative"); // -56 as a signed byte
    // The highest signed identifier is 9, so the next is 10. Comparing unsigned bytes would take
    // 200 as the highest and give 201.
    EXPECT_EQ(other.AddNewGroup("z")->GetId(), 10);
    // Layers are numbered on their own; the groups of the same database do not count.
    EXPECT_EQ(other.AddNewLayer("l")->GetId(), 1);
}

TEST_F(AttributeTables, AddingAnEntityCompletesTheTablesOnce)
{
    RecordingListener listener(log, "combo");
    db.AddListener(&listener);
    // Registering a listener already logs calls, which are dropped here so that the comparison
    // below sees the additions alone.
    log.clear();
    for (int i = 0; i < 2; ++i)
    {
        auto* e = new TestEntity(nullptr);
        e->SetGroup(3);
        e->SetLayer(4);
        e->SetLineType(LineTypes::Crease);
        db.AddEntity(e);
    }
    // Two entities with the same attributes give one announcement per table, in the order group,
    // layer, line type. The line type is announced with null in place of an entry.
    EXPECT_EQ(log, (EventLog{"combo: OnAttributeAdded Grp_3 ", "combo: OnAttributeAdded Layer_4 ",
                             "combo: OnAttributeAdded null"}));
    EXPECT_EQ(db.GetLineTypeCount(), 1);
    EXPECT_EQ(db.GetLineTypeAt(0), LineTypes::Crease);
    EXPECT_EQ(db.CountGroupEntities(db.GetGroupAt(0)), 2);
    // Erased entities stay in the database but are not counted, so the layer's count falls from 2
    // to 1.
    db.First()->SetErased(1, 0);
    EXPECT_EQ(db.CountLayerEntities(db.GetLayerAt(0)), 1);

    db.ClearTables();
    EXPECT_EQ(db.GetCurrentGroup(), nullptr);
    // The tables are rebuilt from the entities, which ClearTables leaves in place.
    db.CompleteTables();
    EXPECT_EQ(db.GetGroupCount(), 1);
    db.RemoveListener(&listener);
}

TEST_F(AttributeTables, DeletingAGroupErasesItsEntitiesAndMakesItsPredecessorCurrent)
{
    JovGroup* first = db.AddGroup(1, "one");
    db.AddGroup(2, "two");
    db.AddGroup(3, "three");
    auto* member = new TestEntity(nullptr);
    member->SetGroup(1);
    db.AddEntity(member);
    RecordingListener listener(log, "bar");
    db.AddListener(&listener);
    db.SetCurrentGroup(3, nullptr);
    log.clear();

    // The caller receives ownership of the removed group, so the pointer stays valid for the
    // checks below. The group's entities are erased and hidden, not deleted.
    std::unique_ptr<JovGroup> removed = db.DeleteGroup(first);
    EXPECT_EQ(removed.get(), first);
    EXPECT_EQ(member->IsErased(), 1);
    EXPECT_EQ(member->IsHidden(), 1);
    EXPECT_EQ(db.HasErasedEntities(), 1);
    // Group 3 was current. The deleted entry was the first and has no predecessor, so the new
    // first entry, "two", becomes current.
    EXPECT_EQ(db.GetCurrentGroup()->GetName(), "two");
    // The order is fixed: the entities go first, then the new current group is announced, then the
    // removal of the group.
    EXPECT_EQ(log, (EventLog{"bar: OnEntityRemoved 3", "bar: OnCurrentAttributeChanged", "bar: OnAttributeRemoved"}));

    // The returned pointer is dropped at once, which destroys group "three".
    db.DeleteGroup(db.GetGroupAt(1));
    log.clear();
    db.DeleteGroup(db.GetGroupAt(0)); // the only one left
    // No group is left to become current and no entity belonged to this one, so the removal is the
    // single call.
    EXPECT_EQ(log, (EventLog{"bar: OnAttributeRemoved"}));
    // The group is no longer in the table, so there is nothing to hand over and the answer is
    // null.
    EXPECT_EQ(db.DeleteGroup(removed.get()), nullptr);

    // The last layer goes while groups exist: no layer is current.
    db.RemoveListener(&listener);
    CSuperBase layers;
    layers.AddGroup(1, "kept");
    layers.AddLayer(1, "only");
    layers.DeleteLayer(layers.GetLayerAt(0));
    EXPECT_EQ(layers.GetCurrentLayer(), nullptr);
    EXPECT_NE(layers.GetCurrentGroup(), nullptr);
}

TEST_F(AttributeTables, CurrentEntriesAreTheLastWithTheIdentifierAndTheSenderIsNotTold)
{
    db.AddGroup(1, "a");
    db.AddGroup(2, "b");
    db.AddGroup(2, "b again"); // duplicates from a file stay
    RecordingListener groupCombo(log, "groups"), layerCombo(log, "layers"), groupBar(log, "bar");
    db.AddListener(&groupCombo);
    db.AddListener(&layerCombo);
    db.AddListener(&groupBar);
    db.AddListener(&layerCombo); // once only
    // A new listener is first given the database, then every registered listener is told that the
    // base changed. Adding layerCombo again repeats the second step for the three but gives no
    // second SetSuperBase.
    EXPECT_EQ(
        log, (EventLog{"groups: SetSuperBase", "groups: OnBaseChanged", "layers: SetSuperBase", "groups: OnBaseChanged",
                       "layers: OnBaseChanged", "bar: SetSuperBase", "groups: OnBaseChanged", "layers: OnBaseChanged",
                       "bar: OnBaseChanged", "groups: OnBaseChanged", "layers: OnBaseChanged", "bar: OnBaseChanged"}));
    log.clear();

    db.SetCurrentGroup(2, &groupCombo);
    // Indexes count from 0, so 2 is "b again", the last group with identifier 2. FindOrCreateGroup
    // below answers the first one, "b".
    EXPECT_EQ(db.CurrentGroupIndex(), 2);
    EXPECT_EQ(db.FindOrCreateGroup(2)->GetName(), "b");
    db.SetCurrentGroup(42, &groupCombo); // unknown: index kept, still told
    EXPECT_EQ(db.CurrentGroupIndex(), 2);
    EXPECT_EQ(log, (EventLog{"layers: OnCurrentAttributeChanged", "bar: OnCurrentAttributeChanged",
                             "layers: OnCurrentAttributeChanged", "bar: OnCurrentAttributeChanged"}));

    // The index is handed out by reference and can be set to anything. With 17 outside the three
    // groups, GetCurrentGroup falls back to the first.
    db.CurrentGroupIndex() = 17;
    EXPECT_EQ(db.GetCurrentGroup()->GetName(), "a");
    for (CSuperBaseListener* l :
         {static_cast<CSuperBaseListener*>(&groupCombo), static_cast<CSuperBaseListener*>(&layerCombo),
          static_cast<CSuperBaseListener*>(&groupBar)})
        db.RemoveListener(l);
}

TEST_F(AttributeTables, RenamesAreRefusedWhenEitherTableHasTheName)
{
    JovGroup* group = db.AddGroup(1, "Cut");
    JovLayer* layer = db.AddLayer(1, "Top");
    RecordingListener listener(log, "bar");
    db.AddListener(&listener);
    log.clear();

    // The name belongs to a layer, and groups and layers share one set of names for renaming. A
    // refused rename keeps the old name and tells no listener.
    EXPECT_FALSE(group->SetName("Top"));
    // Renaming to the present name succeeds and is announced like any other rename.
    EXPECT_TRUE(group->SetName("Cut")); // its own name
    EXPECT_TRUE(layer->SetName("Bottom"));
    // The first argument is the entry whose own name does not count as taken; null excludes none.
    // "Top" is free because the layer has just given it up.
    EXPECT_TRUE(db.IsNameFree(nullptr, "Top"));
    EXPECT_FALSE(db.IsNameFree(layer, "Cut"));
    EXPECT_EQ(group->GetName(), "Cut");
    EXPECT_EQ(log, (EventLog{"bar: OnAttributeRenamed Cut", "bar: OnAttributeRenamed Bottom"}));
    db.RemoveListener(&listener);
}

// Only creation writes the default-name keys; a new name stays with the drawing.
TEST_F(AttributeTables, RenamingLeavesTheProfileAlone)
{
    JovGroup* group = db.AddGroup(1, "Cut");
    JovLayer* layer = db.AddLayer(1, "Top");
    // Taken after both entries exist, because creating them writes to the profile.
    const std::string before = ProfileBytes();
    EXPECT_TRUE(group->SetName("Crease"));
    EXPECT_TRUE(layer->SetName("Bottom"));
    EXPECT_EQ(ProfileBytes(), before);
}

TEST_F(AttributeTables, CataloguesTakeTheFirstFreeSlotAndComeFromTheProfile)
{
    EXPECT_EQ(db.SetCatalogue("a", 0), 0);
    EXPECT_EQ(db.SetCatalogue("b", 1), 1);
    // There are eight slots, 0 to 7. Slot 9 is not one of them, so the first free slot, 2, is
    // used.
    EXPECT_EQ(db.SetCatalogue("c", 9), 2);
    EXPECT_EQ(db.GetCatalogue(2), "c");
    for (int slot = 3; slot < 8; ++slot)
        db.SetCatalogue("x", -1);
    EXPECT_EQ(db.SetCatalogue("full", 9), -1);
    // A valid slot is overwritten even when it is occupied and the table is full.
    EXPECT_EQ(db.SetCatalogue("direct", 4), 4);

    ASSERT_TRUE(profile.WriteProfileString("DEFAUTCATALOGUES", "CAT1", "boxes"));
    ASSERT_TRUE(profile.WriteProfileString("DEFAUTCATALOGUES", "CAT8", "trays, lids"));
    // CAT1 to CAT8 map to slots 0 to 7, and the answer is the number of names found. Slots without
    // an entry are emptied, so slot 4 loses "direct".
    EXPECT_EQ(db.LoadDefaultCatalogues(), 2);
    EXPECT_EQ(db.GetCatalogue(0), "boxes");
    EXPECT_EQ(db.GetCatalogue(4), "");
    EXPECT_EQ(db.GetCatalogue(7), "trays, lids");
    db.ClearCatalogues();
    EXPECT_EQ(db.GetCatalogue(0), "");
}

TEST_F(AttributeTables, ANewHeaderTakesCompanyAndUserFromTheProfile)
{
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "societe", "Cartonnerie"));
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "utilisateur", "J. Dupré"));
    // The header is filled with other values first, so that a field ResetHeader left alone would
    // show.
    db.SetHeader(1, 2, 3, "old", "old", "note", 7);
    const std::time_t before = std::time(nullptr);
    db.ResetHeader();

    std::time_t created, modified, fileDate;
    std::string company, user, comment;
    int32_t revision = 0;
    db.GetHeader(created, modified, fileDate, company, user, comment, revision);
    EXPECT_GE(created, before);
    // The three dates must come from one reading of the clock, or they could differ across a
    // second.
    EXPECT_EQ(modified, created);
    EXPECT_EQ(fileDate, created);
    EXPECT_EQ(company, "Cartonnerie");
    EXPECT_EQ(user, "J. Dupré");
    EXPECT_EQ(comment, "");
    EXPECT_EQ(revision, 1);
}

// SOURCE_DATE_EPOCH dates a new header, so that what a build or a test writes is the same bytes run
// to run; a value that is not a count of seconds leaves the clock's date.
TEST_F(AttributeTables, ANewHeaderIsDatedBySourceDateEpochWhenItHoldsSeconds)
{
    const char* saved = std::getenv("SOURCE_DATE_EPOCH");
    // The text is copied because setenv and unsetenv below may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> kept = saved ? std::optional<std::string>(saved) : std::nullopt;
    // This marks the cases where the clock's date is expected; no accepted value is negative, so
    // it cannot be mistaken for one.
    const std::time_t clock = -1;
    struct Case
    {
        const char* value; // nullptr: unset
        std::time_t dated;
    };
    // "0" is a valid count and must not be treated as unset. An empty text, trailing letters, a
    // sign or a leading blank make the value unusable as a whole, so "12x" is not read as 12.
    for (const Case& c : {Case{"1767225600", 1767225600}, Case{"0", 0}, Case{nullptr, clock}, Case{"", clock},
                          Case{"12x", clock}, Case{"-5", clock}, Case{" 7", clock}})
    {
        if (c.value)
            ::setenv("SOURCE_DATE_EPOCH", c.value, 1);
        else
            ::unsetenv("SOURCE_DATE_EPOCH");
        // The clock is read on both sides of the call, so a date taken from it must lie between
        // the two readings.
        const std::time_t before = std::time(nullptr);
        db.ResetHeader();
        const std::time_t after = std::time(nullptr);

        std::time_t created, modified, fileDate;
        std::string company, user, comment;
        int32_t revision = 0;
        db.GetHeader(created, modified, fileDate, company, user, comment, revision);
        const std::string label = c.value ? c.value : "(unset)";
        if (c.dated == clock)
        {
            EXPECT_GE(created, before) << label;
            EXPECT_LE(created, after) << label;
        }
        else
            EXPECT_EQ(created, c.dated) << label;
        EXPECT_EQ(modified, created) << label;
        EXPECT_EQ(fileDate, created) << label;
    }
    // The variable belongs to the whole process, so later tests would see the last case's value.
    // The checks above are EXPECTs, which do not leave the test on failure, so this point is still
    // reached.
    if (kept)
        ::setenv("SOURCE_DATE_EPOCH", kept->c_str(), 1);
    else
        ::unsetenv("SOURCE_DATE_EPOCH");
}
