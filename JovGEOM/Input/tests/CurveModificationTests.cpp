// The curve modification commands driven through the input loop: drags land where the preview
// showed them, nodes are added and removed, a chain left empty is erased.
#include "DrawingCommandFixture.h"

#include <Input/BezierEditPreview.h>
#include <Database/CBezierConfig.h>
#include <Input/CurveModification.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBddBezier.h>
#include <Database/CListAsso.h>
#include <Database/CBezierCurve.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Three segments along the x axis through the nodes -60, -20, 20 and 60, bulging up, down, up,
// with symmetric handles at the inner nodes; layer 3, line type 6, group 5.
CBezierCurve Wave()
{
    // AddSegment takes start, end, first control point, second control point. The handles at -20
    // are (-30, 20) and (-10, -20), mirror images about the node. The middle cubic at its halfway
    // parameter has y = 0.75 * -20 = -15, so (0, -15), clicked in several tests, lies on the curve
    // but on no node.
    CBezierCurve curve;
    curve.AddSegment(-60, 0, -20, 0, -50, 20, -30, 20);
    curve.AddSegment(-20, 0, 20, 0, -10, -20, 10, -20);
    curve.AddSegment(20, 0, 60, 0, 30, 20, 50, 20);
    return curve;
}

// The Bezier settings are global and outlive a test, so the fixture saves both before changing
// them and puts them back on destruction. Tests can set AfficheControles freely without affecting
// later ones.
class CurveModification : public DrawingCommandTest
{
public:
    CurveModification()
        : m_shown(GetBezierConfig().AfficheControles), m_symmetric(GetBezierConfig().ControlesSymetriques)
    {
        // Runs after the initializer list, so m_symmetric already holds the previous value.
        GetBezierConfig().ControlesSymetriques = true;
    }
    ~CurveModification() override
    {
        GetBezierConfig().AfficheControles = m_shown;
        GetBezierConfig().ControlesSymetriques = m_symmetric;
    }
    // Clicks at the world points (a NaN x is Escape), then the command.
    int32_t Run(int32_t id, const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return RunViewCurveModificationCommand(id, view.get(), &engine, &drawing, &undo); });
    }
    CBddBezier* AddChain(const CBezierCurve& curve) { return Add(new CBddBezier(curve, 0, CListAsso(), 3, 6, 5)); }

private:
    bool m_shown;
    bool m_symmetric;
};

// NaN compares unequal to everything, itself included, so it cannot clash with a real coordinate,
// but it has to be detected by a NaN test and not with ==.
constexpr float Esc = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST_F(CurveModification, DragsApplyTheEditThePreviewShowed)
{
    // index is the segment and kind the part of it that is grabbed: 1 start node, 2 first control
    // point, 4 end node, 5 second control point, 7 a point on the curve. The inner node at -20
    // ends segment 0 and starts segment 1, and is expected as the start of segment 1. Only the
    // last node, which starts no segment, is reported as kind 4.
    const struct
    {
        const char* what;
        bool controlsShown;
        float px, py, qx, qy;
        int32_t index, kind;
    } cases[] = {
        {"inner node", false, -20, 0, -20, 30, 1, 1},
        {"first node", false, -60, 0, -70, 10, 0, 1},
        {"last node", false, 60, 0, 70, -10, 2, 4},
        {"curve point", false, 0, -15, 0, -25, 1, 7},
        {"control point, mirrored", true, -10, -20, -10, -30, 1, 2},
        {"second control point", true, 10, -20, 15, -35, 1, 5},
    };
    for (const auto& c : cases)
    {
        GetBezierConfig().AfficheControles = c.controlsShown;
        drawing.RemoveAll();
        CBddBezier* chain = AddChain(Wave());
        // The undo states add up over the cases, so each case compares with the count taken just
        // before its own command.
        const int32_t states = undo.GetStateCount();
        EXPECT_EQ(Run(ModifBezierCommandId, {{c.px, c.py}, {c.qx, c.qy}}), 1) << c.what;
        EXPECT_EQ(BezierEditPreview.kind, c.kind) << c.what;
        CBezierCurve expected = Wave();
        // The expected curve comes from applying MovePoint directly to a fresh Wave under the same
        // settings. This checks that the command passes on the right segment, kind and positions,
        // not the geometry of MovePoint itself.
        expected.MovePoint(c.index, c.kind, CJovPoint(c.px, c.py), CJovPoint(c.qx, c.qy));
        EXPECT_EQ(chain->GetCurve(), expected) << c.what;
        // Without this, a MovePoint that did nothing would satisfy the comparison above.
        EXPECT_NE(chain->GetCurve(), Wave()) << c.what;
        EXPECT_EQ(undo.GetStateCount(), states + 1) << c.what;
        EXPECT_TRUE(IsModeFlagClear(178));
    }
}

TEST_F(CurveModification, NothingChangesWithoutAnEditablePickOrADestination)
{
    // In the last two cases the clicks after the Escape or the miss must not be taken up: (-20, 0)
    // to (-20, 30) alone would be a valid drag, yet the command still answers 0.
    const struct
    {
        const char* what;
        bool controlsShown;
        std::vector<WorldPoint> clicks;
    } cases[] = {
        // A control point is no target while the controls are hidden: the click meets no curve.
        {"hidden control point", false, {{-10, -20}, {-10, -40}}},
        {"cancelled drag", false, {{-20, 0}, {Esc, 0}, {-20, 30}}},
        {"beside the curve", true, {{0, 80}, {-20, 0}, {-20, 30}}},
    };
    for (const auto& c : cases)
    {
        GetBezierConfig().AfficheControles = c.controlsShown;
        drawing.RemoveAll();
        CBddBezier* chain = AddChain(Wave());
        EXPECT_EQ(Run(ModifBezierCommandId, c.clicks), 0) << c.what;
        EXPECT_EQ(chain->GetCurve(), Wave()) << c.what;
    }
}

