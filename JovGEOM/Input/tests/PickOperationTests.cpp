#include "InputLoopFixture.h"
#include "PickSettingsScope.h"

#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Compound/CBddProfil.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
CBdd* PickSegment(float x, float y, float angle, float half)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
}

CBdd* PickCircle(float x, float y, float radius)
{
    return new CBddArc(x, y, 0, radius, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360);
}

// A view one pixel to a unit (device y = 300 - world y) over an attached base, the current
// selection empty, picking within 4 pixels with up to 5 candidates and automatic validation:
// A horizontal from (50, 200) to (150, 200); B vertical from (100, 150) to (100, 250), crossing A
// at (100, 200); C a circle of radius 20 round (300, 100), whose left side touches D, a vertical
// segment from (280, 60) to (280, 140).
class PickOperations : public ::testing::Test, public InputLoopFixture
{
protected:
    PickOperations()
    {
        named["A"] = Add(PickSegment(100, 200, 0, 50));
        named["B"] = Add(PickSegment(100, 200, 90, 50));
        named["C"] = Add(PickCircle(300, 100, 20));
        named["D"] = Add(PickSegment(280, 100, 90, 40));
    }
    CBdd* Add(CBdd* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    std::string Name(const CBdd* entity) const
    {
        for (const auto& [name, e] : named)
            if (e == entity)
                return name;
        return entity == nullptr ? "null" : "?";
    }
    // The names of the current selection's entities in list order.
    std::string Selected()
    {
        std::string names;
        for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
            names += Name(CurSel.GetAt(i));
        return names;
    }
    // The names of what criterion found, in list order.
    std::string Found(CSelect& criterion)
    {
        std::string names;
        for (int32_t i = 1; i <= criterion.GetCount(); ++i)
            names += Name(criterion.GetAt(i));
        return names;
    }
    // The names of the marked entities of the base.
    std::string Marked()
    {
        std::string names;
        for (const auto& [name, e] : named)
            if (e->IsMarked())
                names += name;
        return names;
    }

    CSuperBase base;
    SelectionSettingsGuard guard{&base};
    PickSettingsScope pickSettings;
    std::map<std::string, CBdd*> named;
};
} // namespace

