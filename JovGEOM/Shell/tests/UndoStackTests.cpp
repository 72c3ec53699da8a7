// The undo history: labels, the copy, the limits, undo and redo by steps, the redo branch.
#include <Compound/CUndoRedo.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <Services/LanguageLibrary.h>

#include <gtest/gtest.h>

namespace
{
CBdd* Segment(float x) { return new CBddSeg(x, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0); }

// A drawing that gains one segment per save: state k holds k + 1 segments.
struct History
{
    CSuperBase db;
    CUndoRedo undo;
    void Save(int32_t states)
    {
        for (int32_t k = 0; k < states; ++k)
        {
            db.AddEntity(Segment(static_cast<float>(db.GetCount())));
            ASSERT_TRUE(undo.SaveState(&db, "step " + std::to_string(db.GetCount())));
        }
    }
    std::vector<std::string> UndoLabels() const
    {
        std::vector<std::string> labels;
        undo.GetUndoLabels(labels);
        return labels;
    }
    std::vector<std::string> RedoLabels() const
    {
        std::vector<std::string> labels;
        undo.GetRedoLabels(labels);
        return labels;
    }
};

void FillTo(CSuperBase& db, int32_t count)
{
    while (db.GetCount() < count)
        db.AddEntity(Segment(0));
}
} // namespace

