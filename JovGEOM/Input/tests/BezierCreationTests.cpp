// The interactive Bezier creation driven through the input loop.
#include "DrawingCommandFixture.h"

#include <Input/BezierCreation.h>
#include <Input/BezierEditPreview.h>
#include <Database/CBezierConfig.h>
#include <Input/SharedEntityCount.h>

#include <Database/CBddBezier.h>
#include <Database/CBezierCurve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
class BezierCreation : public DrawingCommandTest
{
public:
    // The initialiser saves Courbure before the body overwrites it, and the destructor puts it
    // back because the settings outlive the test. Layer, line type and group get three different
    // numbers, so that mixing them up would show.
    BezierCreation() : m_courbure(GetBezierConfig().Courbure)
    {
        GetBezierConfig().Courbure = 25;
        engine.SetCurrentLayer(4);
        engine.SetCurrentLineType(2);
        engine.SetCurrentGroup(7);
        SharedEntityCount() = 0;
    }
    ~BezierCreation() override { GetBezierConfig().Courbure = m_courbure; }
    // With an empty list only the input queued beforehand by ClickWorld and Move drives the
    // command, which lets a test place cursor moves among the clicks.
    int32_t Run(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return RunViewBezierCreationCommand(view.get(), &engine, &drawing, &undo); });
    }
    // Looks at the entity added last. When that is no Bezier chain it returns an empty static
    // curve, so the reference stays valid and the caller's count check fails instead of a null
    // being dereferenced.
    const CBezierCurve& Created()
    {
        static const CBezierCurve none;
        auto* chain = dynamic_cast<CBddBezier*>(drawing.GetEntityAt(drawing.GetCount()));
        return chain != nullptr ? chain->GetCurve() : none;
    }

private:
    int32_t m_courbure;
};
} // namespace

TEST_F(BezierCreation, TwoClicksMakeOneStraightSegmentWithTheCurrentAttributes)
{
    // The cursor passes elsewhere before the input ends: the band must not turn the last handle.
    ClickWorld(-40, 10);
    ClickWorld(30, 20);
    Move(engine.WorldToDeviceX(80), engine.WorldToDeviceY(-60));
    const int32_t result = Run({});
    ASSERT_EQ(result, 1);
    ASSERT_EQ(drawing.GetCount(), 1);
    ASSERT_EQ(Created().GetCount(), 1);
    // The arguments are start, end, first and second handle; each handle lies on its own end,
    // which makes the segment straight.
    EXPECT_EQ(Created().GetAt(0), CBezier(-40, 10, 30, 20, -40, 10, 30, 20));
    const CBdd* entity = drawing.GetEntityAt(1);
    EXPECT_EQ(entity->GetLayer(), 4);
    EXPECT_EQ(entity->GetLineType(), 2);
    EXPECT_EQ(entity->GetGroup(), 7);
    EXPECT_EQ(SharedEntityCount(), 1);
    EXPECT_EQ(BezierEditPreview.chain.GetCount(), 0);
    EXPECT_EQ(undo.GetStateCount(), 1);
    EXPECT_TRUE(IsModeFlagClear(172));
}

TEST_F(BezierCreation, InnerNodeHandlesFollowTheNeighbours)
{
    // With Courbure at 25 the handles at the middle node are 80 * 25 / 100 = 20 long, which puts
    // them at x = -20 and x = 20, level with the node.
    ASSERT_EQ(Run({{-40, 0}, {0, 30}, {40, 0}}), 1);
    const CBezierCurve& chain = Created();
    ASSERT_EQ(chain.GetCount(), 2);
    const CJovPoint node = chain.GetAt(0).GetEnd();
    EXPECT_EQ(node, CJovPoint(0, 30));
    // P2 - P0 is (80, 0): both handles at the node are horizontal and 20 long.
    EXPECT_NEAR(chain.GetAt(0).GetControl2().GetX(), -20.0f, 1e-3f);
    EXPECT_NEAR(chain.GetAt(0).GetControl2().GetY(), 30.0f, 1e-3f);
    EXPECT_NEAR(chain.GetAt(1).GetControl1().GetX(), 20.0f, 1e-3f);
    EXPECT_NEAR(chain.GetAt(1).GetControl1().GetY(), 30.0f, 1e-3f);
    // The outer ends have a neighbour on one side only, and their handles stay on the end points.
    EXPECT_EQ(chain.GetAt(0).GetControl1(), CJovPoint(-40, 0));
    EXPECT_EQ(chain.GetAt(1).GetControl2(), CJovPoint(40, 0));
}

TEST_F(BezierCreation, NothingIsMadeWithoutASecondPoint)
{
    for (const std::vector<WorldPoint>& clicks : {std::vector<WorldPoint>{}, std::vector<WorldPoint>{{10, 10}}})
    {
        EXPECT_EQ(Run(clicks), 0);
        EXPECT_EQ(drawing.GetCount(), 0);
        EXPECT_EQ(SharedEntityCount(), 0);
        EXPECT_EQ(undo.GetStateCount(), 0);
    }
}

// The band draws the same figure for the same cursor, so the xor erase leaves the view clean.
TEST_F(BezierCreation, TheBandLeavesNothingOverTheDrawing)
{
    ClickWorld(-40, 0);
    ClickWorld(0, 30);
    // Two moves after the last click make the band change place, so an erase that missed would
    // leave overlay pixels.
    Move(engine.WorldToDeviceX(30), engine.WorldToDeviceY(-10));
    Move(engine.WorldToDeviceX(40), engine.WorldToDeviceY(0));
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(OverlayPixels(), 0);
}
