// Deleting, retyping and toggling entities from the view.
#include "DrawingCommandFixture.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CCurrentSelect.h>
#include <Operations/DeletionCommands.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
CBddSeg* Segment(float x, float y, float angle, float half, const CListAsso& links = CListAsso())
{
    return new CBddSeg(x, y, angle, half, 0, links, 1, LineTypes::Cut, 0, 0, 0);
}

CBddCoteDistance* Dimension(float x, float y)
{
    return new CBddCoteDistance(x, y, 0, 25, 0, CListAsso(), 0, LineTypes::Dimension, 0, 5, 1, 0, 0, 0, 0, 0, 0, 2, "",
                                0);
}

bool Deleted(const CBdd* e) { return e->IsErased() != 0 && e->IsHidden() != 0; }
bool Live(const CBdd* e) { return e->IsErased() == 0 && e->IsHidden() == 0; }

class DeletionCommands : public DrawingViewTest
{
protected:
    int32_t DeviceX(float x) { return engine.WorldToDeviceX(x); }
    int32_t DeviceY(float y) { return engine.WorldToDeviceY(y); }
};
} // namespace

// The selection goes at once: its live links of kind 2 and 4 are cut (the partner kept), an
// entity an imposition tool made and one of a technical sheet stay, and the selection is emptied.
TEST_F(DeletionCommands, TheSelectionIsDeletedExceptToolCopiesAndSheetEntities)
{
    CBddSeg* partner = Add(Segment(0, 100, 0, 10));
    CListAsso links;
    links.Add(2, partner);
    CBddSeg* a = Add(Segment(0, 0, 0, 50, links));
    CBddSeg* copy = Add(Segment(0, 50, 0, 50));
    copy->SetToolFlag(1);
    auto* sheet = Add(new CBddQuestionnaire());
    CListAsso sheetLink;
    sheetLink.Add(5, sheet);
    CBddSeg* onSheet = Add(Segment(0, -50, 0, 50, sheetLink));
    for (CBdd* e : {static_cast<CBdd*>(a), static_cast<CBdd*>(copy), static_cast<CBdd*>(onSheet)})
        CurSel.Toggle(e, 1);

    EXPECT_EQ(BddSupprSel(view.get(), &engine), 1);
    EXPECT_TRUE(Deleted(a));
    EXPECT_EQ(a->GetAssoList().GetKindAt(1), 0);
    EXPECT_EQ(a->GetAssoList().GetTargetAt(1), partner);
    EXPECT_TRUE(Live(partner));
    EXPECT_TRUE(Live(copy));
    EXPECT_EQ(onSheet->IsErased(), 0);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_EQ(BddSupprSel(nullptr, &engine), 0);
}

// At a device point: nothing there changes nothing; an entity there is deleted with its ties
// cut on both sides; a tool copy picked stays.
TEST_F(DeletionCommands, AtAPointAndByPick)
{
    CBddSeg* a = Add(Segment(0, 0, 0, 50));
    CBddSeg* b = Add(Segment(0, 100, 0, 50));
    CListAsso back;
    back.Add(1, a);
    b->SetAssoList(back);
    CListAsso forth;
    forth.Add(2, b);
    a->SetAssoList(forth);
    CBddSeg* copy = Add(Segment(0, -100, 0, 50));
    copy->SetToolFlag(1);

    EXPECT_EQ(BddSuppr(view.get(), &engine, DeviceX(0), DeviceY(50)), 0);
    EXPECT_TRUE(Live(a));
    EXPECT_EQ(BddSuppr(view.get(), &engine, DeviceX(10), DeviceY(0)), 1);
    EXPECT_TRUE(Deleted(a));
    EXPECT_EQ(b->GetAssoList().GetKindAt(1), 0);
    EXPECT_TRUE(Live(b));

    EXPECT_EQ(Drive({{10, -100}}, [&] { return BddSupprDesigne(view.get(), &engine); }), 1);
    EXPECT_TRUE(Live(copy));
    EXPECT_EQ(Drive({{10, 100}}, [&] { return BddSupprDesigne(view.get(), &engine); }), 1);
    EXPECT_TRUE(Deleted(b));
    EXPECT_EQ(Drive({}, [&] { return BddSupprDesigne(view.get(), &engine); }), 0);
}

