// The undo stack the drawing tools save into: labels, the copy, the limits.
#include <Shell/CUndoRedo.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/LineType.h>
#include <Shell/LanguageLibrary.h>

#include <gtest/gtest.h>

namespace
{
CBdd* Segment(float x) { return new CBddSeg(x, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0); }
} // namespace

TEST(UndoStack, SavesACopyLabelledByTheTextAfterItsFirstLineBreak)
{
    CSuperBase db;
    db.AddEntity(Segment(5));
    CUndoRedo undo;
    ASSERT_EQ(undo.SaveState(&db, 32791), 1);
    const std::string text = LanguageLibrary::GetText(32791);
    ASSERT_NE(text.find('\n'), std::string::npos);
    EXPECT_EQ(undo.GetLabel(0), text.substr(text.find('\n') + 1));
    // A copy: later changes of the drawing leave the state as it was.
    db.AddEntity(Segment(9));
    ASSERT_NE(undo.GetState(0), nullptr);
    ASSERT_EQ(undo.GetState(0)->GetCount(), 1);
    EXPECT_EQ(undo.GetState(0)->GetEntityAt(1)->GetX(), 5.0f);
    EXPECT_NE(undo.GetState(0)->GetEntityAt(1), db.GetEntityAt(1));
    EXPECT_EQ(undo.GetState(1), nullptr);
    EXPECT_EQ(undo.GetLabel(-1), "");
}

TEST(UndoStack, KeepsTheLastTwentyStatesAndRefusesMissingOrHugeDrawings)
{
    CSuperBase db;
    CUndoRedo undo;
    EXPECT_EQ(undo.SaveState(nullptr, 32791), 0);
    for (int i = 0; i < 25; ++i)
    {
        db.AddEntity(Segment(static_cast<float>(i)));
        ASSERT_EQ(undo.SaveState(&db, 32791), 1);
    }
    ASSERT_EQ(undo.GetStateCount(), CUndoRedo::MaxStates);
    EXPECT_EQ(undo.GetState(0)->GetCount(), 6); // the five oldest went
    EXPECT_EQ(undo.GetState(CUndoRedo::MaxStates - 1)->GetCount(), 25);
    while (db.GetCount() <= CUndoRedo::MaxEntities)
        db.AddEntity(Segment(0));
    EXPECT_EQ(undo.SaveState(&db, 32791), 0);
    EXPECT_EQ(undo.GetStateCount(), CUndoRedo::MaxStates);
}