TEST_F(CurveModification, NurbsControlPointMovesOnlyWhileTheControlsAreShown)
{
    for (bool shown : {false, true})
    {
        GetBezierConfig().AfficheControles = shown;
        drawing.RemoveAll();
        // With the knots clamped at both ends, the curve starts exactly at its first control
        // point. The click at (-150, 50) therefore lies on the curve in both passes, and only the
        // visibility of the controls decides whether it moves anything.
        CBddNurbs* nurbs = Add(new CBddNurbs(2, {{-150, 50}, {-100, 100}, {-50, 50}}, {0, 0, 0, 1, 1, 1}, {1, 1, 1}, 0,
                                             CListAsso(), 1, 1, 1));
        EXPECT_EQ(Run(ModifBezierCommandId, {{-150, 50}, {-150, 40}}), shown ? 1 : 0);
        std::vector<CJovPoint> points;
        std::vector<double> weights;
        nurbs->GetControlPoints(points, weights);
        EXPECT_EQ(points[0], shown ? CJovPoint(-150, 40) : CJovPoint(-150, 50));
        EXPECT_EQ(points[1], CJovPoint(-100, 100));
        // The preview must let go of the curve whether or not the drag took place, since the next
        // pass empties the drawing.
        EXPECT_EQ(BezierEditPreview.nurbs, nullptr);
    }
}

TEST_F(CurveModification, InsertNodeOnlyBetweenNodes)
{
    CBddBezier* chain = AddChain(Wave());
    EXPECT_EQ(Run(ModifBezierInsertNodeCommandId, {{-20, 0}}), 0);
    EXPECT_EQ(chain->GetCurve().GetCount(), 3);
    // A click on an existing node is passed over and the command goes on to the next pick, unlike
    // the drag command, which ends on a miss.
    EXPECT_EQ(Run(ModifBezierInsertNodeCommandId, {{-20, 0}, {0, -15}}), 1);
    ASSERT_EQ(chain->GetCurve().GetCount(), 4);
    // Segment 1 is split in two, so its new end is the inserted node. The tolerance allows for a
    // node that lands near the click rather than exactly on it.
    EXPECT_NEAR(chain->GetCurve().GetAt(1).GetEnd().GetX(), 0.0f, 0.5f);
    EXPECT_NEAR(chain->GetCurve().GetAt(1).GetEnd().GetY(), -15.0f, 0.5f);
    // Compared exactly, because the two halves must share the node for the chain to stay joined.
    EXPECT_EQ(chain->GetCurve().GetAt(2).GetStart(), chain->GetCurve().GetAt(1).GetEnd());
    EXPECT_TRUE(IsModeFlagClear(176));
}

TEST_F(CurveModification, DeleteNodeJoinsSegmentsAndErasesAnEmptyChain)
{
    CBddBezier* wave = AddChain(Wave());
    CBezierCurve one;
    one.AddSegment(-50, 80, 50, 80, -20, 100, 20, 100);
    CBddBezier* single = AddChain(one);
    // A curve point removes nothing; the inner node joins its two segments.
    EXPECT_EQ(Run(ModifBezierDeleteNodeCommandId, {{0, -15}, {-20, 0}}), 1);
    // The joined cubic keeps the outer handles, (-50, 20) from the first segment and (10, -20)
    // from the second. The two handles beside the removed node, (-30, 20) and (-10, -20),
    // disappear with it.
    ASSERT_EQ(wave->GetCurve().GetCount(), 2);
    EXPECT_EQ(wave->GetCurve().GetAt(0).GetStart(), CJovPoint(-60, 0));
    EXPECT_EQ(wave->GetCurve().GetAt(0).GetControl1(), CJovPoint(-50, 20));
    EXPECT_EQ(wave->GetCurve().GetAt(0).GetControl2(), CJovPoint(10, -20));
    EXPECT_EQ(wave->GetCurve().GetAt(0).GetEnd(), CJovPoint(20, 0));

    // Removing an end node drops its segment, and this chain has only one. The emptied chain is
    // flagged erased and hidden, but the object can still be read.
    EXPECT_EQ(Run(ModifBezierDeleteNodeCommandId, {{50, 80}}), 1);
    EXPECT_EQ(single->GetCurve().GetCount(), 0);
    EXPECT_EQ(single->IsErased(), 1);
    EXPECT_EQ(single->IsHidden(), 1);
}

// Each band draws the same figure for the same cursor, so the xor erase leaves the view clean.
TEST_F(CurveModification, BandsLeaveNothingOverTheDrawing)
{
    const struct
    {
        const char* what;
        float px, py;
    } cases[] = {{"node", -20, 0}, {"control point", -10, -20}, {"curve point", 0, -15}};
    // Needed for the control point case, which could not be picked with the controls hidden.
    GetBezierConfig().AfficheControles = true;
    for (const auto& c : cases)
    {
        drawing.RemoveAll();
        AddChain(Wave());
        ClickWorld(c.px, c.py);
        // Two moves make the band be drawn at one place and then replaced at another. For the node
        // these are (-5, 10) and (5, 20), and the drop is at the second position.
        Move(engine.WorldToDeviceX(c.px + 15), engine.WorldToDeviceY(c.py + 10));
        Move(engine.WorldToDeviceX(c.px + 25), engine.WorldToDeviceY(c.py + 20));
        EXPECT_EQ(Run(ModifBezierCommandId, {{c.px + 25, c.py + 20}}), 1) << c.what;
        EXPECT_EQ(OverlayPixels(), 0) << c.what;
    }
}