// The last live entity goes, erased ones at the end skipped; a base with nothing live is left.
TEST_F(DeletionCommands, TheLastLiveEntity)
{
    CBddSeg* fourth = Add(Segment(0, 0, 0, 10));
    for (int i = 0; i < 3; ++i)
        Add(Segment(0, 20.0f * (i + 1), 0, 10))->SetErased(1, 0);
    EXPECT_EQ(GestBddSupprDerniere(view.get(), &engine, &drawing), 1);
    EXPECT_TRUE(Deleted(fourth));
    EXPECT_EQ(GestBddSupprDerniere(view.get(), &engine, &drawing), 0);
    CSuperBase empty;
    EXPECT_EQ(GestBddSupprDerniere(view.get(), &engine, &empty), 0);
}

// The line type at a point changes on live entities only: an erased one and one of a technical
// sheet keep theirs.
TEST_F(DeletionCommands, LineTypeAtAPoint)
{
    CBddSeg* live = Add(Segment(0, 0, 0, 50));
    CBddSeg* erased = Add(Segment(0, 0, 90, 50));
    erased->SetErased(1, 0);
    auto* sheet = Add(new CBddQuestionnaire());
    CListAsso sheetLink;
    sheetLink.Add(5, sheet);
    CBddSeg* onSheet = Add(Segment(100, 0, 0, 50, sheetLink));

    EXPECT_EQ(GestBddSetLineTypeAt(view.get(), &engine, DeviceX(0), DeviceY(0), LineTypes::Crease), 1);
    EXPECT_EQ(live->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(erased->GetLineType(), LineTypes::Cut);
    EXPECT_EQ(GestBddSetLineTypeAt(view.get(), &engine, DeviceX(120), DeviceY(0), LineTypes::Crease), 0);
    EXPECT_EQ(onSheet->GetLineType(), LineTypes::Cut);
    EXPECT_EQ(GestBddSetLineTypeAt(view.get(), &engine, DeviceX(0), DeviceY(100), LineTypes::Crease), 0);
}

// Texts become title-block texts and back: the content's question marks, the entity's number
// and the links that named it follow.
TEST_F(DeletionCommands, TextsAndTitleBlockTexts)
{
    const struct
    {
        bool fromTitleBlock;
        const char* before;
        const char* after;
    } cases[] = {
        {false, "ABC", "ABC ?"},
        {false, "A?B", "A?B"},
        {true, "?ABC?", "ABC"},
        {true, "??", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        CBdd* text =
            c.fromTitleBlock
                ? static_cast<CBdd*>(new CBddTextCartouche(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0,
                                                           c.before, "", 400, 0))
                : new CBddText(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, c.before, "", 400, 0);
        Add(text);
        const int32_t number = drawing.GetCount();
        CListAsso link;
        link.Add(1, text);
        CBddSeg* holder = Add(Segment(0, 120, 0, 10, link));

        const uint8_t toTitleBlock = c.fromTitleBlock ? 0 : 1;
        ASSERT_EQ(Drive({{2, 3}}, [&] { return GestBddTexteCartouche(view.get(), &engine, &toTitleBlock); }), 1);
        CBdd* made = drawing.GetEntityAt(number);
        ASSERT_NE(made, nullptr);
        if (c.fromTitleBlock)
        {
            ASSERT_EQ(made->GetType(), 34);
            EXPECT_EQ(static_cast<CBddText*>(made)->GetText(), c.after);
        }
        else
        {
            ASSERT_EQ(made->GetType(), 35);
            EXPECT_EQ(static_cast<CBddTextCartouche*>(made)->GetText(), c.after);
        }
        EXPECT_EQ(holder->GetAssoList().GetTargetAt(1), made);
        made->SetErased(1, 0);
        made->SetHidden(1);
    }
}

// Dimensions: the visible, live ones go, inside sub-drawings too; a hidden one inside a
// sub-drawing stays hidden and is not brought back.
TEST_F(DeletionCommands, DimensionsAreErasedAtEveryLevel)
{
    auto* top = Add(Dimension(0, 0));
    auto* inner = new CSuperBase;
    auto* innerShown = Dimension(0, 50);
    auto* innerHidden = Dimension(0, 80);
    innerHidden->SetHidden(1);
    inner->AddEntity(innerShown);
    inner->AddEntity(innerHidden);
    Add(new CBddSousDessin(0, 0, 0, 1, 1, "inner.des", inner, 0, CListAsso(), 1, LineTypes::Cut, 0));
    CBddSeg* segment = Add(Segment(0, 0, 0, 10));

    EXPECT_EQ(GestBddSupprCotes(view.get(), &engine), 1);
    EXPECT_TRUE(Deleted(top));
    EXPECT_TRUE(Deleted(innerShown));
    EXPECT_EQ(innerHidden->IsErased(), 0);
    EXPECT_EQ(innerHidden->IsHidden(), 1);
    EXPECT_TRUE(Live(segment));
}

// The members of a picked profile join the current selection; a click on no profile deletes
// nothing; a picked profile is deleted and its members' links to it cut; a picked hatch goes.
TEST_F(DeletionCommands, PickedProfilesAndHatches)
{
    CBddSeg* member = Add(Segment(50, 0, 90, 50));
    auto* profile = Add(new CBddProfil(1, 0, 0, 0, 0, 0, CAsso(1, member), 1, LineTypes::Cut, 0));
    CListAsso back;
    back.Add(2, profile);
    member->SetAssoList(back);

    EXPECT_EQ(Drive({{50, 10}}, [&] { return GestBddSelectProfil(view.get(), &engine); }), 1);
    EXPECT_EQ(CurSel.GetCount(), 1);
    EXPECT_EQ(CurSel.GetAt(1), member);
    EXPECT_EQ(member->IsMarked(), 1);
    CurSel.Clear();

    EXPECT_EQ(Drive({{0, 0}}, [&] { return GestBddSupprProfils(view.get(), &engine); }), 0);
    EXPECT_EQ(Drive({{50, 10}}, [&] { return GestBddSupprProfils(view.get(), &engine); }), 1);
    EXPECT_TRUE(Deleted(profile));
    EXPECT_EQ(member->GetAssoList().GetKindAt(1), 0);
    EXPECT_TRUE(Live(member));

    CListAsso outline;
    outline.Add(1, member);
    auto* hatch = Add(new CBddHachure(1, 5, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, outline, 0, LineTypes::Dimension, 0));
    EXPECT_EQ(Drive({{50, 10}}, [&] { return GestBddSupprHachures(view.get(), &engine); }), 1);
    EXPECT_TRUE(Deleted(hatch));
}

// Toggling by pick into the current selection, and the missing arguments.
TEST_F(DeletionCommands, ToggleByPickAndMissingArguments)
{
    CBddSeg* a = Add(Segment(0, 0, 0, 50));
    EXPECT_EQ(Drive({{10, 0}}, [&] { return BddTest2(view.get(), &engine, 41455); }), 1);
    EXPECT_EQ(CurSel.GetCount(), 1);
    EXPECT_EQ(a->IsMarked(), 1);
    EXPECT_EQ(Drive({}, [&] { return BddTest2(view.get(), &engine, 41455); }), 0);

    const uint8_t flag = 1;
    EXPECT_EQ(BddTest2(view.get(), nullptr, 0), 0);
    EXPECT_EQ(BddSuppr(nullptr, &engine, 0, 0), 0);
    EXPECT_EQ(GestBddSupprProfils(nullptr, &engine), 0);
    EXPECT_EQ(GestBddTexteCartouche(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(GestBddTexteCartouche(nullptr, &engine, &flag), 0);
    EXPECT_EQ(GestBddSetLineTypeAt(view.get(), nullptr, 0, 0, 1), 0);
    EXPECT_TRUE(Live(a));
}
