// The point pick and the snapping evaluation through the drawing's index of places, against the
// walks over the whole list they replaced: the pick tried every entity in list order, finite ones
// first (kept here as the oracle), and the evaluator walked every entity, which it still does on
// a reference list (never indexed). On seeded drawings dense with segments, arcs, points,
// infinite lines, hidden and erased entities, and after edits that move entities, replace and
// add them, both answer the same, entity for entity.
#include "InputLoopFixture.h"

#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListAsso.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Geometry/MathFunctions.h>
#include <Des99Format/Des99Format.h>
#include <Input/CSingularPointEvaluator.h>
#include <Input/PickOperations.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace oracle
{
// The pick as the drawing ran it before the index: every entity in list order, the finite ones
// first, each testing itself against the criterion.
void PointPick(CSuperBase& base, CEG& engine, CSelect& criterion, int32_t x, int32_t y)
{
    int32_t* pick = criterion.GetPickBuffer();
    pick[0] = x;
    pick[1] = y;
    criterion.SetEG(&engine);
    for (const bool finite : {true, false})
        for (int32_t key = 1; key <= base.GetCount(); ++key)
        {
            CBdd* entity = base.GetEntityAt(key);
            if (!entity || entity->IsHidden() || entity->IsInvisible() || (entity->IsFinite() != 0) != finite)
                continue;
            entity->Draw(nullptr, &engine, CSelect::PointPick, &criterion);
        }
}
} // namespace oracle

// A 400 x 300 view, one pixel to a unit, an aperture of 4 pixels.
class SnapPickIndex : public ::testing::Test, public InputLoopFixture
{
protected:
    SnapPickIndex() : InputLoopFixture(400, 300, 0.0f, 0.0f)
    {
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetAssist(1);
    }
    // A seeded drawing of n entities over the view and a little beyond it.
    void Draw(uint32_t seed, int32_t n)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(-20.0f, 420.0f);
        std::uniform_real_distribution<float> y(-20.0f, 320.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int32_t i = 0; i < n; ++i)
        {
            CBdd* entity = nullptr;
            const float kind = unit(random);
            if (kind < 0.55f)
            {
                // Short strokes mostly, some across the whole sheet.
                const float half = unit(random) < 0.9f ? 0.5f + 15.0f * unit(random) : 100.0f + 200.0f * unit(random);
                entity =
                    new CBddSeg(x(random), y(random), angle(random), half, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
            }
            else if (kind < 0.85f)
            {
                const float sweep = unit(random) < 0.5f ? 360.0f : 10.0f + 300.0f * unit(random);
                entity = new CBddArc(x(random), y(random), angle(random), 1.0f + 40.0f * unit(random), 0, CListAsso(),
                                     1, LineTypes::Cut, 0, 0, 0, sweep);
            }
            else if (kind < 0.97f)
                entity = new CBddPoint(x(random), y(random), 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0);
            else
                entity = new CBddSeg(x(random), y(random), angle(random), FLT_MAX, 0, CListAsso(), 1,
                                     LineTypes::Construction, 0, 0, 0);
            base.AddEntity(entity);
            const float state = unit(random);
            if (state < 0.03f)
                entity->SetHidden(1);
            else if (state < 0.06f)
                entity->SetErased(1, 0);
        }
    }

    // The picked entities in the criterion's order.
    static std::vector<CBdd*> Picked(const CSelect& criterion)
    {
        std::vector<CBdd*> picked;
        for (int32_t i = 1; i <= criterion.GetCount(); ++i)
            picked.push_back(const_cast<CSelect&>(criterion).GetAt(i));
        return picked;
    }

    struct Snap
    {
        bool found = false;
        float x = 0.0f;
        float y = 0.0f;
        int32_t kind = 0;
        bool operator==(const Snap& o) const { return found == o.found && x == o.x && y == o.y && kind == o.kind; }
    };
    Snap Evaluate(CSuperBase& on, int32_t dx, int32_t dy, const CJovPoint* reference)
    {
        GestBddAttachBase(&on);
        Snap snap;
        CJovPoint point;
        snap.found = EvaluateSnap(dx, dy, reference, point, snap.kind);
        snap.x = point.GetX();
        snap.y = point.GetY();
        GestBddAttachBase(&base);
        return snap;
    }

