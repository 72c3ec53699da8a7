// The automatic dimensioning of fold lines: chains and overall dimensions of small cartons, read
// back as spans along their axis with the coordinate of their dimension line.
#include "DrawingCommandFixture.h"

#include <Formulas/AutoQuotation.h>
#include <Formulas/DimensionCreation.h>

#include <Compound/CBddCote.h>
#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Geometry/MathFunctions.h>
#include <Compound/CUndoRedo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <limits>
#include <vector>

namespace
{
// A dimension as a span from..to along its axis (x for horizontal ones) and where its line lies.
struct Span
{
    int32_t direction;
    float from, to, line;
};

bool operator==(const Span& a, const Span& b)
{
    return a.direction == b.direction && std::fabs(a.from - b.from) < 1e-3f && std::fabs(a.to - b.to) < 1e-3f &&
           std::fabs(a.line - b.line) < 1e-3f;
}

std::ostream& operator<<(std::ostream& out, const Span& s)
{
    return out << (s.direction == 0 ? "H " : "V ") << s.from << ".." << s.to << " @" << s.line;
}

class AutoQuotationTest : public DrawingCommandTest
{
public:
    CBddSeg* Seg(float x1, float y1, float x2, float y2, LineType type = LineTypes::Crease, uint8_t group = 0)
    {
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
        return Add(new CBddSeg((x1 + x2) / 2, (y1 + y2) / 2, angle, length / 2, 0, CListAsso(), 2, type, group, 0, 0));
    }
    // The cut outline 0..w by 0..h, bottom edge first.
    void Rectangle(float w, float h, uint8_t group = 0)
    {
        Seg(0, 0, w, 0, LineTypes::Cut, group);
        Seg(w, 0, w, h, LineTypes::Cut, group);
        Seg(w, h, 0, h, LineTypes::Cut, group);
        Seg(0, h, 0, 0, LineTypes::Cut, group);
    }
    // The dimensions from key first on.
    std::vector<Span> Spans(int32_t first)
    {
        std::vector<Span> out;
        for (CBdd* e : From(first))
        {
            auto* d = dynamic_cast<CBddCoteDistance*>(e);
            if (d == nullptr)
                continue;
            if (d->GetDirection() == 0)
                out.push_back({0, d->GetX() - d->GetRadius(), d->GetX() + d->GetRadius(), d->GetY() + d->GetOffset()});
            else
                out.push_back({1, d->GetY() - d->GetRadius(), d->GetY() + d->GetRadius(), d->GetX() - d->GetOffset()});
        }
        return out;
    }
    SavedCoteSettings keep;
};

// The overall dimensions of the 100 x 50 outline, which every case ends with.
const Span OverallWidth{0, 0, 100, -10};
const Span OverallHeight{1, 0, 50, 110};
} // namespace

