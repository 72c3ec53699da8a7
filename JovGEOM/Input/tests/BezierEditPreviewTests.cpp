// The edit preview of Bezier chains: the copy it fills holds every segment an edit touches, and
// the drawn chain is the entity's chain after the same edit.
#include <Input/BezierEditPreview.h>
#include <Database/CBezierConfig.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two Bezier switches as a test sets them, put back afterwards.
class BezierSwitches
{
public:
    BezierSwitches(bool controlsShown, bool symmetric)
        : m_shown(GetBezierConfig().AfficheControles), m_symmetric(GetBezierConfig().ControlesSymetriques)
    {
        GetBezierConfig().AfficheControles = controlsShown;
        GetBezierConfig().ControlesSymetriques = symmetric;
    }
    ~BezierSwitches()
    {
        GetBezierConfig().AfficheControles = m_shown;
        GetBezierConfig().ControlesSymetriques = m_symmetric;
    }
    BezierSwitches(const BezierSwitches&) = delete;
    BezierSwitches& operator=(const BezierSwitches&) = delete;

private:
    bool m_shown;
    bool m_symmetric;
};

CBezierCurve ThreeSegments()
{
    CBezierCurve chain;
    chain.AddSegment(0.0f, 0.0f, 30.0f, 10.0f, 5.0f, 20.0f, 25.0f, -10.0f);
    chain.AddSegment(30.0f, 10.0f, 50.0f, 40.0f, 35.0f, 30.0f, 60.0f, 25.0f);
    chain.AddSegment(50.0f, 40.0f, 20.0f, 55.0f, 40.0f, 45.0f, 30.0f, 50.0f);
    return chain;
}

// Where the drag of each kind starts on segment i: on the point the kind names (on the curve for
// 7, beside its chord).
CJovPoint DragStart(const CBezier& segment, int32_t kind)
{
    switch (kind)
    {
    case 1:
        return segment.GetStart();
    case 2:
    case 3:
        return segment.GetControl1();
    case 4:
        return segment.GetEnd();
    case 5:
    case 6:
        return segment.GetControl2();
    default:
    {
        const CJovPoint s = segment.GetStart();
        const CJovPoint e = segment.GetEnd();
        return {(s.GetX() + e.GetX()) / 2.0f + 2.0f, (s.GetY() + e.GetY()) / 2.0f + 3.0f};
    }
    }
}
} // namespace

TEST(BezierEditPreview, DrawnChainIsTheEntityChainAfterTheSameEdit)
{
    const CBezierCurve original = ThreeSegments();
    for (bool symmetric : {false, true})
    {
        BezierSwitches switches(true, symmetric);
        for (int32_t kind = 1; kind <= 7; ++kind)
            for (int32_t i = 0; i < original.GetCount(); ++i)
            {
                // The last node is only ever picked as the end of the last segment.
                if (kind == 4 && i != original.GetCount() - 1)
                    continue;
                const std::string where =
                    "kind " + std::to_string(kind) + " segment " + std::to_string(i) + (symmetric ? " symmetric" : "");
                const CJovPoint from = DragStart(original.GetAt(i), kind);
                const CJovPoint to(from.GetX() + 7.0f, from.GetY() - 4.0f);
                BeginBezierPreview(original, i, kind);
                const CBezierCurve drawn = EditedPreviewChain(from.GetX(), from.GetY(), to.GetX(), to.GetY());
                CBezierCurve entity = original;
                ASSERT_TRUE(entity.MovePoint(i, kind, from, to)) << where;
                // The preview starts at the segment before the edited one when it holds it.
                const int32_t first = i - BezierEditPreview.index;
                ASSERT_GT(drawn.GetCount(), 0) << where;
                for (int32_t k = 0; k < original.GetCount(); ++k)
                {
                    const bool inPreview = k >= first && k < first + drawn.GetCount();
                    if (inPreview)
                        EXPECT_EQ(drawn.GetAt(k - first), entity.GetAt(k)) << where << " at " << k;
                    else
                        EXPECT_EQ(entity.GetAt(k), original.GetAt(k)) << where << " touches " << k;
                }
            }
    }
}

TEST(BezierEditPreview, MirroredHandleThroughTheNode)
{
    BezierSwitches switches(true, true);
    CBezierCurve chain;
    chain.AddSegment(-30.0f, 0.0f, 0.0f, 0.0f, -20.0f, 5.0f, -4.0f, -3.0f);
    chain.AddSegment(0.0f, 0.0f, 30.0f, 0.0f, 4.0f, 3.0f, 20.0f, 5.0f);
    BeginBezierPreview(chain, 1, BezierPickControl1);
    const CBezierCurve drawn = EditedPreviewChain(4.0f, 3.0f, 10.0f, 0.0f);
    ASSERT_EQ(drawn.GetCount(), 2);
    EXPECT_EQ(drawn.GetAt(1).GetControl1(), CJovPoint(10.0f, 0.0f));
    EXPECT_EQ(drawn.GetAt(0).GetControl2(), CJovPoint(-10.0f, 0.0f));
    // The preview's own chain stays as filled: the same drag draws the same figure again.
    EXPECT_EQ(BezierEditPreview.chain.GetAt(0).GetControl2(), CJovPoint(-4.0f, -3.0f));
}

TEST(BezierEditPreview, NoEditOutsideTheKindsOrTheChain)
{
    const CBezierCurve chain = ThreeSegments();
    const struct
    {
        int32_t index, kind;
    } cases[] = {{0, 0}, {1, 8}, {-1, 1}, {3, 4}};
    for (const auto& c : cases)
    {
        BeginBezierPreview(chain, c.index, c.kind);
        EXPECT_EQ(BezierEditPreview.chain.GetCount(), 0) << c.kind << " " << c.index;
        EXPECT_EQ(BezierEditPreview.kind, c.kind);
        EXPECT_EQ(EditedPreviewChain(0.0f, 0.0f, 5.0f, 5.0f).GetCount(), 0);
        EXPECT_EQ(BezierBandForKind(c.kind == 8 ? 8 : 0), &RubberBandNone);
    }
}