    // The pick and the snap at (dx, dy) against the oracles; the trace names the case.
    void ExpectSameAt(int32_t dx, int32_t dy, const CJovPoint* reference, const std::string& what)
    {
        SCOPED_TRACE(what + " at (" + std::to_string(dx) + ", " + std::to_string(dy) + ")");
        CSelect indexed(CSelect::PointPick, 8, 64, -1);
        PointPassAt(indexed, view.get(), &engine, base, dx, dy);
        CSelect linear(CSelect::PointPick, 8, 64, -1);
        oracle::PointPick(base, engine, linear, dx, dy);
        EXPECT_EQ(Picked(indexed), Picked(linear));
        hits += indexed.GetCount() > 0 ? 1 : 0;

        const Snap expected = Evaluate(walked, dx, dy, reference);
        const Snap got = Evaluate(base, dx, dy, reference);
        EXPECT_TRUE(got == expected) << "got (" << got.x << ", " << got.y << ") kind " << got.kind << ", expected ("
                                     << expected.x << ", " << expected.y << ") kind " << expected.kind;
        snaps += got.found ? 1 : 0;
    }

    // Points about the view, a third of them on an end or centre of a random entity, with a
    // reference now and then on the line of another entity's end.
    void ExpectSameOver(uint32_t seed, int32_t count, const std::string& what)
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32_t> dx(0, 399);
        std::uniform_int_distribution<int32_t> dy(0, 299);
        std::uniform_int_distribution<int32_t> key(1, base.GetCount());
        std::uniform_int_distribution<int32_t> choice(0, 5);
        for (int32_t i = 0; i < count; ++i)
        {
            int32_t x = dx(random);
            int32_t y = dy(random);
            CJovPoint reference(-500.0f, -500.0f);
            const int32_t c = choice(random);
            if (c <= 1)
            {
                const CBdd* near = base.GetEntityAt(key(random));
                x = engine.WorldToDeviceX(near->GetX() + static_cast<float>(c));
                y = engine.WorldToDeviceY(near->GetY());
            }
            if (c >= 4)
            {
                const CBdd* other = base.GetEntityAt(key(random));
                reference = CJovPoint(c == 4 ? engine.DeviceToWorldX(static_cast<float>(x)) + 1.0f : other->GetX(),
                                      c == 4 ? other->GetY() : engine.DeviceToWorldY(static_cast<float>(y)) - 1.0f);
            }
            ExpectSameAt(x, y, c >= 3 ? &reference : nullptr, what);
        }
    }

    // The same entities in a reference list, which the evaluator walks whole; taken again after
    // an edit that changes the list. A reference list's nodes outdate no index.
    void ListAgain()
    {
        walked.RemoveAll();
        walked.AppendAll(&base);
    }

    CSuperBase base;
    CListe walked;
    SelectionSettingsGuard guard{&base};
    int32_t hits = 0;
    int32_t snaps = 0;
};
} // namespace

TEST_F(SnapPickIndex, AnswersAsTheWalkOverEveryEntityOnSeededDrawings)
{
    for (const uint32_t seed : {1u, 2u, 3u})
    {
        base.RemoveAll();
        Draw(seed, 3000);
        ListAgain();
        hits = snaps = 0;
        ExpectSameOver(seed * 31u, 400, "seed " + std::to_string(seed));
        // Enough of the moves meet something for the comparison to be worth it.
        EXPECT_GT(hits, 100);
        EXPECT_GT(snaps, 100);
    }
    // The drawing is indexed: a point finds a few of its segments and arcs, not all of them
    // (the points and infinite lines are offered everywhere).
    std::vector<CBdd*> near;
    const CSuperBase::Area area{200.0f, 150.0f, 204.0f, 154.0f};
    ASSERT_TRUE(base.EntitiesNear(&area, 1, near));
    const auto placed = [](const CBdd* e) {
        return (e->GetType() == des99::kTypeSegment || e->GetType() == des99::kTypeArc) && e->GetRadius() != FLT_MAX;
    };
    int32_t placedNear = 0;
    for (const CBdd* e : near)
        placedNear += placed(e) ? 1 : 0;
    int32_t placedAll = 0;
    for (int32_t key = 1; key <= base.GetCount(); ++key)
        placedAll += placed(base.GetEntityAt(key)) ? 1 : 0;
    EXPECT_GT(placedNear, 0);
    EXPECT_LT(placedNear * 10, placedAll);
}

