/*
 * Checks that a CListe refers to entities without taking them over: adding a reference changes
 * neither owner nor number, and emptying or destroying the list deletes none of them. The tests
 * fill a CSuperBase, list its entities in one or more CListe objects, then look at owners, node
 * keys, attribute tables and extents. Entities that were given the fixture's log record their
 * deletion there, so a test can still ask about them after the list is gone.
 */
#include "DatabaseFixtures.h"

#include <Database/CListe.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <memory>

namespace
{
class EntityReferenceList : public ProgramProfileTest
{
protected:
    std::vector<TestEntity*> Fill(CSuperBase& db, int count)
    {
        std::vector<TestEntity*> added;
        for (int i = 0; i < count; ++i)
        {
            added.push_back(new TestEntity(&log));
            db.AddEntity(added.back());
        }
        return added;
    }

    // Compares whole log lines, so the name must be exact: the first entity Fill puts into a new
    // database is "entity 3".
    bool Deleted(const std::string& name) const
    {
        return std::find(log.begin(), log.end(), name + " deleted") != log.end();
    }

    // Entities keep a pointer to this log. As a fixture member it outlives the databases local to
    // a test, whose destructors may still write to it.
    EventLog log;
};
} // namespace

TEST_F(EntityReferenceList, ReferencesKeepOwnerAndNumberWhileTheTablesLearnTheAttributes)
{
    CSuperBase document;
    const auto entities = Fill(document, 3);
    entities[2]->SetLayer(7);
    entities[2]->SetGroup(4);

    CListe first;
    CListe second;
    first.AddReference(entities[2]);
    first.AddReference(entities[2]);
    second.AppendAll(&document);

    for (TestEntity* e : entities)
        EXPECT_EQ(e->GetOwner(), &document);
    // Numbers start at 3 in a database but keys start at 1, so the third entity has number 5 and
    // key 3.
    EXPECT_EQ(entities[2]->GetNumber(), 5);
    EXPECT_EQ(document.GetEntityAt(3), entities[2]);
    // Listed twice: two nodes, walked in order of addition.
    ASSERT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first.GetEntityAt(1), entities[2]);
    EXPECT_EQ(first.GetEntityAt(2), entities[2]);
    ASSERT_EQ(second.GetCount(), 3);
    EXPECT_EQ(second.GetEntityAt(3), entities[2]);
    EXPECT_NE(first.FindOrCreateLayer(7), nullptr);
    // Two references to one entity still make a single entry in each table.
    EXPECT_EQ(first.GetLayerCount(), 1);
    EXPECT_EQ(first.GetGroupCount(), 1);
    EXPECT_EQ(first.GetLineTypeCount(), 1);

    // A list taken into itself stays as it is, by either way in.
    second.AppendAll(&second);
    second.AppendAllEx(&second);
    EXPECT_EQ(second.GetCount(), 3);
    first.AppendAllEx(&second);
    EXPECT_EQ(first.GetCount(), 5);
    EXPECT_EQ(entities[0]->GetOwner(), &document);

    // The inherited way in is not a reference: it takes the entity over.
    CListe owning;
    auto* taken = new TestEntity(&log, 1, "taken");
    document.AddEntity(taken);
    owning.AddEntity(taken);
    EXPECT_EQ(taken->GetOwner(), &owning);
    EXPECT_EQ(taken->GetNumber(), 3);
    // owning is declared after document and so destroyed first; with the owner put back, taken
    // does not name a destroyed list while document goes.
    taken->SetOwner(&document);
}

TEST_F(EntityReferenceList, EmptyingOrDestroyingAListDeletesNoEntity)
{
    CSuperBase document;
    const auto entities = Fill(document, 2);
    auto freeEntity = std::make_unique<TestEntity>(&log, 1, "free");

    auto list = std::make_unique<CListe>();
    list->RemoveAll(); // empty: nothing happens
    EXPECT_EQ(list->GetCount(), 0);
    list->AppendAll(&document);
    list->AddReference(freeEntity.get());
    entities[0]->SetLayer(3);
    list->AddReference(entities[0]);
    // Taken while the list has four nodes, entities[0] being among them twice, to compare with the
    // count after emptying.
    const int32_t layers = list->GetLayerCount();
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurrent(), nullptr);
    EXPECT_EQ(list->HasNext(), 0);
    EXPECT_EQ(list->IsValid(), 0);
    EXPECT_EQ(list->GetLayerCount(), layers); // the tables stay

    // Refilled, it numbers its nodes from 1 again.
    list->AddReference(entities[1]);
    list->AddReference(freeEntity.get());
    // The node added last is the current one.
    EXPECT_EQ(list->GetCurrentKey(), 2);
    EXPECT_EQ(list->GetEntityAt(1), entities[1]);
    list.reset();

    EXPECT_FALSE(Deleted("entity 3"));
    EXPECT_FALSE(Deleted("entity 4"));
    EXPECT_FALSE(Deleted("free"));
    EXPECT_EQ(document.GetCount(), 2);
    EXPECT_EQ(entities[1]->GetOwner(), &document);
    EXPECT_EQ(freeEntity->GetOwner(), nullptr); // still nobody's: its creator deletes it
}

TEST_F(EntityReferenceList, AllExtentsTakeHiddenEntitiesAndLeaveTheCurrentNode)
{
    CListe list;
    float box[4] = {0, 0, 0, 0};
    // An empty list overwrites the zeros with an inverted box, which any real extents would
    // replace in a min/max merge.
    list.GetAllExtents(nullptr, box);
    EXPECT_EQ(box[0], FLT_MAX);
    EXPECT_EQ(box[1], FLT_MAX);
    EXPECT_EQ(box[2], -FLT_MAX);
    EXPECT_EQ(box[3], -FLT_MAX);

    TestEntity shown(nullptr, 1, "shown");
    TestEntity hidden(nullptr, 1, "hidden");
    TestEntity erased(nullptr, 1, "erased");
    std::copy_n(std::array<float, 4>{-2, 1, 3, 4}.begin(), 4, shown.extents);
    std::copy_n(std::array<float, 4>{5, -6, 9, 2}.begin(), 4, hidden.extents);
    std::copy_n(std::array<float, 4>{0, 0, 1, 12}.begin(), 4, erased.extents);
    hidden.SetHidden(1);
    erased.SetErased(1, 0);
    list.AddReference(&shown);
    list.AddReference(&hidden);
    list.AddReference(&erased);
    // Away from the last node, so that a walk which did not restore the position would show.
    list.GoTo(2);

    list.GetAllExtents(nullptr, box);
    // Minimum x and y, then maximum x and y: -6 and 9 come from the hidden entity, 12 from the
    // erased one.
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-2, -6, 9, 12}));
    EXPECT_EQ(list.GetCurrentKey(), 2);
    // The database's own extents leave the hidden one out.
    list.GetExtents(nullptr, box);
    // The erased entity still counts here: 0 and 12 are its bounds.
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-2, 0, 3, 12}));
}
