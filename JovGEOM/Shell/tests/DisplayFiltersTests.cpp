// The view's display filter switches and commands on a small drawing.
#include <Shell/DisplayFilters.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Compound/CUndoRedo.h>

#include <gtest/gtest.h>

// Each row gives a filter text, the text expected after removing value 3, the text after adding
// it, and whether 3 counts as present.
TEST(ConstructionLineList, TheValueThreeIsTakenOutOrPutInAsAWholeItem)
{
    struct Case
    {
        const char* text;
        const char* without;
        const char* with;
        bool hides;
    };
    // Removing 3 from "PEN= 1, 3, 6;" leaves "PEN= 1, 6;" and the terms around it untouched. When
    // 3 is the only value, the whole PEN term goes, so no empty list remains. Adding it to a text
    // that already has it changes nothing, and a text without a closing semicolon stays without
    // one.
    const Case cases[] = {
        {"", "", "PEN= 3;", false},
        {"PEN= 3;", "", "PEN= 3;", true},
        {"EFFACEE;PEN= 1, 3, 6;NIV= 2;", "EFFACEE;PEN= 1, 6;NIV= 2;", "EFFACEE;PEN= 1, 3, 6;NIV= 2;", true},
        // Line types 13 and 5 stay what they are: no "15" made of their digits.
        {"PEN= 13,5;", "PEN= 13,5;", "PEN= 13,5, 3;", false},
        {"PEN= 3,13", "PEN= 13", "PEN= 3,13", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(WithoutConstructionLines(c.text), c.without) << c.text;
        EXPECT_EQ(WithConstructionLines(c.text), c.with) << c.text;
        EXPECT_EQ(HidesConstructionLines(c.text), c.hides) << c.text;
    }
}

namespace
{
class FilterDialog : public DisplayFilterDialogRunner
{
public:
    FilterDialog() { SetDisplayFilterDialogRunner(this); }
    ~FilterDialog() override { SetDisplayFilterDialogRunner(nullptr); }
    bool Run(CWnd*, int32_t firstUse, CSuperBase*, const std::string& text, std::string& result) override
    {
        // The first-use argument is kept per call, so the test can see it change from 1 on the
        // first run to 0 on the second.
        uses.push_back(firstUse);
        shown = text;
        result = answer;
        return ok;
    }
    std::vector<int32_t> uses;
    std::string shown, answer;
    bool ok = true;
};
} // namespace

TEST(DisplayFilterCommands, SwitchesAddAndRemoveTheirTermsAndTheDialogSetsThem)
{
    CSuperBase base;
    auto* construction = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, LineTypes::Construction, 0, -1, -1);
    base.AddEntity(construction);
    CUndoRedo undo;
    DisplayFilterSwitches s;

    // The command works as a switch: this first run adds the term and hides the segment, and the
    // same id further down takes both back. The result 1 means the command was handled.
    ASSERT_EQ(RunDisplayFilterCommand(33071, nullptr, &base, s, &undo), 1);
    EXPECT_EQ(base.GetFilterText(), "PEN= 3;");
    EXPECT_NE(construction->IsHidden(), 0);
    // The terms do not simply follow the order of the commands: PEN was set first, yet FICHTECH
    // ends up in front of it and COTATION behind.
    RunDisplayFilterCommand(32890, nullptr, &base, s, &undo);
    RunDisplayFilterCommand(33385, nullptr, &base, s, &undo);
    EXPECT_EQ(base.GetFilterText(), "FICHTECH;PEN= 3;COTATION;");
    RunDisplayFilterCommand(33071, nullptr, &base, s, &undo);
    EXPECT_EQ(base.GetFilterText(), "FICHTECH;COTATION;");
    EXPECT_EQ(construction->IsHidden(), 0);
    EXPECT_EQ(s.constructionHidden, 0);
    EXPECT_EQ(s.dimensionsHidden, 1);

    FilterDialog dialog;
    dialog.answer = "COTATION;PEN= 13;";
    // The dialog's answer replaces the whole text, and the switches are then set from it: FICHTECH
    // is gone, so its switch drops to 0, while COTATION keeps its switch at 1.
    RunDisplayFilterCommand(32787, nullptr, &base, s, &undo);
    EXPECT_EQ(dialog.shown, "FICHTECH;COTATION;");
    EXPECT_EQ(base.GetFilterText(), "COTATION;PEN= 13;");
    EXPECT_EQ(s.technicalSheetsHidden, 0);
    EXPECT_EQ(s.dimensionsHidden, 1);
    EXPECT_EQ(s.constructionHidden, 0) << "line type 13 is not 3";
    dialog.ok = false;
    // Taken just before the cancelled run, so the comparison measures that run alone.
    const int32_t states = undo.GetStateCount();
    RunDisplayFilterCommand(32787, nullptr, &base, s, &undo);
    EXPECT_EQ(base.GetFilterText(), "COTATION;PEN= 13;");
    EXPECT_EQ(undo.GetStateCount(), states + 1) << "an undo step either way";
    EXPECT_EQ(dialog.uses, (std::vector<int32_t>{1, 0}));

    // This command empties the filter text and resets the switches in one step.
    RunDisplayFilterCommand(33259, nullptr, &base, s, &undo);
    EXPECT_EQ(base.GetFilterText(), "");
    EXPECT_EQ(s.dimensionsHidden, 0);
    // Zero is returned for an id that is no filter command, and also for a known id when there is
    // no database to work on.
    EXPECT_EQ(RunDisplayFilterCommand(1, nullptr, &base, s, &undo), 0);
    EXPECT_EQ(RunDisplayFilterCommand(33259, nullptr, nullptr, s, &undo), 0);
}

TEST(DisplayFilterCommands, ErasedEntitiesAloneAndBack)
{
    CSuperBase base;
    // The two segments share their line type and differ in the erased state, so any difference in
    // visibility comes from that state.
    auto* live = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    auto* erased = new CBddSeg(0, 9, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    base.AddEntity(live);
    base.AddEntity(erased);
    erased->SetErased(1);
    DisplayFilterSwitches s;
    RunDisplayFilterCommand(33257, nullptr, &base, s, nullptr);
    EXPECT_EQ(s.erasedOnly, 1);
    EXPECT_NE(live->IsHidden(), 0);
    EXPECT_EQ(erased->IsHidden(), 0);
    // Running the command again swaps the roles: the live segment shows and the erased one is
    // hidden. The null undo argument shows that the command also runs without an undo record.
    RunDisplayFilterCommand(33257, nullptr, &base, s, nullptr);
    EXPECT_EQ(s.erasedOnly, 0);
    EXPECT_EQ(live->IsHidden(), 0);
    EXPECT_NE(erased->IsHidden(), 0);
}
