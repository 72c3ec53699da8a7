/*
 * Checks a selection list and the settings that go with it. Entities are toggled in and out,
 * compacted and cleared, and the marks they carry are compared with what the list still holds. The
 * settings tests work on the shared CurSel object: keys are written to the SELECTION section and
 * loaded, or values are set, saved and read back through Python. CurSel outlives a single test, so
 * the fixture puts it back to its start-up values on both sides of one. A test that installs a
 * profile of its own must reinstall the fixture's before it ends.
 */
#include "DatabaseFixtures.h"
#include "ProfilePeer.h"

#include <Database/CCurrentSelect.h>
#include <TestSupport/TraceFile.h>

#include <memory>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// The program's current selection as it is at start-up.
void ResetCurSel()
{
    CurSel.Clear();
    // The second argument asks for the number of candidates to be refreshed together with the
    // flag. With automatic validation on, that number becomes 1 whatever NBPROP holds.
    CurSel.SetAutoValidate(1, 1);
    CurSel.SetCoordinateSpace(1);
    CurSel.SetSelectionMode(10);
    CurSel.SetPixelAperture(5);
    CurSel.SetWorldAperture(0.0f);
    CurSel.SetAssist(1);
}

class CurrentSelection : public ProgramProfileTest
{
protected:
    CurrentSelection() { ResetCurSel(); }
    // Derived destructors run before base ones, so the fixture's profile is still installed while
    // CurSel is being reset.
    ~CurrentSelection() override { ResetCurSel(); }

    void Store(const Entries& entries)
    {
        for (const auto& [key, value] : entries)
            ASSERT_TRUE(profile.WriteProfileString("SELECTION", key, value));
    }

    // Held by the fixture rather than by a test body, so that entities local to a test, or owned
    // by a local database, can still write their deletion here when the body ends.
    EventLog log;
};
} // namespace

TEST_F(CurrentSelection, TogglesAddAndWithdrawAndCompactKeepsWhatIsSelected)
{
    struct Case
    {
        int toggles;
        // How many entries the toggled entity accounts for, before and after Compact. The other
        // entity adds one more to each count.
        int32_t countBefore;
        int32_t countAfter;
        int32_t marked;
    };
    // Adding an entity again appends a new entry instead of reviving the withdrawn one. Three
    // toggles are add, withdraw, add: two entries before compaction, one after it, and the mark is
    // on. A fourth withdraws the second entry too, so compaction leaves none.
    const Case cases[] = {{1, 1, 1, 1}, {2, 1, 0, 0}, {3, 2, 1, 1}, {4, 2, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.toggles) + " toggles");
        // The entities of the previous round logged their own deletion when they went out of
        // scope, which would spoil the check for an empty log below.
        log.clear();
        CCurrentSelect selection(1, 10, 1, 1);
        TestEntity entity(&log);
        TestEntity other(&log);
        // Toggled first to hold position 1, so the entity under test begins at position 2. Its
        // different value, 3, shows that compaction keeps value and entity together.
        selection.Toggle(&other, 3);
        for (int i = 0; i < c.toggles; ++i)
            selection.Toggle(&entity, 2);
        // A null entity is ignored: the count checked next has no place for it.
        selection.Toggle(nullptr, 1);
        // Withdrawn entries still count and answer until compaction.
        EXPECT_EQ(selection.GetCount(), 1 + c.countBefore);
        EXPECT_EQ(selection.GetAt(2), &entity);
        EXPECT_EQ(entity.IsMarked(), c.marked);
        selection.Compact();
        ASSERT_EQ(selection.GetCount(), 1 + c.countAfter);
        EXPECT_EQ(selection.GetAt(1), &other);
        EXPECT_EQ(selection.GetValueAt(1), 3);
        if (c.countAfter)
        {
            EXPECT_EQ(selection.GetAt(2), &entity);
            EXPECT_EQ(selection.GetValueAt(2), 2);
        }
        EXPECT_EQ(entity.IsMarked(), c.marked);
        EXPECT_EQ(other.IsMarked(), 1);
        EXPECT_TRUE(log.empty()) << "the selection deleted an entity";
    }
}

