#include <Compound/CBddPose.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

namespace
{
CBddSeg* CopiedSegment(float x)
{
    auto* s = new CBddSeg;
    s->SetX(x);
    return s;
}

class DatabaseCopy : public ProgramProfileTest
{
};
} // namespace

// A pair associated both ways, a one-way association, and an entity the clone does not know
// between them: the clones are linked to each other, never to the originals, and the numbers of
// the entities after the unknown one do not shift the links.
TEST_F(DatabaseCopy, AssociationsFollowTheClones)
{
    CSuperBase source;
    CBddSeg* a = CopiedSegment(1);
    CBddSeg* b = CopiedSegment(2);
    source.AddEntity(a);
    source.AddEntity(new TestEntity(nullptr, 4000));
    source.AddEntity(b);
    CBddPoint* c = new CBddPoint;
    source.AddEntity(c);
    a->GetAssoList().Add(1, b);
    b->GetAssoList().Add(1, a);
    c->GetAssoList().Add(3, b);                     // b carries no association to c
    b->GetAssoList().Add(2, source.GetEntityAt(2)); // to the entity that is not copied

    CSuperBase copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetCount(), 3);
    CBdd* a2 = copy.GetEntityAt(1);
    CBdd* b2 = copy.GetEntityAt(2);
    CBdd* c2 = copy.GetEntityAt(3);
    EXPECT_EQ(b2->GetX(), 2.0f);
    ASSERT_EQ(a2->GetAssoList().GetCount(), 1);
    EXPECT_EQ(a2->GetAssoList().GetTargetAt(1), b2);
    ASSERT_EQ(b2->GetAssoList().GetCount(), 1);
    EXPECT_EQ(b2->GetAssoList().GetTargetAt(1), a2);
    ASSERT_EQ(c2->GetAssoList().GetCount(), 1);
    EXPECT_EQ(c2->GetAssoList().GetKindAt(1), 3);
    EXPECT_EQ(c2->GetAssoList().GetTargetAt(1), b2);
    // The source is left as it was.
    EXPECT_EQ(source.GetCount(), 4);
    EXPECT_EQ(a->GetAssoList().GetTargetAt(1), b);
}

// A save renumbers the live entities only: an erased one may share a live one's number, which
// stays the live one's.
TEST_F(DatabaseCopy, LiveEntityKeepsANumberAnErasedOneShares)
{
    CSuperBase source;
    CBddSeg* a = CopiedSegment(1);
    CBddSeg* erased = CopiedSegment(2);
    CBddSeg* live = CopiedSegment(3);
    source.AddEntity(a);
    source.AddEntity(erased);
    source.AddEntity(live);
    erased->SetErased(1, 0);
    live->SetNumber(erased->GetNumber());
    a->GetAssoList().Add(1, live);

    CSuperBase copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetEntityAt(1)->GetAssoList().GetTargetAt(1), copy.GetEntityAt(3));
    EXPECT_EQ(copy.GetEntityAt(2)->IsErased(), 1);
    EXPECT_EQ(copy.HasErasedEntities(), 0);
}

// Associations are resolved as each entity is copied when their targets are settled: an entity
// met after an erased one and before the live one sharing its number must still get the live
// one, and one met after both gets it too.
TEST_F(DatabaseCopy, AssociationMetBeforeTheLiveEntityOfASharedNumberGetsIt)
{
    CSuperBase source;
    CBddSeg* erased = CopiedSegment(1);
    CBddSeg* between = CopiedSegment(2);
    CBddSeg* live = CopiedSegment(3);
    CBddSeg* after = CopiedSegment(4);
    for (CBddSeg* s : {erased, between, live, after})
        source.AddEntity(s);
    erased->SetErased(1, 0);
    live->SetNumber(erased->GetNumber());
    between->GetAssoList().Add(1, live);
    after->GetAssoList().Add(2, live);
    after->GetAssoList().Add(3, between);

    CSuperBase copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetCount(), 4);
    CBdd* liveCopy = copy.GetEntityAt(3);
    ASSERT_EQ(copy.GetEntityAt(2)->GetAssoList().GetCount(), 1);
    EXPECT_EQ(copy.GetEntityAt(2)->GetAssoList().GetTargetAt(1), liveCopy);
    CListAsso& last = copy.GetEntityAt(4)->GetAssoList();
    ASSERT_EQ(last.GetCount(), 2);
    EXPECT_EQ(last.GetKindAt(1), 2);
    EXPECT_EQ(last.GetTargetAt(1), liveCopy);
    EXPECT_EQ(last.GetTargetAt(2), copy.GetEntityAt(2));
}

// The tables, names and header come over; what the target held before goes; a copy into itself
// changes nothing.
TEST_F(DatabaseCopy, TablesReplaceTheTargetsAndSelfCopyIsANoOp)
{
    CSuperBase source;
    source.AddLayer(4, "Rainage");
    source.AddGroup(3, "Couvercle");
    source.AddGroup(9, "Vide"); // a group without entities
    source.SetCatalogue("boites", 2);
    source.SetFilterText("NIV= 4");
    source.SetHeader(1000, 2000, 3000, "Societe", "Moi", "Note", 7);
    CBddSeg* s = CopiedSegment(5);
    s->SetGroup(3);
    s->SetLayer(4);
    source.AddEntity(s);
    auto* pose = new CBddPose(0, 0, 0, 0, 0, CListAsso(), 4, 1, 3, 10, 20, 0);
    source.AddEntity(pose);

    CSuperBase target;
    target.AddLayer(7, "Ancien");
    target.AddEntity(CopiedSegment(99));
    target.AddEntity(CopiedSegment(98));
    target.CopyFrom(source);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetEntityAt(1)->GetX(), 5.0f);
    ASSERT_EQ(target.GetLayerCount(), 1);
    EXPECT_EQ(target.GetLayerAt(0)->GetName(), "Rainage");
    ASSERT_EQ(target.GetGroupCount(), 2);
    EXPECT_EQ(target.GetGroupAt(0)->GetName(), "Couvercle");
    EXPECT_EQ(target.GetGroupAt(1)->GetName(), "Vide");
    EXPECT_EQ(target.GetCatalogue(2), "boites");
    EXPECT_EQ(target.GetFilterText(), "NIV= 4");
    std::time_t created, modified, fileDate;
    std::string company, user, comment;
    int32_t revision = 0;
    target.GetHeader(created, modified, fileDate, company, user, comment, revision);
    EXPECT_EQ(created, 1000);
    EXPECT_EQ(comment, "Note");
    EXPECT_EQ(revision, 7);
    auto* poseCopy = dynamic_cast<CBddPose*>(target.GetEntityAt(2));
    ASSERT_NE(poseCopy, nullptr);
    EXPECT_EQ(poseCopy->GetBase(), &target);
    EXPECT_EQ(poseCopy->GetPositionY(), 20.0f);

    target.CopyFrom(target);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetGroupCount(), 2);
}