// Chains between the fold lines of one carton: 5 % of the larger side below and right of it, a
// span no longer than that through its first point, pieces within 0.3 as one line (the lowest
// reaching, or the one reaching furthest right), a fold on the first edge starting the chain and
// one on the far edge ending it.
TEST_F(AutoQuotationTest, ChainsBetweenFoldLines)
{
    const struct
    {
        const char* name;
        std::vector<std::vector<float>> folds; // x1, y1, x2, y2
        std::vector<Span> want;
    } cases[] = {
        {"one vertical crease", {{40, 0, 40, 50}}, {{0, 0, 40, -5}, {0, 40, 100, -5}}},
        {"pieces 0.2 apart", {{40, 0, 40, 20}, {40.2f, 20, 40.2f, 50}}, {{0, 0, 40, -5}, {0, 40, 100, -5}}},
        {"the lower piece counts", {{40, 50, 40, 20}, {40.2f, 20, 40.2f, 0}}, {{0, 0, 40.2f, -5}, {0, 40.2f, 100, -5}}},
        {"the piece reaching right counts",
         {{0, 20, 50, 20}, {50, 20.2f, 100, 20.2f}},
         {{1, 0, 20.2f, 105}, {1, 20.2f, 50, 105}}},
        {"pieces 0.4 apart",
         {{40, 0, 40, 20}, {40.4f, 20, 40.4f, 50}},
         {{0, 0, 40, -5}, {0, 40, 40.4f, 0}, {0, 40.4f, 100, -5}}},
        {"on the left edge", {{0.2f, 50, 0.2f, 0}, {40, 0, 40, 50}}, {{0, 0.2f, 40, -5}, {0, 40, 100, -5}}},
        {"on the right edge", {{40, 0, 40, 50}, {99.9f, 0, 99.9f, 50}}, {{0, 0, 40, -5}, {0, 40, 99.9f, -5}}},
        {"one horizontal crease", {{0, 20, 100, 20}}, {{1, 0, 20, 105}, {1, 20, 50, 105}}},
        {"on the top edge", {{0, 20, 100, 20}, {0, 50, 100, 50}}, {{1, 0, 20, 105}, {1, 20, 50, 105}}},
        {"both ways",
         {{0, 20, 100, 20}, {60, 0, 60, 50}},
         {{0, 0, 60, -5}, {0, 60, 100, -5}, {1, 0, 20, 105}, {1, 20, 50, 105}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        Rectangle(100, 50);
        for (const auto& f : c.folds)
            Seg(f[0], f[1], f[2], f[3]);
        const int32_t first = drawing.GetCount() + 1;
        RunAutoQuotation(&drawing, &engine);
        std::vector<Span> want = c.want;
        want.push_back(OverallWidth);
        want.push_back(OverallHeight);
        EXPECT_EQ(Spans(first), want);
    }
}

// What counts: groups 0 to 15 only, each dimensioned in its own group; construction lines, erased
// and hidden entities are passed over; a point counts for the group's existence but not for its
// extents; the line types of fold lines. The dimensions take layer 1, DIMENSION and the settings.
TEST_F(AutoQuotationTest, WhatCountsAndWhatTheDimensionsTake)
{
    CurrentCoteSettings.Scale = 2.0f;
    CurrentCoteSettings.Decimals = 2;
    CurrentCoteSettings.TextMode = 1;
    CurrentCoteSettings.AskText = 1;
    Rectangle(100, 50, 3);
    Seg(40, 0, 40, 50, LineTypes::Construction, 3);
    Seg(50, 0, 50, 50, LineTypes::Crease, 3)->SetHidden(1);
    Seg(60, 0, 60, 50, LineTypes::Crease, 3)->SetErased(1, 0);
    Seg(70, 0, 70, 50, LineTypes::Cut, 3);
    Seg(80, 0, 80, 50, LineTypes::HalfCut, 3);
    // A construction line given another line type keeps its endless length: nothing to measure.
    CBddSeg* endless = Seg(45, 0, 45, 50, LineTypes::Construction, 3);
    endless->SetRadius(std::numeric_limits<float>::max());
    endless->SetLineType(LineTypes::Cut);
    Add(new CBddPoint(500, 500, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 3));
    Rectangle(30, 30, 16);
    Add(new CBddPoint(1, 1, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 5));
    const int32_t first = drawing.GetCount() + 1;
    RunAutoQuotation(&drawing, &engine);
    const std::vector<Span> want{{0, 0, 80, -5}, {0, 80, 100, -5}, OverallWidth, OverallHeight};
    EXPECT_EQ(Spans(first), want);
    for (CBdd* e : From(first))
    {
        auto* d = dynamic_cast<CBddCote*>(e);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetGroup(), 3);
        EXPECT_EQ(d->GetLayer(), 1);
        EXPECT_EQ(d->GetLineType(), LineTypes::Dimension);
        EXPECT_EQ(d->GetScale(), 2.0f);
        EXPECT_EQ(d->GetDecimals(), 2);
        EXPECT_EQ(d->GetTextMode(), 1);
        EXPECT_EQ(d->GetOption2(), 1);
        EXPECT_EQ(d->GetText(), "");
    }
    EXPECT_EQ(prompts.valueAsked, 0);

    float box[4];
    EXPECT_TRUE(GroupExtents(&drawing, &engine, 5, box));
    EXPECT_GT(box[0], box[2]);
    EXPECT_FALSE(GroupExtents(&drawing, &engine, 7, box));
}

// An arc widens the extents; the view's command adds a second set on a second run, each with its
// undo state.
TEST_F(AutoQuotationTest, ArcsExtentsAndTheViewCommand)
{
    Seg(0, 0, 100, 0, LineTypes::Cut);
    Add(new CBddArc(50, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 180));
    EXPECT_EQ(RunViewAutoQuotation(view.get(), &engine, &drawing, &undo), 1);
    const std::vector<Span> want{OverallWidth, {1, 0, 50, 110}};
    EXPECT_EQ(Spans(3), want);
    EXPECT_EQ(RunViewAutoQuotation(view.get(), &engine, &drawing, &undo), 1);
    EXPECT_EQ(drawing.GetCount(), 6);
    ASSERT_EQ(undo.GetStateCount(), 2);
    EXPECT_EQ(undo.GetLabelId(1), AutoQuotationCommandId);
    EXPECT_EQ(RunViewAutoQuotation(view.get(), &engine, nullptr, &undo), 0);
}