TEST_F(CurrentSelection, ClearUnmarksEveryListedEntityAndForgetsTheLastWindow)
{
    // The corners are deliberately not in ascending order: the window must come back exactly as
    // given, not sorted into minimum and maximum.
    const float window[4] = {4, 3, -1, 0};
    float read[4] = {};
    CCurrentSelect selection(1, 10, 1, 1);
    EXPECT_EQ(selection.GetLastWindow(read), 0);
    selection.SetLastWindow(window);
    selection.Clear(); // empty: only the window goes
    EXPECT_EQ(selection.GetLastWindow(read), 0);

    selection.SetLastWindow(window);
    ASSERT_EQ(selection.GetLastWindow(read), 1);
    EXPECT_EQ(std::vector<float>(read, read + 4), std::vector<float>(window, window + 4));

    TestEntity kept(&log);
    TestEntity withdrawn(&log);
    selection.Toggle(&kept, 1);
    selection.Toggle(&withdrawn, 1);
    // The second toggle withdraws the entity but leaves its entry in the list, which is how Clear
    // can still reach it.
    selection.Toggle(&withdrawn, 1);
    withdrawn.SetMarked(1); // marked meanwhile by someone else: Clear unmarks it all the same
    selection.Clear();
    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_EQ(kept.IsMarked(), 0);
    EXPECT_EQ(withdrawn.IsMarked(), 0);
    EXPECT_EQ(selection.GetLastWindow(read), 0);
}

