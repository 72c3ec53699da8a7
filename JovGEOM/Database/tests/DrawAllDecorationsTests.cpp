/*
 * Checks what DrawAll adds around the entities: the grid, the axes through the origin and the
 * entity numbers. Drawing goes to a recording context that keeps its calls in order, so what lies
 * underneath is what was called earlier. The entities draw nothing but a recognisable mark, which
 * separates their turn from the decorations. The switches are spread over the engine, the kernel
 * state and the profile, and the fixture resets the program context before and after a test.
 */
#include "DatabaseFixtures.h"

#include <Database/CBddBezier.h>
#include <Services/ProgramContextReset.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <algorithm>
#include <string>
#include <vector>

using TestSupport::RecordingDC;

namespace
{
// An entity that leaves a mark of its own on the context ("MoveTo -7 -7") when drawn.
class MarkingEntity : public CBdd
{
public:
    MarkingEntity(EntityTypeCode type, float x, float y) : CBdd(type)
    {
        SetX(x);
        SetY(y);
    }
    int32_t Draw(CDC* dc, CEG*, int32_t, CSelect*) override
    {
        // A position off the device, so that it is not mistaken for a decoration. As a mere move
        // it also keeps LineTo free to identify grid and axes.
        if (dc)
            dc->MoveTo(-7, -7);
        return 1;
    }
};

// An arc of radius 10 from 0 to 90 degrees: its label stands at the middle of the arc.
class LabelledArc : public MarkingEntity
{
public:
    LabelledArc(float x, float y) : MarkingEntity(5, x, y) {}
    void GetLabelPoint(float& x, float& y) const override
    {
        x = GetX() + 10.0f * CosDegF(45.0f);
        y = GetY() + 10.0f * SinDegF(45.0f);
    }
};

class DrawAllDecorations : public ProgramProfileTest
{
protected:
    // The base class has already installed a profile here. The pens are loaded after the reset, so
    // the reset cannot undo them.
    DrawAllDecorations()
    {
        ResetProgramContext();
        LoadParamPen();
        // 200 units across 200 pixels makes one unit one pixel, with y turned over on a height of
        // 100: the entity at (20, 30) appears at (20, 70).
        engine.SetDeviceSize(200, 100, 200.0f);
        // The axes are lines as well. Left on, they would pass for a grid in the tests that look
        // for LineTo.
        engine.SetShowOrigin(0);
        db.AddEntity(new MarkingEntity(1, 20, 30));
    }
    ~DrawAllDecorations() override { ResetProgramContext(); }

    // Index of the first call starting with prefix; -1 when there is none.
    static int64_t First(const RecordingDC& dc, const std::string& prefix)
    {
        const auto& calls = dc.Calls();
        const auto at =
            std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
        // The -1 for a missing call is smaller than any index, so callers check that both calls
        // exist before they compare their order.
        return at == calls.end() ? -1 : at - calls.begin();
    }

    CSuperBase db;
    CEG engine;
};
} // namespace

TEST_F(DrawAllDecorations, TheGridLiesUnderTheEntitiesOnlyOnTheScreen)
{
    struct Case
    {
        const char* what;
        int32_t grid, printing, printJob, windowMode;
        bool drawn;
    };
    const Case cases[] = {
        {"grid on", 1, 0, 0, 0, true},    {"grid off", 0, 0, 0, 0, false},
        {"printing", 1, 1, 0, 0, false},  {"a print job under way", 1, 0, 1, 0, false},
        {"a 3D view", 1, 0, 0, 1, false},
    };
    for (const Case& c : cases)
    {
        // Engine and kernel state carry over from one round to the next, so the switches are set
        // again in each case, including those that are off.
        engine.SetGrid(c.grid, 10, 10);
        engine.SetWindowMode(c.windowMode);
        GetKernelState().printJobUnderWay = c.printJob;
        RecordingDC dc;
        // Printing is known from two places, the context itself and the kernel state's print job,
        // and either one alone suppresses the grid.
        dc.SetPrinting(c.printing != 0);
        db.DrawAll(&dc, &engine, 0, nullptr);
        const int64_t entity = First(dc, "MoveTo -7 -7");
        ASSERT_GE(entity, 0) << c.what;
        EXPECT_EQ(First(dc, "LineTo") >= 0, c.drawn) << c.what;
        if (c.drawn)
        {
            EXPECT_LT(First(dc, "LineTo"), entity) << c.what;
        }
    }
}