// Each edit moves, replaces or adds entities where the index had others: the next pick and snap
// see the drawing as it is now.
TEST_F(SnapPickIndex, FollowsTheDrawingAfterEachEdit)
{
    Draw(5, 2000);
    ListAgain();
    ExpectSameOver(50, 50, "before the edits");
    const struct
    {
        const char* what;
        std::function<CBdd*(CSuperBase&)> edit; // the entity to look at afterwards
    } edits[] = {
        {"a segment moved by its ends",
         [](CSuperBase& db) {
             auto* segment = dynamic_cast<CBddSeg*>(db.GetEntityAt(1));
             segment->SetFromEnds(300.0f, 40.0f, 330.0f, 70.0f);
             return segment;
         }},
        {"an arc moved and grown",
         [](CSuperBase& db) {
             for (int32_t key = 1; key <= db.GetCount(); ++key)
                 if (db.GetEntityAt(key)->GetType() == des99::kTypeArc)
                 {
                     CBdd* arc = db.GetEntityAt(key);
                     arc->SetX(60.0f);
                     arc->SetY(250.0f);
                     arc->SetRadius(25.0f);
                     static_cast<CBddArc*>(arc)->SetSweepAngle(360.0f);
                     return arc;
                 }
             return db.GetEntityAt(1);
         }},
        {"an entity replaced by a segment elsewhere",
         [](CSuperBase& db) {
             auto* segment = new CBddSeg(100.0f, 100.0f, 30.0f, 12.0f, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
             db.ReplaceEntity(db.GetEntityAt(7), segment);
             return static_cast<CBdd*>(segment);
         }},
        {"an arc added",
         [](CSuperBase& db) {
             auto* arc = new CBddArc(222.0f, 111.0f, 0, 9.0f, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360.0f);
             db.AddEntity(arc);
             return static_cast<CBdd*>(arc);
         }},
        {"a segment made infinite",
         [](CSuperBase& db) {
             CBdd* segment = db.GetEntityAt(1);
             segment->SetRadius(FLT_MAX);
             return segment;
         }},
    };
    for (const auto& e : edits)
    {
        // The index is built before the edit, so that the edit has one to outdate.
        ExpectSameAt(200, 150, nullptr, std::string("before: ") + e.what);
        const CBdd* edited = e.edit(base);
        ListAgain();
        // On the entity where it is now: its middle or centre, its ends or four points of its
        // circle, and about them.
        std::vector<CJovPoint> on{CJovPoint(edited->GetX(), edited->GetY())};
        const float r = edited->GetRadius() == FLT_MAX ? 50.0f : edited->GetRadius();
        if (edited->GetType() == des99::kTypeArc)
            for (const auto& [u, v] : {std::pair{r, 0.0f}, {-r, 0.0f}, {0.0f, r}, {0.0f, -r}})
                on.emplace_back(edited->GetX() + u, edited->GetY() + v);
        else
        {
            float x1, y1, x2, y2;
            SegmentEndsFromMiddle(edited->GetX(), edited->GetY(), edited->GetAngle(), r, &x1, &y1, &x2, &y2);
            on.emplace_back(x1, y1);
            on.emplace_back(x2, y2);
        }
        for (const CJovPoint& p : on)
        {
            const int32_t x = engine.WorldToDeviceX(p.GetX());
            const int32_t y = engine.WorldToDeviceY(p.GetY());
            for (const int32_t d : {-3, 0, 2})
                ExpectSameAt(x + d, y - d, nullptr, e.what);
            const CJovPoint reference(p.GetX() + 1.0f, 20.0f);
            ExpectSameAt(x, y + 1, &reference, std::string(e.what) + ", reference in force");
        }
        ExpectSameOver(77, 20, e.what);
    }
}
