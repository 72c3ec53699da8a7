/*
 * Exercises the database as an ordered, owning list: reaching entities by key, walking, replacing,
 * appending, emptying, measuring, drawing and exploding. Keys count from 1 and follow the position
 * in the list, while entity numbers start at 3, so the two must not be confused. Lookups also move
 * a current node, which later calls start from, and several tests therefore place it on purpose
 * first. Entities and listeners write into one shared log, which lets a test compare the order of
 * deletions, drawings and notifications.
 */
#include "DatabaseFixtures.h"

#include <Output/CEG.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Services/CProgressDlg.h>
#include <Database/JovGroup.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RecordingDC.h>

#include <cfloat>
#include <memory>

namespace
{
// Makes the step counter public, so that a test can measure how far GoTo travelled and not just
// where it ended.
class InstrumentedBase : public CSuperBase
{
public:
    using CSuperBase::LastGoToSteps;
};

class DatabaseList : public ProgramProfileTest
{
protected:
    // count entities of type 1 added to db, in order.
    static std::vector<TestEntity*> Fill(CSuperBase& db, int count, EventLog* log = nullptr)
    {
        std::vector<TestEntity*> added;
        for (int i = 0; i < count; ++i)
        {
            // The database owns the entity from AddEntity on. The returned pointers are for
            // looking only: the entity with key k is at index k - 1, and a pointer is dead once
            // its entity has been replaced or removed.
            added.push_back(new TestEntity(log));
            db.AddEntity(added.back());
        }
        return added;
    }

    // Outlives the databases local to a test body, whose entities may still write their deletion
    // here at the end.
    EventLog log;
};

// A criterion the test entities never look into.
CSelect* SomeSelection()
{
    // Only a non-null address is wanted. There is no CSelect behind it, so reading through the
    // pointer would be invalid.
    static int token;
    return reinterpret_cast<CSelect*>(&token);
}
} // namespace

TEST_F(DatabaseList, AddedEntitiesAreKeyedNumberedOwnedAndTheLastIsCurrent)
{
    CSuperBase db;
    // An empty database is not valid, has no first entity and reports 0 as its current key, a
    // value that no entity's key takes.
    EXPECT_EQ(db.IsValid(), 0);
    EXPECT_EQ(db.First(), nullptr);
    EXPECT_EQ(db.GetCurrentKey(), 0);

    const auto added = Fill(db, 3);
    EXPECT_EQ(db.GetCount(), 3);
    for (int key = 1; key <= 3; ++key)
    {
        EXPECT_EQ(db.GetEntityAt(key), added[key - 1]);
        // Numbering starts at 3: key 1 has number 3, and key 3 has number 5.
        EXPECT_EQ(added[key - 1]->GetNumber(), key + 2);
        EXPECT_EQ(added[key - 1]->GetOwner(), &db);
    }
    EXPECT_EQ(db.GetCurrentKey(), 3);
    EXPECT_EQ(db.HasNext(), 0);
    EXPECT_EQ(db.HasPrev(), 1);
    EXPECT_EQ(db.IsValid(), 1);
}

TEST_F(DatabaseList, GoToStartsFromTheNearestOfHeadCurrentAndTail)
{
    const struct
    {
        // Worked from 100 entities with key 10 current. Key 4 is 3 steps from the head but 6 from
        // the current node; key 7 is 3 from the current node and 6 from the head. Key 55 is a tie,
        // 45 from the current node and 45 from the tail, and for key 56 the tail wins with 44
        // against 46.
        int32_t key;
        int32_t steps; // head 1 forward, current 10 backward/forward, tail 100 backward
    } cases[] = {{4, 3}, {7, 3}, {10, 0}, {55, 45}, {56, 44}, {1, 0}, {100, 0}};
    InstrumentedBase db;
    const auto added = Fill(db, 100);
    for (const auto& c : cases)
    {
        // Each lookup moves the current node, so it is put back to 10 before the next one is
        // measured.
        ASSERT_EQ(db.GoTo(10), 1);
        EXPECT_EQ(db.GoTo(c.key), 1) << c.key;
        EXPECT_EQ(db.LastGoToSteps(), c.steps) << c.key;
        EXPECT_EQ(db.GetCurrentKey(), c.key);
        EXPECT_EQ(db.GetCurrent(), added[c.key - 1]);
    }

    // A rising walk by key moves at most one node per call (the tail is reached directly).
    db.GoTo(1);
    // The steps counted here are what keep a loop over keys linear. Starting from the head each
    // time would cost more with every key in the first half.
    for (int32_t key = 2; key <= 100; ++key)
    {
        db.GetEntityAt(key);
        ASSERT_LE(db.LastGoToSteps(), 1) << key;
    }
}