TEST_F(DrawAllDecorations, TheOriginShowsOnTheScreenWhenItsSwitchIsOn)
{
    engine.SetShowOrigin(1);
    engine.SetPageWidthPixels(1920); // the axes run three screens each way
    RecordingDC dc;
    db.DrawAll(&dc, &engine, 0, nullptr);
    ASSERT_EQ(dc.Lines().size(), 2u);
    // Device y 100 is user y 0 on a device 100 pixels high. The axis spans 2 * 3 * 1920 = 11520
    // pixels, measured by the page width and not by the 200 pixels of the device.
    EXPECT_EQ(dc.Lines()[0].y1, 100);
    EXPECT_EQ(dc.Lines()[0].x2 - dc.Lines()[0].x1, 2 * 3 * 1920);
    EXPECT_EQ(dc.Lines()[0].pen.GetColour(), GetLinePen(14, 0).GetColour());
    EXPECT_LT(First(dc, "LineTo"), First(dc, "MoveTo -7 -7"));
}

TEST_F(DrawAllDecorations, EntityNumbersInTheColoursOfTheBackground)
{
    db.AddEntity(new MarkingEntity(90, 50, 60)); // a profile
    struct Case
    {
        const char* what;
        int32_t all, profilesOnly, white, printing;
        std::vector<std::string> expected;
    };
    // Ordinary numbers are white on black, and black on a white background or when printing, even
    // if the preference says black. A profile keeps its own colour throughout. With profiles only,
    // number 3 disappears and 4 remains.
    const Case cases[] = {
        {"black background",
         1,
         0,
         0,
         0,
         {"SetTextColor 0xffffff", "TextOut 20 70 3", "SetTextColor 0xff00ff", "TextOut 50 40 4"}},
        {"white background",
         1,
         0,
         1,
         0,
         {"SetTextColor 0x000000", "TextOut 20 70 3", "SetTextColor 0xff00ff", "TextOut 50 40 4"}},
        {"printing",
         1,
         0,
         0,
         1,
         {"SetTextColor 0x000000", "TextOut 20 70 3", "SetTextColor 0xff00ff", "TextOut 50 40 4"}},
        {"profiles only", 0, 1, 0, 0, {"SetTextColor 0xff00ff", "TextOut 50 40 4"}},
        {"none", 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(profile.WriteProfileInt("Preferences", "Fond Ecran", c.white));
        GetKernelState().showEntityNumbers = c.all;
        GetKernelState().showProfileNumbersOnly = c.profilesOnly;
        RecordingDC dc;
        dc.SetPrinting(c.printing != 0);
        db.DrawAll(&dc, &engine, 0, nullptr);
        std::vector<std::string> texts;
        for (const std::string& call : dc.Calls())
            if (call.rfind("SetTextColor", 0) == 0 || call.rfind("TextOut", 0) == 0)
                texts.push_back(call);
        EXPECT_EQ(texts, c.expected) << c.what;
    }
    // An entity's own label point places its number.
    {
        // A database of its own gives the arc number 3. Its label is at 100 + 7.07 and 50 + 7.07,
        // so y on the device is 100 - 57.07 = 42.93, recorded as 42.
        CSuperBase arcs;
        arcs.AddEntity(new LabelledArc(100, 50));
        GetKernelState().showEntityNumbers = 1;
        GetKernelState().showProfileNumbersOnly = 0;
        RecordingDC dc;
        arcs.DrawAll(&dc, &engine, 0, nullptr);
        EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), "TextOut 107 42 3"), dc.Calls().end());
    }
    // A Bezier chain's number stands at the start of its first piece, as a point's would there.
    {
        // Relies on the number switches left on by the block above. A new database for each entity
        // gives both number 3, so the recorded calls can differ only in position.
        const auto numberOf = [&](CBdd* entity) {
            CSuperBase one;
            one.AddEntity(entity);
            RecordingDC dc;
            one.DrawAll(&dc, &engine, 0, nullptr);
            const int64_t at = First(dc, "TextOut");
            return at < 0 ? std::string() : dc.Calls()[static_cast<size_t>(at)];
        };
        CBezierCurve chain;
        chain.AddSegment(60, 20, 150, 80, 90, 90, 120, 0);
        chain.AddSegment(150, 80, 180, 10, 160, 90, 170, 20);
        const std::string atStart = numberOf(new MarkingEntity(2, 60, 20));
        // Checked first, because two numbers that were both missing would compare as equal.
        EXPECT_FALSE(atStart.empty());
        EXPECT_EQ(numberOf(new CBddBezier(chain, 0, CListAsso(), 0, LineTypes::Cut, 0)), atStart);
    }
    // A selection pass draws no numbers.
    GetKernelState().showEntityNumbers = 1;
    RecordingDC dc;
    db.DrawAll(nullptr, &engine, 0, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}
