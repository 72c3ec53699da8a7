// The centre point of a selection: the mean of the reference points, from the current selection
// or from framed windows.
#include "InputLoopFixture.h"

#include <Edit/CentrePoint.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A view one pixel to a unit over an attached base holding a segment of middle (100, 200), a
// circle round (300, 100) and a segment of middle (60, 50); the engine's current attributes are
// not those of the point.
class CentrePoint : public ::testing::Test, public InputLoopFixture
{
protected:
    CentrePoint()
    {
        // CurSel and the attached base are shared state that outlives a test, so the fixture
        // starts from an empty selection; an entity left selected would enter the mean.
        CurSel.Clear();
        GestBddAttachBase(&base);
        // Layer 4, group 2 and Crease differ from the layer 1, group 0 and Cut that MadePoints
        // expects, so a point made with the current attributes fails there.
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetCurrentLineType(LineTypes::Crease);
        // The order of these three calls fixes the keys: segment 1, circle 2, other 3. The first
        // point a command makes therefore has key 4, the default of MadePoints.
        segment = Add(new CBddSeg(100, 200, 30, 50, 0, CListAsso(), 3, LineTypes::Crease, 5, 0, 0));
        circle = Add(new CBddArc(300, 100, 0, 20, 0, CListAsso(), 3, LineTypes::Crease, 5, 0, 0, 360));
        other = Add(new CBddSeg(60, 50, 0, 10, 0, CListAsso(), 3, LineTypes::Crease, 5, 0, 0));
    }
    // This body runs before the member base is destroyed, so the selection and the attachment are
    // dropped while what they refer to still exists.
    ~CentrePoint() override
    {
        CurSel.Clear();
        GestBddDetachBase();
        DocBase = nullptr;
        bBaseAttache = 0;
    }
    CBdd* Add(CBdd* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    // Takes drawing coordinates, as Click wants device ones. The click is only posted; the command
    // reads it once it runs its input loop.
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    // The points made from key first on, in order, each checked for the fixed attributes.
    std::vector<std::pair<float, float>> MadePoints(int32_t first = 4)
    {
        std::vector<std::pair<float, float>> points;
        // Keys count from 1, so the last one equals GetCount(); with nothing made the loop does
        // not run and the list is empty.
        for (int32_t key = first; key <= base.GetCount(); ++key)
        {
            CBdd* e = base.GetEntityAt(key);
            EXPECT_EQ(e->GetType(), 2);
            EXPECT_EQ(e->GetLayer(), 1);
            EXPECT_EQ(e->GetLineType(), LineTypes::Cut);
            EXPECT_EQ(e->GetGroup(), 0);
            EXPECT_EQ(e->GetAngle(), 0.0f);
            EXPECT_EQ(e->GetRadius(), 0.0f);
            EXPECT_EQ(e->IsHidden(), 0);
            points.emplace_back(e->GetX(), e->GetY());
        }
        return points;
    }

    CSuperBase base;
    CBdd* segment = nullptr;
    CBdd* circle = nullptr;
    CBdd* other = nullptr;
};

using PointList = std::vector<std::pair<float, float>>;
} // namespace

TEST_F(CentrePoint, TheSelectionGivesOnePointAtTheMeanOfItsReferencePoints)
{
    // Each reference point weighs the same: segment and circle give ((100 + 300) / 2, (200 + 100)
    // / 2) = (200, 150), and all three give x = (100 + 300 + 60) / 3 and y = (200 + 100 + 50) / 3.
    const struct
    {
        const char* name;
        std::vector<int> selected; // 0 segment, 1 circle, 2 other
        PointList points;
    } cases[] = {
        {"a segment: its middle", {0}, {{100, 200}}},
        {"a circle: its centre", {1}, {{300, 100}}},
        {"a segment and a circle, whatever their sizes", {0, 1}, {{200, 150}}},
        {"three entities", {0, 1, 2}, {{460.0f / 3.0f, 350.0f / 3.0f}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBdd* entities[] = {segment, circle, other};
        for (const int i : c.selected)
            CurSel.Toggle(entities[i], 1);
        // Points of the earlier cases stay in the base, so only keys above this count belong to
        // the present case.
        const int32_t before = base.GetCount();
        EXPECT_EQ(GBarycentre(view.get(), &engine, &base), 1);
        const PointList made = MadePoints(before + 1);
        // Stops the test here on a wrong count, since made[0] is read next.
        ASSERT_EQ(made.size(), c.points.size());
        EXPECT_FLOAT_EQ(made[0].first, c.points[0].first);
        EXPECT_FLOAT_EQ(made[0].second, c.points[0].second);
        // The command must empty the selection itself: the next case toggles its entities on and
        // would otherwise start with these.
        EXPECT_EQ(CurSel.GetCount(), 0);
        for (CBdd* e : entities)
            EXPECT_EQ(e->IsMarked(), 0);
    }
}

TEST_F(CentrePoint, EachWindowGivesItsOwnPointUntilOneIsCancelled)
{
    // The window spans x 50 to 330 and y 70 to 260; the lower segment, at y 50, stays out.
    ClickWorld(50, 260); // the upper segment and the circle
    ClickWorld(330, 70);
    ClickWorld(40, 40); // the lower segment alone
    ClickWorld(80, 60);
    ClickWorld(350, 280); // nothing: the command ends
    ClickWorld(390, 290);
    ClickWorld(40, 40); // never read
    ClickWorld(80, 60);
    EXPECT_EQ(GBarycentre(view.get(), &engine, &base), 1);
    // The last two clicks are still queued. Left there, they would be read by the next command
    // before the Escape and frame the lower segment again.
    QCoreApplication::removePostedEvents(&target);
    EXPECT_EQ(MadePoints(), (PointList{{200, 150}, {60, 50}}));

    Key(Qt::Key_Escape);
    EXPECT_EQ(GBarycentre(view.get(), &engine, &base), 0);
    // Three entities and the two points above: a command cancelled at its first window returns 0
    // and adds nothing.
    EXPECT_EQ(base.GetCount(), 5);
}

TEST_F(CentrePoint, MissingArgumentsAreTracedAndAnEmptyListHasNoMean)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GBarycentre(nullptr, &engine, &base), 0);
    EXPECT_EQ(GBarycentre(view.get(), nullptr, &base), 0);
    EXPECT_EQ(GBarycentre(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans GBarycentre pCWnd est nul", "2: Dans  GBarycentre pEG est nul ",
                                        "3: Dans  GBarycentre pSB est nul "}));
    CListe list;
    float x = 7.0f;
    float y = 8.0f;
    EXPECT_EQ(ComputeBarycentre(&list, &x, &y), 0);
    EXPECT_EQ(ComputeBarycentre(nullptr, &x, &y), 0);
    list.AddReference(circle);
    EXPECT_EQ(ComputeBarycentre(&list, nullptr, &y), 0);
    // The refused calls have left x at its starting 7: no mean is written unless the call returns
    // 1.
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(ComputeBarycentre(&list, &x, &y), 1);
    EXPECT_EQ(x, 300.0f);
    EXPECT_EQ(y, 100.0f);
    // Neither the refused commands nor ComputeBarycentre, which only calculates, add a point to
    // the base.
    EXPECT_EQ(base.GetCount(), 3);
}
