// The delete-duplicates command: which entities it cleans (the selection of two or more, else the
// drawing), the offer to explode poses, and the step the native file's save runs.
#include <Edit/DeleteDuplicates.h>

#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>
#include <Framework/CWnd.h>
#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
CBddSeg* Seg(CSuperBase& db, float x1, float x2, float y, LineType type, uint8_t group = 0)
{
    auto* s = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 0, type, group, 0, 0);
    s->SetFromEnds(x1, y, x2, y);
    db.AddEntity(s);
    return s;
}

bool Gone(const CBdd* e) { return e->IsErased() && e->IsHidden(); }

class DeleteDuplicates : public ProgramProfileTest
{
protected:
    DeleteDuplicates()
    {
        CurSel.Clear();
        GestBddAttachBase(&db);
    }
    ~DeleteDuplicates() override
    {
        CurSel.Clear();
        GestBddDetachBase();
    }
    CSuperBase db;
    CWnd view; // lends no device context: nothing is drawn
};
} // namespace

// One selected entity cleans the whole drawing; two or more clean only themselves.
TEST_F(DeleteDuplicates, SelectionOfTwoOrMoreIsCleanedAlone)
{
    CBddSeg* cut = Seg(db, 0, 10, 0, LineTypes::Cut);
    CBddSeg* crease = Seg(db, 0, 10, 0, LineTypes::Crease);
    CBddSeg* first = Seg(db, 0, 10, 5, LineTypes::Crease);
    CBddSeg* second = Seg(db, 5, 20, 5, LineTypes::Crease);
    CurSel.Toggle(first, 1);
    CurSel.Toggle(second, 1);
    EXPECT_EQ(GSupprEntDoubles(nullptr, nullptr, &db, 0.03f), 1);
    EXPECT_FALSE(crease->IsErased()); // not selected
    EXPECT_FALSE(second->IsErased());
    EXPECT_NEAR(second->GetX(), 15, 1e-4);
    EXPECT_NEAR(second->GetRadius(), 5, 1e-4);

    CurSel.Clear();
    CurSel.Toggle(cut, 1);
    EXPECT_EQ(GSupprEntDoubles(nullptr, nullptr, &db, 0.03f), 1);
    EXPECT_TRUE(Gone(crease));
    EXPECT_FALSE(cut->IsErased());
    EXPECT_EQ(GSupprEntDoubles(nullptr, nullptr, &db, 0.03f), 0);
}

// With a view the first pose brings the question once: No leaves poses whole, Yes explodes them
// and their placed copies take part.
TEST_F(DeleteDuplicates, PosesExplodedOnlyWhenTheUserSaysYes)
{
    for (const int32_t answer : {IDNO, IDYES})
    {
        SCOPED_TRACE(answer);
        db.RemoveAll();
        Seg(db, 0, 10, 0, LineTypes::Cut, 1);                      // the pose's model: group 1
        CBddSeg* placed = Seg(db, 100, 110, 0, LineTypes::Crease); // where a copy lands
        auto* pose = new CBddPose(0, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 1, 100, 0, 0);
        db.AddEntity(pose);
        db.AddEntity(new CBddPose(0, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 1, 300, 0, 0));
        TestSupport::MessageRecorder answers(answer);
        const int32_t before = db.GetCount();
        GSupprEntDoubles(&view, nullptr, &db, 0.03f);
        EXPECT_EQ(answers.Count(), 1);
        EXPECT_EQ(Gone(pose), answer == IDYES);
        EXPECT_EQ(Gone(placed), answer == IDYES); // the crease under a placed cut goes
        EXPECT_EQ(db.GetCount(), answer == IDYES ? before + 2 : before);
    }
}

TEST_F(DeleteDuplicates, SaveStepAndNullDatabase)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GSupprEntDoubles(nullptr, nullptr, nullptr, 0.03f), 0);
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines().back(), "1: Dans GSupprEntDoubles pSB est nul ");

    // The save of a native file cleans when its settings ask for it.
    InstallSaveCleaningSteps();
    CBddSeg* tiny = Seg(db, 0, 0.01f, 50, LineTypes::Cut);
    Seg(db, 0, 10, 0, LineTypes::Cut);
    CBddSeg* twin = Seg(db, 0, 10, 0, LineTypes::Cut);
    CFicDes99((dir.Path() / "a.des").string(), &db).PrepareSave(1, 1, 1);
    CFicDes99::SetCleanUpStep(nullptr);
    CFicDes99::SetDuplicatesStep(nullptr);
    EXPECT_TRUE(Gone(tiny));
    EXPECT_TRUE(Gone(twin));
}

// A save may run with nobody at the screen (a batch file): its duplicate step shows no box and
// leaves the poses as they are, while the duplicates beside them still go.
TEST_F(DeleteDuplicates, TheSaveStepAsksNothingAndLeavesPosesWhole)
{
    InstallSaveCleaningSteps();
    Seg(db, 0, 10, 0, LineTypes::Cut, 1); // the pose's model: group 1
    CBddSeg* placed = Seg(db, 100, 110, 0, LineTypes::Crease);
    auto* pose = new CBddPose(0, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 1, 100, 0, 0);
    db.AddEntity(pose);
    Seg(db, 0, 10, 30, LineTypes::Cut);
    CBddSeg* twin = Seg(db, 0, 10, 30, LineTypes::Cut);
    TestSupport::MessageRecorder answers(IDYES);
    const int32_t before = db.GetCount();
    EXPECT_EQ(CFicDes99((dir.Path() / "b.des").string(), &db).PrepareSave(1, 0, 1), 1);
    CFicDes99::SetCleanUpStep(nullptr);
    CFicDes99::SetDuplicatesStep(nullptr);
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_FALSE(pose->IsErased());
    EXPECT_FALSE(placed->IsErased());
    EXPECT_TRUE(Gone(twin));
    EXPECT_EQ(db.GetCount(), before);
}