// Unlike Clear, the destructor leaves the marks alone. The entity belongs to the document, and the
// list only refers to it.
TEST_F(CurrentSelection, DestroyingTheSelectionLeavesEntitiesAndFlags)
{
    CSuperBase document;
    auto* entity = new TestEntity(&log);
    document.AddEntity(entity);
    {
        CCurrentSelect selection(1, 10, 1, 1);
        selection.Toggle(entity, 1);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(entity->IsMarked(), 1);
    EXPECT_EQ(entity->GetOwner(), &document);
}

TEST_F(CurrentSelection, ConstructionSetsTheApertureOfItsSpaceAndTheCandidates)
{
    // In pixel space the aperture starts at 5 and the world one at 0. World space, below, starts
    // with 0 pixels and 0.001. The 7 passed as third argument appears in neither.
    CCurrentSelect pixels(1, 12, 7, 1);
    EXPECT_EQ(pixels.GetPixelAperture(), 5);
    EXPECT_EQ(pixels.GetWorldAperture(), 0.0f);
    EXPECT_EQ(pixels.GetListOption(), 1); // automatic validation: one candidate
    EXPECT_EQ(pixels.GetSelectionMode(), 12);
    EXPECT_EQ(pixels.GetAssist(), 1);

    // Must be written before the construction: with automatic validation off, the constructor
    // takes its number of candidates from this key.
    ASSERT_TRUE(profile.WriteProfileString("SELECTION", "NBPROP", "6"));
    CCurrentSelect world(2, 10, 7, 0);
    EXPECT_EQ(world.GetPixelAperture(), 0);
    EXPECT_FLOAT_EQ(world.GetWorldAperture(), 0.001f);
    EXPECT_EQ(world.GetListOption(), 6);
    world.SetAutoValidate(1, 0); // no reload: the option stays
    EXPECT_EQ(world.GetListOption(), 6);
}

TEST_F(CurrentSelection, LoadingReadsEachKeyWithItsDefaultAndKeepsModesAndCandidatesInRange)
{
    struct Case
    {
        const char* name;
        Entries stored;
        int32_t space;
        int32_t pixelAperture;
        float worldAperture;
        int32_t mode;
        int32_t assist;
        int32_t optionWithoutAutoValidation;
        bool traced;
    };
    // Modes 10 to 19 and 1 to 32627 candidates are accepted. A value outside, or one that is not a
    // number, gives way to the default and leaves a trace, while a missing key takes its default
    // silently. TOL goes to the aperture of the loaded space only: with DOM 1, "9" gives 9 pixels
    // and the world aperture stays 0.
    const Case cases[] = {
        {"empty", {}, 1, 5, 0.0f, 10, 1, 1, false},
        {"automatic validation off is not kept", {{"VALAUTO", "0"}, {"NBPROP", "4"}}, 1, 5, 0.0f, 10, 1, 4, false},
        {"world space without TOL", {{"DOM", "2"}}, 2, 5, 5.0f, 10, 1, 1, false},
        {"any space but 1 is world", {{"DOM", "7"}, {"TOL", " 2.75mm"}}, 2, 5, 2.75f, 10, 1, 1, false},
        {"pixels", {{"DOM", "1"}, {"TOL", "9"}, {"SEL", "19"}, {"ASSIST", "0"}}, 1, 9, 0.0f, 19, 0, 1, false},
        {"leading digits", {{"TOL", "12px"}, {"SEL", "15 lines"}}, 1, 12, 0.0f, 15, 1, 1, false},
        {"mode below range", {{"SEL", "9"}}, 1, 5, 0.0f, 10, 1, 1, true},
        {"mode above range", {{"SEL", "20"}}, 1, 5, 0.0f, 10, 1, 1, true},
        {"mode not a number", {{"SEL", "point"}}, 1, 5, 0.0f, 10, 1, 1, true},
        {"no candidate", {{"NBPROP", "0"}}, 1, 5, 0.0f, 10, 1, 1, true},
        {"too many candidates", {{"NBPROP", "32628"}}, 1, 5, 0.0f, 10, 1, 1, true},
        {"most candidates", {{"NBPROP", "32627"}}, 1, 5, 0.0f, 10, 1, 32627, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedTempDir caseDir;
        Profile::CProfile caseProfile(caseDir.Path() / "JovGEOM.ini");
        SetProgramProfile(&caseProfile);
        for (const auto& [key, value] : c.stored)
            ASSERT_TRUE(caseProfile.WriteProfileString("SELECTION", key, value));
        ResetCurSel();
        TestSupport::TraceFile trace;

        LoadSelectionSettings();
        EXPECT_EQ(CurSel.GetAutoValidate(), 1);
        EXPECT_EQ(CurSel.GetListOption(), 1);
        EXPECT_EQ(CurSel.GetCoordinateSpace(), c.space);
        EXPECT_EQ(CurSel.GetPixelAperture(), c.pixelAperture);
        EXPECT_FLOAT_EQ(CurSel.GetWorldAperture(), c.worldAperture);
        EXPECT_EQ(CurSel.GetSelectionMode(), c.mode);
        EXPECT_EQ(CurSel.GetAssist(), c.assist);
        // Automatic validation hides the stored number behind 1. Switching it off with a reload
        // brings NBPROP out: "4" gives 4, and the refused "0" gives 1.
        CurSel.SetAutoValidate(0, 1);
        EXPECT_EQ(CurSel.GetListOption(), c.optionWithoutAutoValidation);
        EXPECT_EQ(!trace.Lines().empty(), c.traced);
    }
    // The last caseProfile is gone by now, and the fixture's destructor still resets CurSel, so a
    // living profile has to be installed again.
    SetProgramProfile(&profile);
}

TEST_F(CurrentSelection, ASelectionModeOutOfRangeIsRefusedBySetter)
{
    TestSupport::TraceFile trace;
    CurSel.SetSelectionMode(18);
    CurSel.SetSelectionMode(21);
    // The refused 21 leaves the earlier 18 in place instead of falling back to 10, and the single
    // trace line names the refused value.
    EXPECT_EQ(CurSel.GetSelectionMode(), 18);
    ASSERT_EQ(trace.Lines().size(), 1u);
    EXPECT_NE(trace.Lines()[0].find("21"), std::string::npos);
}

TEST_F(CurrentSelection, SavedSettingsAreWhatConfigparserReads)
{
    struct Case
    {
        const char* name;
        int32_t space;
        int32_t autoValidate;
        Entries expected;
    };
    // NBPROP is saved only when automatic validation is off, whereas VALAUTO is written as 1 in
    // both cases. TOL holds the aperture of the active space, with two decimals for world units
    // (1.5 becomes "1.50") and as a whole number for pixels.
    const Case cases[] = {
        {"world space, automatic validation",
         2,
         1,
         {{"DOM", "2"}, {"TOL", "1.50"}, {"VALAUTO", "1"}, {"SEL", "13"}, {"ASSIST", "0"}}},
        {"pixels, candidates proposed",
         1,
         0,
         {{"NBPROP", "4"}, {"DOM", "1"}, {"TOL", "7"}, {"VALAUTO", "1"}, {"SEL", "13"}, {"ASSIST", "0"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedTempDir caseDir;
        Profile::CProfile caseProfile(caseDir.Path() / "JovGEOM.ini");
        SetProgramProfile(&caseProfile);
        CurSel.SetCoordinateSpace(c.space);
        // Both apertures are set in both cases, so a TOL taken from the wrong space would show.
        CurSel.SetWorldAperture(1.5f);
        CurSel.SetPixelAperture(7);
        CurSel.SetAutoValidate(c.autoValidate, 0);
        CurSel.SetListOption(4);
        CurSel.SetSelectionMode(13);
        CurSel.SetAssist(0);
        CurSel.SaveSettings();
        EXPECT_EQ(ReadSectionWithPython(caseProfile.GetPath(), "SELECTION"), c.expected);
    }
    SetProgramProfile(&profile);
}