TEST_F(DatabaseList, AMissingKeyFindsNothingAndTheCurrentNodeStays)
{
    CSuperBase db;
    Fill(db, 5);
    // Neither end of the list, so a failed lookup that slipped to the head or the tail would be
    // noticed. The keys tried lie just below the first, further below it, and just past the last.
    db.GoTo(2);
    for (int32_t key : {0, -1, 6})
    {
        EXPECT_EQ(db.GoTo(key), 0);
        EXPECT_EQ(db.GetEntityAt(key), nullptr);
        EXPECT_EQ(db.GetCurrentKey(), 2);
    }
}

TEST_F(DatabaseList, WalksAtTheEndsStayAndAnswerTheNeighbour)
{
    CSuperBase db;
    const auto e = Fill(db, 3);
    db.Last();
    // At the tail a step forward finds nowhere to go and answers the tail itself, not null, so a
    // loop has to ask HasNext when to stop.
    EXPECT_EQ(db.MoveNext(), e[2]);
    EXPECT_EQ(db.HasNext(), 0);
    EXPECT_EQ(db.HasPrev(), 1);
    EXPECT_EQ(db.GetAndMoveNext(0), e[1]); // stays at the tail, answers its predecessor
    EXPECT_EQ(db.MoveNextOrStay(), e[2]);
    EXPECT_EQ(db.First(), e[0]);
    EXPECT_EQ(db.GetAndMovePrev(0), e[1]); // stays at the head, answers its successor
    EXPECT_EQ(db.MovePrevOrStay(), e[0]);
    // Away from the ends the call answers the entity it leaves and then steps: e[0] comes back and
    // key 2 becomes current.
    EXPECT_EQ(db.GetAndMoveNext(0), e[0]);
    EXPECT_EQ(db.GetCurrentKey(), 2);

    // With a single entity there is no neighbour to answer, so both calls return the entity
    // itself.
    CSuperBase single;
    const auto only = Fill(single, 1);
    EXPECT_EQ(single.GetAndMoveNext(0), only[0]);
    EXPECT_EQ(single.GetAndMovePrev(0), only[0]);
}

TEST_F(DatabaseList, ReplaceKeepsTheKeyDeletesTheOldEntityAndUpdatesHistoryTablesAndListeners)
{
    CSuperBase db;
    const auto e = Fill(db, 3, &log);
    // Puts e[1] into the history of erasures, which the replacement has to take over further down.
    e[1]->SetErased(1);
    RecordingListener listener(log, "grid");
    db.AddListener(&listener);
    log.clear();

    auto* replacement = new TestEntity(&log, 1, "replacement");
    replacement->SetGroup(5);
    // Places the current node away from the replaced key, so that finding it on 2 afterwards is
    // the work of ReplaceEntity.
    db.GoTo(3);
    ASSERT_EQ(db.ReplaceEntity(e[1], replacement), 1);

    EXPECT_EQ(db.GetCurrentKey(), 2);
    EXPECT_EQ(db.GetEntityAt(2), replacement);
    EXPECT_EQ(replacement->GetNumber(), 4);
    EXPECT_EQ(replacement->GetOwner(), &db);
    // The entities added by Fill already account for one group, so group 5 is the second. Groups
    // are indexed from 0 here, unlike entity keys.
    ASSERT_EQ(db.GetGroupCount(), 2);
    EXPECT_EQ(db.GetGroupAt(1)->GetId(), 5);
    // The order matters: the old entity is gone before the listeners are called, the new group is
    // announced next, and the modification comes last with the number 4 that the replacement
    // inherited.
    EXPECT_EQ(log, (EventLog{"entity 4 deleted", "grid: OnAttributeAdded Grp_5 ", "grid: OnEntityModified 4"}));

    // The history names the entity that is there now, not the deleted one.
    replacement->SetErased(1, 0);
    // e[1] has been deleted, so a history entry still pointing to it would lead to freed memory
    // and the replacement would stay erased.
    db.UnEraseLast(1, nullptr, nullptr);
    EXPECT_EQ(replacement->IsErased(), 0);

    // A refused replacement must not adopt the new entity. Both are on the stack here, so a
    // database that took one over would later delete memory it cannot delete.
    TestEntity stranger(nullptr);
    stranger.SetNumber(99);
    TestEntity unused(nullptr);
    EXPECT_EQ(db.ReplaceEntity(&stranger, &unused), 0);
    EXPECT_EQ(unused.GetOwner(), nullptr);
    // The listener is declared after db and destroyed before it, so it has to be detached while
    // both still exist.
    db.RemoveListener(&listener);
}

