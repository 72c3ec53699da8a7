// Connect ends and delete duplicates on a whole sheet: from the progress window's threshold they
// run on working copies under the window and hand the changes back. On seeded sheets dense with
// near ends, doubles and overlaps, the drawing so made equals, entity by entity and bit for bit,
// the drawing the same command makes in place without a window, and the drawing hears the
// erasures in the same order (its erase history and the undo of erasures follow them).
#include <Edit/ConnectExtremities.h>
#include <Edit/DeleteDuplicates.h>

#include "DrawingCommandFixture.h"

#include <Compound/EntityWalk.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CBezierCurve.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBaseListener.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Output/LineType.h>
#include <Services/CProgressDlg.h>
#include <Services/ProgressSteps.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// A window that is never cancelled; counts the windows made.
class PatientWindow : public CProgressDlg
{
public:
    static std::unique_ptr<CProgressDlg> Make()
    {
        ++made;
        return std::make_unique<PatientWindow>();
    }
    static inline int made = 0;
};

constexpr LineType kTypes[] = {LineTypes::Cut, LineTypes::Crease, LineTypes::Construction};

CBddSeg* Segment(float x1, float y1, float x2, float y2, uint8_t layer, LineType type, uint8_t group)
{
    float angle = 0.0f, length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    return new CBddSeg((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f, 0, CListAsso(), layer, type, group, 0,
                       0);
}

// A seeded sheet on a lattice of 10-unit nodes, the same for a seed: segments between neighbouring
// nodes and quarter arcs about a node with their ends moved off the nodes by up to jitter, exact
// doubles of segments, arcs and chains, near doubles, collinear halves overlapping, on a few layers,
// line types and groups, some hidden, selected or erased, one locked against erasure.
void SeededSheet(CSuperBase& drawing, uint32_t seed, float jitter)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> node(0, 119);
    std::uniform_real_distribution<float> off(-jitter, jitter);
    std::vector<CBdd*> entities;
    const auto add = [&](CBdd* e) {
        drawing.AddEntity(e);
        entities.push_back(e);
    };
    while (static_cast<int32_t>(entities.size()) < ProgressSteps::kProgressFrom + 2000)
    {
        const float nx = 10.0f * static_cast<float>(node(random));
        const float ny = 10.0f * static_cast<float>(node(random));
        const auto layer = static_cast<uint8_t>(1 + random() % 2);
        const LineType type = kTypes[random() % 8 == 0 ? 2 : random() % 2];
        const auto group = static_cast<uint8_t>(random() % 3 == 0 ? 1 : 0);
        const uint32_t kind = random() % 10;
        if (kind < 2)
            add(new CBddArc(nx + off(random), ny + off(random),
                            90.0f * static_cast<float>(1 + random() % 4) + off(random), 10.0f + off(random), 0,
                            CListAsso(), layer, type, group, 0, 0, (random() % 2 != 0 ? 90.0f : -90.0f) + off(random)));
        else if (kind == 2)
        {
            CBezierCurve curve;
            curve.AddSegment(nx, ny, nx + 10, ny, nx + 3, ny + 4, nx + 7, ny + 4);
            add(new CBddBezier(curve, 0, CListAsso(), layer, type, group));
        }
        else if (kind == 3 && !entities.empty())
        {
            // The last entity again: exactly, or nearly for a segment or an arc.
            CBdd* copy = GestBddCloneEntity(entities.back());
            if (copy->GetType() != des99::kTypeBezier && random() % 2 != 0)
                copy->SetX(copy->GetX() + off(random) / 4.0f);
            add(copy);
        }
        else if (kind == 4 && !entities.empty() && entities.back()->GetType() == des99::kTypeSegment)
        {
            // A collinear piece overlapping the last segment past one of its ends.
            const CBdd* last = entities.back();
            const float c = CosDegF(last->GetAngle()), s = SinDegF(last->GetAngle());
            const float shift = last->GetRadius() * (random() % 2 != 0 ? 1.0f : -1.0f);
            add(new CBddSeg(last->GetX() + shift * c, last->GetY() + shift * s, last->GetAngle(), last->GetRadius(), 0,
                            CListAsso(), last->GetLayer(), last->GetLineType(), last->GetGroup(), 0, 0));
        }
        else
        {
            const bool horizontal = random() % 2 != 0;
            add(Segment(nx + off(random), ny + off(random), nx + (horizontal ? 10.0f : 0.0f) + off(random),
                        ny + (horizontal ? 0.0f : 10.0f) + off(random), layer, type, group));
        }
        CBdd* last = entities.back();
        switch (random() % 30)
        {
        case 0:
            last->SetErased(1, 0);
            break;
        case 1:
            last->SetHidden(1);
            break;
        case 2:
            last->SetSelected(1);
            break;
        case 3:
            last->SetLocks(des99::kLockErase);
            break;
        case 4:
            last->SetLocks(des99::kLockAngle | des99::kLockRadius);
            break;
        default:
            break;
        }
    }
}