TEST(UndoStack, SavesACopyLabelledByTheTextAfterItsFirstLineBreak)
{
    CSuperBase db;
    db.AddEntity(Segment(5));
    CUndoRedo undo;
    ASSERT_TRUE(undo.SaveState(&db, 32791));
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

TEST(UndoStack, KeepsTwentyUndoStepsAndRefusesMissingOrHugeDrawings)
{
    CSuperBase db;
    CUndoRedo undo;
    EXPECT_FALSE(undo.SaveState(nullptr, 32791));
    for (int i = 0; i < 25; ++i)
    {
        db.AddEntity(Segment(static_cast<float>(i)));
        ASSERT_TRUE(undo.SaveState(&db, 32791));
    }
    ASSERT_EQ(undo.GetStateCount(), CUndoRedo::MaxStates);
    EXPECT_EQ(undo.GetState(0)->GetCount(), 5); // the four oldest went
    EXPECT_EQ(undo.GetState(CUndoRedo::MaxStates - 1)->GetCount(), 25);
    while (db.GetCount() <= CUndoRedo::MaxEntities)
        db.AddEntity(Segment(0));
    EXPECT_FALSE(undo.SaveState(&db, 32791));
    EXPECT_EQ(undo.GetStateCount(), CUndoRedo::MaxStates);
}

TEST(UndoStack, UndoesAndRedoesByStepsFromTheCurrentState)
{
    History h;
    h.Save(1); // the first state of a new drawing: nothing to undo
    EXPECT_EQ(h.undo.GetUndoCount(), 0);
    EXPECT_FALSE(h.undo.Undo(&h.db, 0));
    h.Save(3);
    ASSERT_EQ(h.undo.GetUndoCount(), 3);
    EXPECT_EQ(h.UndoLabels(), (std::vector<std::string>{"step 4", "step 3", "step 2"}));
    EXPECT_TRUE(h.RedoLabels().empty());

    // Beyond the steps there are: refused, nothing changed.
    for (int32_t steps : {3, 4, -1})
    {
        EXPECT_FALSE(h.undo.Undo(&h.db, steps)) << steps;
        EXPECT_FALSE(h.undo.Redo(&h.db, steps)) << steps;
    }
    EXPECT_EQ(h.db.GetCount(), 4);
    EXPECT_EQ(h.undo.GetCurrentIndex(), 3);

    // n = 2 takes three steps back, to the first state.
    ASSERT_TRUE(h.undo.Undo(&h.db, 2));
    EXPECT_EQ(h.db.GetCount(), 1);
    EXPECT_EQ(h.undo.GetUndoCount(), 0);
    EXPECT_EQ(h.undo.GetRedoCount(), 3);
    EXPECT_EQ(h.RedoLabels(), (std::vector<std::string>{"step 2", "step 3", "step 4"}));

    // Redo entry i restores the state its label names; the live database is a copy of it.
    ASSERT_TRUE(h.undo.Redo(&h.db, 1));
    EXPECT_EQ(h.db.GetCount(), 3);
    EXPECT_EQ(h.undo.GetLabel(h.undo.GetCurrentIndex()), "step 3");
    EXPECT_NE(h.db.GetEntityAt(1), h.undo.GetState(2)->GetEntityAt(1));
    EXPECT_EQ(h.UndoLabels(), (std::vector<std::string>{"step 3", "step 2"}));
    EXPECT_EQ(h.RedoLabels(), (std::vector<std::string>{"step 4"}));
    ASSERT_TRUE(h.undo.Redo(&h.db, 0));
    EXPECT_EQ(h.db.GetCount(), 4);
    EXPECT_FALSE(h.undo.Redo(&h.db, 0));

    // Editing the restored drawing leaves the saved state as it was.
    ASSERT_TRUE(h.undo.Undo(&h.db, 0));
    h.db.AddEntity(Segment(50));
    EXPECT_EQ(h.undo.GetState(2)->GetCount(), 3);

    h.undo.Clear();
    EXPECT_EQ(h.undo.GetStateCount(), 0);
    EXPECT_EQ(h.undo.GetCurrentIndex(), -1);
    EXPECT_EQ(h.undo.GetRedoCount(), 0);
    EXPECT_FALSE(h.undo.Undo(&h.db, 0));
}

TEST(UndoStack, SavingAfterAnUndoDropsTheRedoBranch)
{
    History h;
    h.Save(5);
    ASSERT_TRUE(h.undo.Undo(&h.db, 0));
    ASSERT_TRUE(h.undo.Undo(&h.db, 0));
    ASSERT_EQ(h.undo.GetRedoCount(), 2);
    h.db.AddEntity(Segment(70));
    ASSERT_TRUE(h.undo.SaveState(&h.db, "new branch"));
    EXPECT_EQ(h.undo.GetRedoCount(), 0);
    EXPECT_EQ(h.undo.GetStateCount(), 4);
    EXPECT_EQ(h.UndoLabels(), (std::vector<std::string>{"new branch", "step 3", "step 2"}));
    ASSERT_TRUE(h.undo.Undo(&h.db, 0));
    EXPECT_EQ(h.db.GetCount(), 3);
}

TEST(UndoStack, TwentyOneSavesAfterTheFirstStateLeaveTwentyStepsAndDropTheFirst)
{
    History h;
    ASSERT_TRUE(h.undo.SaveState(&h.db, "opened"));
    h.Save(21);
    EXPECT_EQ(h.undo.GetUndoCount(), CUndoRedo::MaxUndoSteps);
    EXPECT_EQ(h.undo.GetStateCount(), CUndoRedo::MaxStates);
    EXPECT_EQ(h.undo.GetLabel(0), "step 1");
    ASSERT_TRUE(h.undo.Undo(&h.db, CUndoRedo::MaxUndoSteps - 1));
    EXPECT_EQ(h.db.GetCount(), 1);
    EXPECT_FALSE(h.undo.Undo(&h.db, 0));
}

// The ceiling is on the entity count of the database saved, and of the one restored into.
TEST(UndoStack, SavesAndRestoresUpToTheEntityCeiling)
{
    struct Case
    {
        int32_t count;
        bool saved;
    };
    for (const Case& c : {Case{CUndoRedo::MaxEntities, true}, Case{CUndoRedo::MaxEntities + 1, false}})
    {
        CSuperBase db;
        FillTo(db, c.count);
        CUndoRedo undo;
        EXPECT_EQ(undo.SaveState(&db, "big"), c.saved) << c.count;
    }

    History h;
    h.Save(2);
    ASSERT_TRUE(h.undo.Undo(&h.db, 0));
    FillTo(h.db, CUndoRedo::MaxEntities + 1);
    EXPECT_FALSE(h.undo.Redo(&h.db, 0));
    EXPECT_FALSE(h.undo.Undo(&h.db, 0));
    EXPECT_EQ(h.db.GetCount(), CUndoRedo::MaxEntities + 1);
    EXPECT_EQ(h.undo.GetRedoCount(), 1);
    EXPECT_FALSE(h.undo.Undo(nullptr, 0));
}

TEST(UndoStack, UndoAndRedoEmptyTheSelectionAndUnmarkEveryEntity)
{
    History h;
    h.Save(1);
    h.db.GetEntityAt(1)->SetMarked(1); // a marked entity is saved marked
    h.Save(1);
    ASSERT_TRUE(h.undo.GetState(1)->GetEntityAt(1)->IsMarked());
    for (bool undo : {true, false})
    {
        CurSel.Clear();
        CurSel.Toggle(h.db.GetEntityAt(1), 1);
        ASSERT_EQ(CurSel.GetCount(), 1);
        ASSERT_TRUE(undo ? h.undo.Undo(&h.db, 0) : h.undo.Redo(&h.db, 0));
        EXPECT_EQ(CurSel.GetCount(), 0);
        for (int32_t key = 1; key <= h.db.GetCount(); ++key)
            EXPECT_FALSE(h.db.GetEntityAt(key)->IsMarked()) << key;
    }
    EXPECT_TRUE(h.undo.GetState(1)->GetEntityAt(1)->IsMarked());
}

TEST(UndoStack, LabelsAStateByTheWholeTextWithoutALineBreakAndByNothingWithoutAText)
{
    CSuperBase db;
    CUndoRedo undo;
    ASSERT_TRUE(undo.SaveState(&db, 166));
    EXPECT_EQ(undo.GetLabel(0), LanguageLibrary::GetText(166));
    EXPECT_EQ(undo.GetLabelId(0), 166);
    ASSERT_TRUE(undo.SaveState(&db, 1999999));
    EXPECT_EQ(undo.GetLabel(1), "");
    ASSERT_TRUE(undo.SaveState(&db, "typed"));
    EXPECT_EQ(undo.GetLabelId(2), 0);
}