TEST_F(DatabaseList, RemoveAllDeletesEntitiesAndEmptiesTablesAndHistory)
{
    CSuperBase db;
    const auto e = Fill(db, 2, &log);
    // Erasing only sets a flag and a history entry. The entity stays in the list, so RemoveAll has
    // to delete it with the others, in list order.
    e[0]->SetErased(1);
    ASSERT_EQ(db.GetGroupCount(), 1);
    db.RemoveAll();
    EXPECT_EQ(log, (EventLog{"entity 3 deleted", "entity 4 deleted"}));
    EXPECT_EQ(db.GetCount(), 0);
    EXPECT_EQ(db.IsValid(), 0);
    EXPECT_EQ(db.GetCurrent(), nullptr);
    EXPECT_EQ(db.GetGroupCount(), 0);
    EXPECT_EQ(db.GetLayerCount(), 0);
    EXPECT_EQ(db.GetLineTypeCount(), 0);
    EXPECT_EQ(db.HasErasedEntities(), 0);
}

TEST_F(DatabaseList, AppendingNeverLeavesAnEntityWithTwoOwners)
{
    CSuperBase target;
    RecordingListener listener(log, "bar");
    target.AddListener(&listener);
    Fill(target, 1);

    // Free entities listed by a reference list move in and are renumbered.
    CListe pieces;
    TestEntity* freeEntity = new TestEntity(nullptr);
    pieces.AddReference(freeEntity);
    // An owning database hands its entities over and is left without them.
    auto source = std::make_unique<CSuperBase>();
    const auto moved = Fill(*source, 2);
    // Gives source a history of its own, which must not go on naming an entity after it has moved
    // away.
    moved[0]->SetErased(1);
    // An entity that another database owns stays there.
    CSuperBase other;
    const auto owned = Fill(other, 1);
    pieces.AddReference(owned[0]);

    log.clear();
    TestSupport::CapturingAppender capture;
    target.AppendAll(&pieces);
    target.AppendAll(source.get());
    // Appending a database to itself changes nothing and notifies nobody: the log below has two
    // entries for three calls.
    target.AppendAll(&target);

    ASSERT_EQ(target.GetCount(), 4);
    EXPECT_EQ(target.GetEntityAt(2), freeEntity);
    EXPECT_EQ(target.GetEntityAt(3), moved[0]);
    EXPECT_EQ(target.GetEntityAt(4), moved[1]);
    // Target already had number 3. The free entity gets 4, and the two that were 3 and 4 in source
    // become 5 and 6.
    EXPECT_EQ(moved[1]->GetNumber(), 6);
    EXPECT_EQ(moved[1]->GetOwner(), &target);
    EXPECT_EQ(source->GetCount(), 0);
    EXPECT_EQ(source->HasErasedEntities(), 0);
    EXPECT_EQ(owned[0]->GetOwner(), &other);
    EXPECT_EQ(owned[0]->GetNumber(), 3);
    EXPECT_TRUE(capture.Contains(nsCLog::ERROR, "CSuperBase::AppendAll", "belongs to another database"));
    // Listeners hear once for each append, not once for each entity: the second entry stands for
    // two entities moved together.
    EXPECT_EQ(log, (EventLog{"bar: OnBaseChanged", "bar: OnBaseChanged"}));

    source.reset(); // deletes nothing that target holds (ASan would tell)
    CListe empty;
    target.AppendAll(&empty);
    EXPECT_EQ(log.back(), "bar: OnBaseChanged");
    target.RemoveListener(&listener);
}

TEST_F(DatabaseList, AssignmentAndAssignEntityReplaceTheContents)
{
    CSuperBase db;
    Fill(db, 2, &log);
    CListe list;
    auto* e = new TestEntity(&log, 1, "listed");
    list.AddReference(e);
    db = list;
    EXPECT_EQ(log, (EventLog{"entity 3 deleted", "entity 4 deleted"}));
    ASSERT_EQ(db.GetCount(), 1);
    // The old contents are deleted and numbering starts again at 3 rather than going on from 5.
    EXPECT_EQ(e->GetNumber(), 3);

    auto* single = new TestEntity(nullptr);
    db.AssignEntity(single);
    EXPECT_EQ(db.GetCount(), 1);
    EXPECT_EQ(db.First(), single);
}