uint32_t Bits(float v)
{
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Everything the commands may change or must keep, entity by entity in drawing order.
std::vector<std::vector<uint32_t>> Record(CSuperBase& drawing)
{
    std::vector<std::vector<uint32_t>> entities;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
    {
        const CBdd* e = drawing.GetEntityAt(key);
        std::vector<uint32_t>& out = entities.emplace_back();
        out.insert(out.end(), {static_cast<uint32_t>(e->GetType()), Bits(e->GetX()), Bits(e->GetY()),
                               Bits(e->GetAngle()), Bits(e->GetRadius()), static_cast<uint32_t>(e->IsErased()),
                               static_cast<uint32_t>(e->IsHidden()), static_cast<uint32_t>(e->IsSelected()),
                               static_cast<uint32_t>(e->IsMarked()), static_cast<uint32_t>(e->IsInvisible()),
                               static_cast<uint32_t>(e->GetLocks()), static_cast<uint32_t>(e->GetLayer()),
                               static_cast<uint32_t>(e->GetLineType()), static_cast<uint32_t>(e->GetGroup())});
        if (e->GetType() == des99::kTypeArc)
            out.push_back(Bits(static_cast<const CBddArc*>(e)->GetSweepAngle()));
        if (e->GetType() == des99::kTypeBezier)
        {
            const auto* chain = static_cast<const CBddBezier*>(e);
            for (int32_t i = 0; i < chain->GetCurve().GetCount(); ++i)
            {
                float p[8];
                chain->GetSegmentPoints(i, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7]);
                for (float v : p)
                    out.push_back(Bits(v));
            }
        }
    }
    return entities;
}

// The erasures a drawing hears, in order, as the keys of the entities erased.
class HeardErasures : public CSuperBaseListener
{
public:
    void OnEntityRemoved(CBdd* entity) override { m_heard.push_back(entity); }
    std::vector<int32_t> Keys(CSuperBase& drawing) const
    {
        std::vector<int32_t> keys;
        for (const CBdd* e : m_heard)
            for (int32_t key = 1; key <= drawing.GetCount(); ++key)
                if (drawing.GetEntityAt(key) == e)
                {
                    keys.push_back(key);
                    break;
                }
        return keys;
    }

private:
    std::vector<CBdd*> m_heard;
};

class SheetCommandCopies : public DrawingCommandTest
{
protected:
    ~SheetCommandCopies() override
    {
        CProgressDlg::SetWindowMaker(nullptr);
        CurSel.Clear();
    }
};
} // namespace

TEST_F(SheetCommandCopies, CopiesUnderTheWindowGiveTheDrawingMadeInPlace)
{
    const struct
    {
        const char* command;
        uint32_t seed;
        float jitter;
        float tolerance;
    } cases[] = {
        {"connect", 1, 0.15f, 0.2f},    {"connect", 2, 0.05f, 0.1f},    {"connect", 3, 0.3f, 0.5f},
        {"duplicates", 1, 0.15f, 0.2f}, {"duplicates", 2, 0.05f, 0.0f}, {"duplicates", 3, 0.3f, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.command << ", seed " << c.seed);
        std::vector<std::vector<uint32_t>> drawings[2];
        std::vector<int32_t> erasures[2];
        int32_t results[2] = {};
        for (int run = 0; run < 2; ++run)
        {
            CurSel.Clear();
            CProgressDlg::SetWindowMaker(run == 0 ? nullptr : &PatientWindow::Make);
            PatientWindow::made = 0;
            CSuperBase sheet;
            SeededSheet(sheet, c.seed, c.jitter);
            HeardErasures heard;
            sheet.AddListener(&heard);
            const bool connect = std::strcmp(c.command, "connect") == 0;
            results[run] = connect ? GConnecterExtremites(view.get(), &engine, &sheet, c.tolerance)
                                   : GSupprEntDoubles(view.get(), &engine, &sheet, c.tolerance);
            EXPECT_EQ(PatientWindow::made, run) << "the window shown only with a maker";
            sheet.RemoveListener(&heard);
            drawings[run] = Record(sheet);
            erasures[run] = heard.Keys(sheet);
        }
        EXPECT_EQ(results[0], 1);
        EXPECT_EQ(results[0], results[1]);
        EXPECT_FALSE(erasures[0].empty());
        EXPECT_EQ(erasures[0], erasures[1]) << "the erasures heard in the order the command made them";
        ASSERT_EQ(drawings[0].size(), drawings[1].size());
        for (std::size_t k = 0; k < drawings[0].size(); ++k)
            if (drawings[0][k] != drawings[1][k])
            {
                ADD_FAILURE() << "entity " << k + 1 << " differs: " << ::testing::PrintToString(drawings[0][k])
                              << " in place, " << ::testing::PrintToString(drawings[1][k]) << " on copies";
                break;
            }
    }
}