// Clicks toggle what lies under them into the current selection, a click on empty space changes
// nothing, and the point clicked comes back in world units.
TEST_F(PickOperations, ClicksToggleIntoTheCurrentSelection)
{
    const struct
    {
        const char* name;
        float x, y;
        const char* selected;
    } steps[] = {
        {"empty space", 20, 20, ""},
        {"A alone", 60, 201, "A"},
        {"the crossing: A out, B in", 100, 200, "B"},
        {"B again: out", 100, 240, ""},
        {"C and D where they touch", 281, 100, "CD"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        ClickWorld(step.x, step.y);
        float x = -1.0f;
        float y = -1.0f;
        ASSERT_EQ(SelectEntite(view.get(), &engine, &x, &y, 41455), 1);
        EXPECT_FLOAT_EQ(x, step.x);
        EXPECT_FLOAT_EQ(y, step.y);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(Marked(), step.selected);
        float window[4];
        EXPECT_EQ(CurSel.GetLastWindow(window), 0);
    }
    Key(Qt::Key_Escape);
    EXPECT_EQ(SelectEntite(view.get(), &engine, nullptr, nullptr, 41455), 0);
    EXPECT_EQ(Selected(), "CD");
}

// A window setting selects by rectangle and remembers it, also as mode 19; a later point pick
// leaves the rectangle as it was.
TEST_F(PickOperations, AWindowIsStoredInTheCurrentSelection)
{
    for (const int32_t mode : {11, 19})
    {
        SCOPED_TRACE(mode);
        CurSel.Clear();
        CurSel.SetSelectionMode(mode);
        ClickWorld(40, 140);
        ClickWorld(160, 260);
        ASSERT_EQ(SelectEntite(view.get(), &engine, nullptr, nullptr, 41455), 1);
        EXPECT_EQ(Selected(), "AB");
        float window[4] = {};
        ASSERT_EQ(CurSel.GetLastWindow(window), 1);
        EXPECT_EQ(std::vector<float>(window, window + 4), (std::vector<float>{40, 140, 160, 260}));

        CurSel.SetSelectionMode(10);
        ClickWorld(300, 120);
        ASSERT_EQ(SelectEntite(view.get(), &engine, nullptr, nullptr, 41455), 1);
        EXPECT_EQ(Selected(), "ABC");
        ASSERT_EQ(CurSel.GetLastWindow(window), 1);
        EXPECT_FLOAT_EQ(window[2], 160.0f);
    }
}

// The list selections: mode 19 searches as a crossing window; an empty but completed window is a
// success for the second form only; a criterion made for a point pick collects the whole window;
// the box form needs no input.
TEST_F(PickOperations, ListSelectionsByWindowAndBox)
{
    const struct
    {
        const char* name;
        int32_t mode;
        float x1, y1, x2, y2;
        int result, result2;
        const char* found;
    } cases[] = {
        {"crossing window", 11, 90, 210, 320, 110, 1, 1, "ABCD"},
        {"mode 19 as crossing", 19, 90, 210, 320, 110, 1, 1, "ABCD"},
        {"wholly inside", 12, 40, 140, 160, 260, 1, 1, "AB"},
        {"empty window", 11, 350, 250, 390, 290, 0, 1, ""},
    };
    for (const auto& c : cases)
        for (const bool second : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (second ? " (second form)" : ""));
            // Made for a single pick with one candidate: the window still finds every entity.
            CSelect criterion(10, 4, 1, -1);
            ClickWorld(c.x1, c.y1);
            ClickWorld(c.x2, c.y2);
            const int32_t result = second ? SelectListeEntites2(view.get(), &engine, c.mode, &criterion, 41455)
                                          : SelectListeEntites(view.get(), &engine, c.mode, &criterion, 41455);
            EXPECT_EQ(result, second ? c.result2 : c.result);
            EXPECT_EQ(Found(criterion), c.found);
        }

    CSelect criterion(11, 0.0f, 1, -1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(SelectListeEntites2(view.get(), &engine, 11, &criterion, 41455), 0);

    float box[4] = {290, 150, 270, 50}; // any two opposite corners
    EXPECT_EQ(SelectListeEntites(box, &engine, &criterion), 1);
    EXPECT_EQ(Found(criterion), "CD");
    float far[4] = {0, 0, 10, 10};
    EXPECT_EQ(SelectListeEntites(far, &engine, &criterion), 0);
    EXPECT_EQ(criterion.GetCount(), 0);
    EXPECT_EQ(CurSel.GetCount(), 0);
}

// The type filter keeps the entities of one type code in list order; profiles take part only
// when they are asked for.
TEST_F(PickOperations, TheTypeFilterKeepsOneType)
{
    auto* profile = new CBddProfil(1, 0, 0, 0, 0, 0, CAsso(1, named["D"]), 1, LineTypes::Cut, 0); // its member: D
    named["P"] = Add(profile);
    const struct
    {
        int32_t type, mode;
        std::vector<std::pair<float, float>> clicks;
        const char* found;
    } cases[] = {
        {1, 11, {{90, 210}, {320, 110}}, "ABD"},
        {5, 11, {{90, 210}, {320, 110}}, "C"},
        {34, 11, {{90, 210}, {320, 110}}, ""},
        {90, 10, {{280, 130}}, "P"},
        {1, 10, {{280, 130}}, "D"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " in mode " + std::to_string(c.mode));
        CSelect criterion(c.mode, 4, 5, -1);
        for (const auto& click : c.clicks)
            ClickWorld(click.first, click.second);
        EXPECT_EQ(GestBddSelectListOfType(view.get(), &engine, c.type, &criterion, 41455), 1);
        EXPECT_EQ(Found(criterion), c.found);
    }
    CSelect criterion(11, 4, 5, -1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(GestBddSelectListOfType(view.get(), &engine, 1, &criterion, 41455), 0);
}

// Select-all toggles between everything shown and nothing on an attached base, and always selects
// the built-in base's entities while nothing is attached; hidden entities never join.
TEST_F(PickOperations, SelectAllTogglesOnTheAttachedBase)
{
    named["H"] = Add(PickSegment(10, 10, 0, 5));
    named["H"]->SetHidden(1);
    ASSERT_EQ(SelectAll(), 1);
    EXPECT_EQ(Selected(), "ABCD");
    EXPECT_EQ(Marked(), "ABCD");
    ASSERT_EQ(SelectAll(), 1);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Marked(), "");

    GestBddDetachBase();
    CBdd* builtIn = PickSegment(0, 0, 0, 1);
    BuiltInBase().AddEntity(builtIn);
    named["I"] = builtIn;
    for (int pass = 0; pass < 2; ++pass)
    {
        ASSERT_EQ(SelectAll(), 1);
        EXPECT_EQ(Selected(), "I");
    }
    CurSel.Clear();
    BuiltInBase().RemoveAll();
    named.erase("I");
}

// Select-all adds every shown entity without looking for it: on seeded drawings, the selection it
// makes is the one toggling each shown entity in key order made (entities, values, numbers, marks),
// and its index finds each entity after it (a toggle withdraws it).
TEST_F(PickOperations, SelectAllMakesTheSelectionTogglingEveryShownEntityMade)
{
    for (const uint32_t seed : {1u, 2u, 3u})
    {
        CurSel.Clear();
        base.RemoveAll();
        named.clear();
        std::mt19937 random(seed);
        const int count = 1000 + static_cast<int>(random() % 5000);
        for (int i = 0; i < count; ++i)
        {
            CBdd* e = Add(PickSegment(static_cast<float>(random() % 500), static_cast<float>(random() % 500),
                                      static_cast<float>(random() % 360), 5));
            e->SetHidden(random() % 7 == 0 ? 1 : 0);
        }
        // The former select-all: a toggle of each shown entity into an empty selection.
        CCurrentSelect oracle(1, CSelect::PointPick, 1, 1);
        VisitEntities(base, [&](CBdd& e) {
            if (!e.IsHidden())
                oracle.Toggle(&e, 1);
        });
        std::vector<int32_t> marks;
        VisitEntities(base, [&](CBdd& e) { marks.push_back(e.IsMarked()); });
        VisitEntities(base, [](CBdd& e) { e.SetMarked(0); });
        ASSERT_EQ(SelectAll(), 1);
        ASSERT_EQ(CurSel.GetCount(), oracle.GetCount());
        for (int32_t i = 1; i <= oracle.GetCount(); ++i)
        {
            ASSERT_EQ(CurSel.GetAt(i), oracle.GetAt(i)) << seed << " entry " << i;
            ASSERT_EQ(CurSel.GetValueAt(i), oracle.GetValueAt(i)) << seed << " entry " << i;
        }
        std::vector<int32_t> selectedMarks;
        VisitEntities(base, [&](CBdd& e) { selectedMarks.push_back(e.IsMarked()); });
        EXPECT_EQ(selectedMarks, marks) << seed;
        for (int32_t i = 1; i <= oracle.GetCount(); i += 97)
        {
            CBdd* e = oracle.GetAt(i);
            CurSel.Toggle(e, 1);
            EXPECT_EQ(e->IsMarked(), 0) << seed << " entry " << i;
        }
    }
    CurSel.Clear();
    base.RemoveAll();
    named.clear();
}

// The entity of a type at a world point, in list order, on the current base or a given one.
TEST_F(PickOperations, FindEntityAtAWorldPoint)
{
    CSuperBase other;
    CBdd* inOther = PickSegment(300, 100, 90, 10);
    other.AddEntity(inOther);
    named["O"] = inOther;
    const struct
    {
        const char* name;
        int32_t type;
        float x, y;
        CSuperBase* base;
        int result;
        const char* found;
    } cases[] = {
        {"first segment of the crossing", 1, 100, 200, nullptr, 1, "A"},
        {"the arc where C and D touch", 5, 281, 100, nullptr, 1, "C"},
        {"no arc on A", 5, 60, 200, nullptr, 0, "null"},
        {"empty space", 1, 20, 20, nullptr, 0, "null"},
        {"the given base", 1, 300, 100, &other, 1, "O"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBdd* out = nullptr;
        EXPECT_EQ(GestBddFindEntityAt(view.get(), &engine, c.type, c.x, c.y, &out, c.base), c.result);
        EXPECT_EQ(Name(out), c.found);
    }
    EXPECT_EQ(Marked(), "");
}

// The picks of one kind: the first of the type in list order with the clicked point, profiles for
// type 90 only, the (9, -9) marker on a cancel, texts of either kind; the confirmation dialog
// offers the candidates one by one when validation is not automatic.
TEST_F(PickOperations, PickOfOneKind)
{
    named["P"] = Add(new CBddProfil(1, 0, 0, 0, 0, 0, CAsso(1, named["D"]), 1, LineTypes::Cut, 0));
    named["T"] = Add(new CBddText(200, 250, 0, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "abc", "", 400, 0));
    const struct
    {
        const char* name;
        int32_t type;
        float x, y;
        std::vector<int32_t> confirmations; // empty: automatic validation
        int result;
        const char* found;
    } cases[] = {
        {"arc of an arc and a segment", 5, 281, 100, {}, 1, "C"},
        {"segment of the same pair", 1, 281, 100, {}, 1, "D"},
        {"a profile through its member", 90, 280, 130, {}, 1, "P"},
        {"no profile for another type", 90, 60, 200, {}, 0, "null"},
        {"the second candidate accepted", 1, 281, 100, {2, 1}, 1, "D"},
        {"every candidate declined", 5, 281, 100, {2, 2}, 0, "null"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CurSel.SetAutoValidate(c.confirmations.empty() ? 1 : 0, 0);
        prompts.confirmations = c.confirmations;
        ClickWorld(c.x, c.y);
        CBdd* out = nullptr;
        float x = -1.0f;
        float y = -1.0f;
        EXPECT_EQ(GestBddPickEntity(view.get(), &engine, c.type, 41455, &out, &x, &y, nullptr), c.result);
        EXPECT_EQ(Name(out), c.found);
        if (c.result == 1)
        {
            EXPECT_FLOAT_EQ(x, c.x);
            EXPECT_FLOAT_EQ(y, c.y);
        }
    }
    CurSel.SetAutoValidate(1, 0);

    Key(Qt::Key_Escape);
    float x = -1.0f;
    float y = -1.0f;
    int32_t cursor = 130;
    EXPECT_EQ(GestBddPickEntity(view.get(), &engine, 1, 41455, nullptr, &x, &y, &cursor), 0);
    EXPECT_EQ(x, 9.0f);
    EXPECT_EQ(y, -9.0f);

    CBdd* out = nullptr;
    x = y = -1.0f;
    Key(Qt::Key_Escape);
    EXPECT_EQ(GestBddPickText(view.get(), &engine, 41455, &out, &x, &y), 0);
    EXPECT_EQ(x, -1.0f);
    ClickWorld(60, 200);
    EXPECT_EQ(GestBddPickText(view.get(), &engine, 41455, &out, &x, &y), 0);
    ClickWorld(205, 254);
    EXPECT_EQ(GestBddPickText(view.get(), &engine, 41455, &out, &x, &y), 1);
    EXPECT_EQ(Name(out), "T");
    EXPECT_FLOAT_EQ(x, 205.0f);
    EXPECT_EQ(CurSel.GetCount(), 0);
}

// Curves picked in the drawing are the database's own; one picked inside a sub-drawing is a copy
// the caller owns, in no database; a sub-drawing holding no curve under the click answers null.
TEST_F(PickOperations, CurvesAreCopiedOutOfSubDrawings)
{
    auto* contents = new CSuperBase;
    CBdd* inner = PickSegment(200, 50, 0, 30); // from (170, 50) to (230, 50)
    contents->AddEntity(inner);
    contents->AddEntity(new CBddText(200, 20, 0, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "x", "", 400, 0));
    named["S"] = Add(new CBddSousDessin(0, 0, 0, 1, 1, "part.des", contents, 0, CListAsso(), 0, 1, 0));

    CBdd* out = nullptr;
    ClickWorld(60, 201);
    EXPECT_EQ(GestBddPickCurve(view.get(), &engine, 41455, &out), 1);
    EXPECT_EQ(Name(out), "A");

    const struct
    {
        const char* name;
        bool subDrawingOnly;
    } forms[] = {{"any curve", false}, {"sub-drawing curves only", true}};
    for (const auto& form : forms)
    {
        SCOPED_TRACE(form.name);
        out = nullptr;
        ClickWorld(180, 51);
        ASSERT_EQ(form.subDrawingOnly ? GestBddPickSubDrawingCurve(view.get(), &engine, 41455, &out)
                                      : GestBddPickCurve(view.get(), &engine, 41455, &out),
                  1);
        ASSERT_NE(out, nullptr);
        std::unique_ptr<CBdd> copy(out);
        EXPECT_NE(out, inner);
        EXPECT_EQ(out->GetType(), 1);
        EXPECT_FLOAT_EQ(out->GetX(), 200.0f);
        EXPECT_FLOAT_EQ(out->GetRadius(), 30.0f);
        EXPECT_EQ(contents->GetCount(), 2);
        EXPECT_EQ(base.GetCount(), 5);

        out = inner;
        ClickWorld(201, 22);
        EXPECT_EQ(form.subDrawingOnly ? GestBddPickSubDrawingCurve(view.get(), &engine, 41455, &out)
                                      : GestBddPickCurve(view.get(), &engine, 41455, &out),
                  0);
        EXPECT_EQ(out, nullptr);
    }
    // Only sub-drawings count for the second form: a plain segment gives nothing.
    out = inner;
    ClickWorld(60, 201);
    EXPECT_EQ(GestBddPickSubDrawingCurve(view.get(), &engine, 41455, &out), 0);
    EXPECT_EQ(out, nullptr);
}

// Missing windows, engines, criteria, boxes and bases: one trace line each with the exact texts,
// and 0.
TEST_F(PickOperations, FailuresAreTracedWithTheirExactTexts)
{
    TestSupport::TraceFile trace;
    CSelect criterion(11, 0.0f, 1, -1);
    float box[4] = {0, 0, 10, 10};
    CBdd* out = nullptr;
    EXPECT_EQ(SelectEntite(nullptr, &engine, nullptr, nullptr, 0), 0);
    EXPECT_EQ(SelectEntite(view.get(), nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(SelectListeEntites(nullptr, &engine, 11, &criterion, 0), 0);
    EXPECT_EQ(SelectListeEntites(view.get(), nullptr, 11, &criterion, 0), 0);
    EXPECT_EQ(SelectListeEntites2(view.get(), &engine, 11, nullptr, 0), 0);
    EXPECT_EQ(SelectListeEntites(nullptr, &engine, &criterion), 0);
    EXPECT_EQ(SelectListeEntites(box, nullptr, &criterion), 0);
    EXPECT_EQ(SelectListeEntites(box, &engine, nullptr), 0);
    EXPECT_EQ(GestBddPickEntity(nullptr, &engine, 1, 0, &out, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(GestBddPickCurve(view.get(), nullptr, 0, &out), 0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(SelectListeEntites(view.get(), &engine, 11, &criterion, 0), 0);

    GestBddDetachBase();
    DocBase = nullptr;
    bBaseAttache = 1;
    EXPECT_EQ(SelectListeEntites(box, &engine, &criterion), 0);
    EXPECT_EQ(SelectAll(), 0);
    EXPECT_EQ(GestBddFindEntityAt(view.get(), &engine, 1, 0, 0, &out, nullptr), 0);
    ClickWorld(60, 200);
    EXPECT_EQ(SelectEntite(view.get(), &engine, nullptr, nullptr, 0), 0);
    bBaseAttache = 0;
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "1: Dans SelectEntite pCWnd est nul",
                                 "2: Dans SelectEntite pEG est nul ",
                                 "3: Dans SelectListeEntites pCWnd est nul",
                                 "4: Dans SelectListeEntites pEG est nul ",
                                 "5: Dans SelectListeEntites pCS est nul ",
                                 "6: Dans SelectListeEntites afBox est nul",
                                 "7: Dans SelectListeEntites pEG est nul ",
                                 "8: Dans SelectListeEntites pCS est nul ",
                                 "9: Dans SelectEntite pCWnd est nul",
                                 "10: Dans SelectEntite pEG est nul ",
                                 "11: Dans SelectListeEntites DoSelect renvoie FALSE",
                                 "12: Detache base",
                                 "13: Echec dans  SelectListeEntites DocBase est nul",
                                 "14: Echec dans SelectAll DocBase est nulle",
                                 "15: Echec dans GestBddFindEntityAt DocBase est nul",
                                 "16: Echec dans SelectEntite DocBase est nul",
                             }));
}