TEST_F(DatabaseList, ExtentsLeaveOutHiddenEntitiesAndGeometryExtentsOtherKinds)
{
    CSuperBase db;
    float box[4] = {1, 2, 3, 4};
    // GetGeometryExtents widens the box it is given, so with nothing to measure the caller's
    // values survive. GetExtents starts its own box instead and leaves it inverted, minimum above
    // maximum, when the database is empty.
    db.GetGeometryExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{1, 2, 3, 4}));
    db.GetExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX}));

    const auto add = [&](EntityTypeCode type, float x0, float y0, float x1, float y1) {
        auto* e = new TestEntity(nullptr, type);
        e->extents[0] = x0, e->extents[1] = y0, e->extents[2] = x1, e->extents[3] = y1;
        db.AddEntity(e);
        return e;
    };
    add(1, 0, 0, 1, 1);
    add(5, -2, 0, 0, 3)->SetInvisible(1);   // counts
    add(1, -50, -50, 50, 50)->SetHidden(1); // does not
    add(34, 10, 10, 20, 20);                // a text: not geometry
    add(2, 0, 0, 0, 0)->SetErased(1);       // erased: counts

    // The text stretches the maximum to 20 and the invisible entity the minimum to -2. The hidden
    // box of 50 each way would have swallowed both.
    db.GetExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-2, 0, 20, 20}));
    // Seeded inverted because this call only widens: the first entity then sets all four sides.
    // Without the text the maximum falls back to 1 and 3.
    float geometry[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    db.GetGeometryExtents(nullptr, geometry);
    EXPECT_EQ(std::vector<float>(geometry, geometry + 4), (std::vector<float>{-2, 0, 1, 3}));
}

TEST_F(DatabaseList, DrawAllOrdersThePassesAndChoosesEachEntitysMode)
{
    ASSERT_TRUE(profile.WriteProfileInt("Preferences", "Fond Ecran", 1));
    CSuperBase db;
    const auto add = [&](const char* name) {
        auto* e = new TestEntity(&log, 1, name);
        db.AddEntity(e);
        return e;
    };
    add("finite");
    add("infinite")->SetFinite(0);
    add("hidden")->SetHidden(1);
    add("invisible")->SetInvisible(1);
    add("selected")->SetSelected(1);
    add("marked")->SetMarked(1);
    CEG engine;
    // Set to the opposite of the stored preference, so that the 1 checked after drawing shows that
    // DrawAll refreshed the flag from the profile.
    WhiteBackgroundFlag = 0;

    log.clear();
    TestSupport::RecordingDC dc;
    EXPECT_EQ(db.DrawAll(&dc, &engine, 0, nullptr), 1);
    EXPECT_EQ(WhiteBackgroundFlag, 1);
    // Without a criterion the infinite entities come first and lie under the finite ones. Hidden
    // and invisible entities are left out, a selected one is drawn in mode 4 and a marked one in
    // mode 2.
    EXPECT_EQ(log, (EventLog{"infinite drawn in mode 0", "finite drawn in mode 0", "selected drawn in mode 4",
                             "marked drawn in mode 2"}));

    log.clear();
    // With a criterion the passes swap and infinite entities come last. Mode 4 still overrides the
    // requested mode for the selected entity, but the marked one now follows the request.
    db.DrawAll(&dc, &engine, 3, SomeSelection());
    EXPECT_EQ(log, (EventLog{"finite drawn in mode 3", "selected drawn in mode 4", "marked drawn in mode 3",
                             "infinite drawn in mode 3"}));

    // Without a device context every entity still runs its draw, in the requested mode.
    log.clear();
    db.DrawAll(nullptr, &engine, 0, SomeSelection());
    EXPECT_EQ(log, (EventLog{"finite drawn in mode 0 without dc", "selected drawn in mode 0 without dc",
                             "marked drawn in mode 0 without dc", "infinite drawn in mode 0 without dc"}));
    log.clear();
}

TEST_F(DatabaseList, ExplodeAllGathersThePiecesOfLiveEntitiesInANewDatabase)
{
    struct CountingProgress : CProgressDlg
    {
        int steps = 0;
        void StepIt() override { ++steps; }
    } progress;

    CSuperBase db;
    const auto e = Fill(db, 4, &log);
    for (TestEntity* entity : e)
        entity->explodes = true;
    // Of the four, the erased and the hidden one are passed over without a progress step. The last
    // is asked but answers null, so it costs a step and yields no piece, which makes two steps and
    // one piece.
    e[1]->SetErased(1);
    e[2]->SetHidden(1);
    e[3]->explodes = false;

    // The caller owns the returned database, and through it the pieces. The originals stay where
    // they were.
    std::unique_ptr<CSuperBase> pieces(db.ExplodeAll(1, 0, &progress));
    EXPECT_EQ(progress.steps, 2);
    ASSERT_EQ(pieces->GetCount(), 1);
    auto* piece = static_cast<TestEntity*>(pieces->First());
    EXPECT_EQ(piece->Name(), "entity 3'");
    EXPECT_EQ(piece->GetOwner(), pieces.get());
    EXPECT_EQ(piece->GetNumber(), 3);
    EXPECT_EQ(db.GetCount(), 4);
    EXPECT_EQ(e[0]->GetOwner(), &db);
    log.clear();
}
