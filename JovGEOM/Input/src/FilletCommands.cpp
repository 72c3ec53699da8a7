#include "ConstructionCommandSupport.h"
#include "FilletGeometry.h"

#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Input/FilletCommands.h>
#include <Input/FilletKernels.h>
#include <Input/PickOperations.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Geometry/PointGrid.h>
#include <Database/Associations.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/ProgressSteps.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>

using namespace ConstructionCommands;

namespace
{
constexpr int32_t PickCurvePrompt = 41455;
constexpr int32_t SecondSegmentPrompt = 41468;
constexpr int32_t RadiusPrompt = 41477;
constexpr int32_t ChamferAnglePrompt = 41492;
constexpr int32_t ChamferLengthPrompt = 41493;
constexpr int32_t ChamferFirstPrompt = 41501;
constexpr int32_t TolerancePrompt = 45544;
// Below these sizes the new entity is not worth storing.
constexpr float MinimumArcRadius = 0.001f;
constexpr float MinimumChamferLength = 0.0001f;
// Ends this close already meet: they are joined but get no mark.
constexpr float MeetingDistance = 0.01f;

bool IsSegmentOrArc(const CBdd* entity)
{
    return entity != nullptr && (entity->GetType() == des99::kTypeSegment || entity->GetType() == des99::kTypeArc);
}

void Draw(CWnd* window, CBdd* entity, CEG* engine, int32_t mode) { DrawEntity(window, nullptr, entity, engine, mode); }

// The two entities of a cycle: the first two that one pick found, or the first and a curve picked
// after it. A curve copied out of a sub-drawing is no entity of the drawing and ends the command
// as a pair of the wrong kinds would (the copy is deleted). false ends the command, with the first
// entity redrawn normally.
bool PickTwoCurves(CWnd* window, CEG* engine, CBdd*& first, CBdd*& second)
{
    CSelect criterion(CSelect::PointPick, 10, 2, -1);
    if (SelectListeEntites(window, engine, CSelect::PointPick, &criterion, PickCurvePrompt) == 0 ||
        criterion.GetAt(1) == nullptr)
        return false;
    first = criterion.GetAt(1);
    Draw(window, first, engine, 2);
    if (criterion.GetCount() >= 2 && criterion.GetAt(2) != nullptr)
    {
        second = criterion.GetAt(2);
        Draw(window, second, engine, 2);
        return true;
    }
    CBdd* picked = nullptr;
    const bool found = GestBddPickCurve(window, engine, PickCurvePrompt, &picked) != 0 && picked != nullptr;
    if (found && picked->GetOwner() != nullptr)
    {
        second = picked;
        return true;
    }
    if (found)
        delete picked;
    Draw(window, first, engine, 0);
    return false;
}

// Two segments: the first two of one pick of segments, or picked one by one. false ends the
// command.
bool PickTwoSegments(CWnd* window, CEG* engine, int32_t firstPrompt, bool listFirst, CBdd*& first, CBdd*& second)
{
    first = second = nullptr;
    if (listFirst)
    {
        CSelect criterion(CSelect::PointPick, 5, 2, -1);
        if (GestBddSelectListOfType(window, engine, des99::kTypeSegment, &criterion, firstPrompt) == 0)
            return false;
        for (int32_t i = 1; i <= criterion.GetCount() && i <= 2; ++i)
        {
            (i == 1 ? first : second) = criterion.GetAt(i);
            Draw(window, criterion.GetAt(i), engine, 2);
        }
    }
    if (first == nullptr && PickConstructionEntity(window, engine, KindSegment, firstPrompt, &first, nullptr) == 0)
        return false;
    if (second == nullptr &&
        PickConstructionEntity(window, engine, KindSegment, SecondSegmentPrompt, &second, nullptr) == 0)
        return false;
    return true;
}

// The radius of a fillet or notch: the imposed dimension, else asked with the last one as default.
bool TakeRadius(CWnd* window, CEG* engine, float& radius)
{
    if (engine->GetImposedDimension() != 0.0f)
    {
        radius = engine->GetImposedDimension();
        return true;
    }
    return AskFloatRes(window, RadiusPrompt, radius, radius) != 0;
}

// Every association (kind, target) of first whose target second is associated with too goes to
// the new entity, and the target gets a link of kind 1 back to it.
void PassSharedAssociations(CBdd* first, CBdd* second, CBdd* created)
{
    CListAsso own;
    CListAsso& a = first->GetAssoList();
    CListAsso& b = second->GetAssoList();
    for (int32_t i = 1; i <= a.GetCount(); ++i)
    {
        CBdd* target = a.GetTargetAt(i);
        if (target == nullptr)
            continue;
        bool shared = false;
        for (int32_t k = 1; k <= b.GetCount() && !shared; ++k)
            shared = b.GetTargetAt(k) == target;
        if (!shared)
            continue;
        own.Add(a.GetKindAt(i), target);
        GestBddAddAssociation(created, 1, target);
    }
    if (own.GetCount() > 0)
        created->SetAssoList(own);
}

// What one trimming cycle does once the pair and the value are known: the pair erased from the
// screen, the kernel run, the new entity stored (and drawn) when it is larger than minimum or
// deleted, the pair redrawn, an undo state saved when undo is given, the shared associations
// passed on. true when the kernel made its construction.
template <typename Kernel>
bool RunTrimCycle(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo, int32_t label, CBdd* first,
                  CBdd* second, std::unique_ptr<CBdd> created, float size, float minimum, Kernel kernel)
{
    Draw(window, first, engine, 3);
    Draw(window, second, engine, 3);
    const bool done = kernel(created.get()) != 0;
    CBdd* stored = nullptr;
    if (done && std::fabs(size) > minimum)
    {
        stored = created.release();
        drawing->AddEntity(stored);
        Draw(window, stored, engine, 0);
    }
    Draw(window, first, engine, 0);
    Draw(window, second, engine, 0);
    if (!done)
        return false;
    if (stored != nullptr)
        PassSharedAssociations(first, second, stored);
    // Saved once the associations are in place, so that the state holds the whole construction.
    if (undo != nullptr)
        undo->SaveState(drawing, label);
    return true;
}

std::unique_ptr<CBddArc> NewCircle(float radius)
{
    return std::make_unique<CBddArc>(0.0f, 0.0f, 0.0f, radius, 0, CListAsso(), 0, 0, 0, 0, 0, 360.0f);
}

bool CheckCommand(const char* name, CWnd* window, CEG* engine, CSuperBase* drawing)
{
    return CheckArguments(NullTraceStyle::Named, name, window, engine, drawing);
}

// A square mark at each place where the connection moved an end from (white on the dark
// background, black on the white one).
void MarkMovedEnd(CDC* dc, CEG* engine, float x, float y)
{
    if (dc == nullptr)
        return;
    const int32_t white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
    const int32_t previous = dc->SetROP2(white != 0 ? R2_BLACK : R2_WHITE);
    DrawSquareMark(dc, engine, x, y, 3);
    dc->SetROP2(previous);
}

struct Ends
{
    float x1, y1, x2, y2;
};

// A segment's second end then its first; an arc's start then its end.
Ends EndsOf(const CBdd* e)
{
    if (e->GetType() == des99::kTypeArc)
    {
        const auto* arc = static_cast<const CBddArc*>(e);
        const FilletGeometry::Point start = FilletGeometry::ArcStart(arc);
        const FilletGeometry::Point end = FilletGeometry::ArcEnd(arc);
        return {start.x, start.y, end.x, end.y};
    }
    const auto [first, second] = FilletGeometry::BothEnds(e);
    return {second.x, second.y, first.x, first.y};
}

float Distance(float x1, float y1, float x2, float y2) { return std::hypot(x1 - x2, y1 - y2); }
double Square(float x1, float y1, float x2, float y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return dx * dx + dy * dy;
}
} // namespace

int32_t ConnectNearEnds(CDC* dc, CEG* engine, const std::vector<CBdd*>& entities, float tolerance,
                        CProgressDlg* progress)
{
    if (engine == nullptr)
        return 0;
    const auto draw = [&](CBdd* e, int32_t mode) {
        if (dc != nullptr)
            e->Draw(dc, engine, mode, nullptr);
    };
    // A little over the square of the tolerance, so that the exact test below decides the edge.
    const double reach = static_cast<double>(tolerance) * tolerance * 1.0001 + 1e-12;
    // The ends are read once and again only for the two entities a connection changed, and binned
    // on a grid of cells at least as wide as the reach: the pairs tried for an entity are those
    // the grid holds near its ends, in list order, so that the drawing is joined as the test of
    // every pair in list order joins it, without trying pairs that lie apart.
    const double near = std::sqrt(reach) * 1.000001;
    const size_t n = entities.size();
    std::vector<Ends> ends(n);
    std::vector<char> live(n);
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (size_t k = 0; k < n; ++k)
    {
        live[k] = IsSegmentOrArc(entities[k]) && entities[k]->IsErased() == 0;
        if (!live[k])
            continue;
        ends[k] = EndsOf(entities[k]);
        for (const auto& [x, y] : {std::pair{ends[k].x1, ends[k].y1}, std::pair{ends[k].x2, ends[k].y2}})
            if (std::isfinite(x) && std::isfinite(y))
            {
                x0 = std::min<double>(x0, x);
                y0 = std::min<double>(y0, y);
                x1 = std::max<double>(x1, x);
                y1 = std::max<double>(y1, y);
            }
    }
    // Cells twice the reach wide: the box around an end then meets at most two a side.
    PointGrid grid(x0 - near, y0 - near, x1 + near, y1 + near, 2 * near, 2 * n + 16);
    // Live entities with an end the grid does not hold (not finite, moved out of it), ascending:
    // tried with every entity.
    std::vector<size_t> aside;
    {
        const std::vector<bool> held = grid.InsertAll(2 * n, [&](size_t k) {
            const Ends& e = ends[k / 2];
            const bool second = k % 2 != 0;
            // An entity that is not live is held nowhere: the point is put outside every cell.
            const double far = live[k / 2] ? 0.0 : HUGE_VAL;
            return std::tuple{static_cast<uint32_t>(k / 2), (second ? e.x2 : e.x1) + far, (second ? e.y2 : e.y1)};
        });
        for (size_t k = 0; k < n; ++k)
            if (live[k] && !(held[2 * k] && held[2 * k + 1]))
                aside.push_back(k);
    }
    // Each cell an end of a live entity lies in holds the entity (and may hold it again, or where
    // it lay before: the ends are tested, not the cells): an end that moves to another cell is
    // inserted there, and a connection mostly moves ends by a rounding.
    const auto cellOf = [&](float x, float y) {
        int64_t c, r;
        return grid.CellOf(x, y, c, r) ? r * grid.Columns() + c : int64_t{-1};
    };
    // The cells of each entity's ends as last read (-1 for none).
    std::vector<std::array<int64_t, 2>> cells(n, {-1, -1});
    for (size_t k = 0; k < n; ++k)
        if (live[k])
            cells[k] = {cellOf(ends[k].x1, ends[k].y1), cellOf(ends[k].x2, ends[k].y2)};
    const auto refresh = [&](size_t k) {
        const bool was = live[k] != 0;
        live[k] = IsSegmentOrArc(entities[k]) && entities[k]->IsErased() == 0;
        if (!live[k])
            return;
        ends[k] = EndsOf(entities[k]);
        const Ends& now = ends[k];
        const auto at = std::lower_bound(aside.begin(), aside.end(), k);
        if (at != aside.end() && *at == k)
            return;
        const int64_t c1 = cellOf(now.x1, now.y1);
        const int64_t c2 = cellOf(now.x2, now.y2);
        if (c1 < 0 || c2 < 0)
        {
            aside.insert(at, k);
            return;
        }
        // A connection may turn a segment round: its ends are in the cells of either old end.
        const std::array<int64_t, 2> old = was ? cells[k] : std::array<int64_t, 2>{-1, -1};
        const auto id = static_cast<uint32_t>(k);
        if (c1 != old[0] && c1 != old[1])
            grid.Insert(id, now.x1, now.y1);
        if (c2 != old[0] && c2 != old[1])
            grid.Insert(id, now.x2, now.y2);
        cells[k] = {c1, c2};
    };
    // The live entities from from on that may come within reach of an end of i, ascending.
    std::vector<size_t> tried;
    const auto candidates = [&](size_t i, size_t from) {
        tried.clear();
        const auto take = [&](uint32_t j) {
            if (j >= from && live[j])
                tried.push_back(j);
        };
        const Ends& p = ends[i];
        const bool held = !std::binary_search(aside.begin(), aside.end(), i);
        if (!held || !grid.ForEachNear(p.x1, p.y1, near, take) || !grid.ForEachNear(p.x2, p.y2, near, take))
        {
            tried.clear();
            for (size_t j = from; j < n; ++j)
                tried.push_back(j);
            return;
        }
        for (auto at = std::lower_bound(aside.begin(), aside.end(), from); at != aside.end(); ++at)
            tried.push_back(*at);
        std::sort(tried.begin(), tried.end());
        tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
    };
    int32_t result = 0;
    // The pair (i, j) tested and, when its ends come within tolerance, joined: true then.
    const auto join = [&](size_t i, size_t j) {
        if (!live[j])
            return false;
        const Ends& p = ends[i];
        const Ends& q = ends[j];
        // Squares first: most pairs lie far apart and need no root.
        if (Square(p.x1, p.y1, q.x1, q.y1) > reach && Square(p.x1, p.y1, q.x2, q.y2) > reach &&
            Square(p.x2, p.y2, q.x1, q.y1) > reach && Square(p.x2, p.y2, q.x2, q.y2) > reach)
            return false;
        const float dn = Distance(p.x1, p.y1, q.x1, q.y1);
        const float dp = Distance(p.x1, p.y1, q.x2, q.y2);
        const float dr = Distance(p.x2, p.y2, q.x1, q.y1);
        const float ds = Distance(p.x2, p.y2, q.x2, q.y2);
        if (dn > tolerance && dp > tolerance && dr > tolerance && ds > tolerance)
            return false;
        CBdd* a = entities[i];
        CBdd* b = entities[j];
        draw(a, 3);
        draw(b, 3);
        if (CalcConnexion(engine, a, b, 0, 0, 0) != 0)
        {
            const auto moved = [&](float d) { return d > MeetingDistance && d <= tolerance; };
            if (moved(dn) || moved(dp))
                MarkMovedEnd(dc, engine, p.x1, p.y1);
            if (moved(dr) || moved(ds))
                MarkMovedEnd(dc, engine, p.x2, p.y2);
            result = 1;
        }
        if (b->IsErased() == 0)
            draw(b, 0);
        if (a->IsErased() == 0)
            draw(a, 0);
        refresh(i);
        refresh(j);
        return true;
    };
    const ProgressSteps steps(progress, n);
    for (size_t i = 0; i < n; ++i)
    {
        if (steps.Cancelled(i))
            return 0;
        size_t from = i + 1;
        // Tried again past each pair that passed the test: a connection moves the ends of i.
        for (bool again = live[i]; again && live[i];)
        {
            again = false;
            // The next entity of the list first: it is the first candidate when it passes, and the
            // pieces of a flattened curve meet the next one.
            if (from < n && join(i, from))
            {
                ++from;
                again = true;
                continue;
            }
            candidates(i, from + 1);
            for (const size_t j : tried)
                if (join(i, j))
                {
                    from = j + 1;
                    again = true;
                    break;
                }
        }
    }
    return result;
}

int32_t ConstrArrondis(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo)
{
    if (!CheckCommand("ConstrArrondis", window, engine, drawing))
        return 0;
    int32_t result = 0;
    float radius = 0.0f;
    for (;;)
    {
        CBdd* first = nullptr;
        CBdd* second = nullptr;
        if (!PickTwoCurves(window, engine, first, second))
            break;
        Draw(window, first, engine, 0);
        Draw(window, second, engine, 0);
        const int32_t t1 = first->GetType();
        const int32_t t2 = second->GetType();
        CBdd* segment = t1 == des99::kTypeSegment ? first : second;
        CBdd* arc = segment == first ? second : first;
        const bool lineArc = (t1 == des99::kTypeSegment && t2 == des99::kTypeArc) ||
                             (t1 == des99::kTypeArc && t2 == des99::kTypeSegment);
        const bool lineLine = t1 == des99::kTypeSegment && t2 == des99::kTypeSegment;
        const bool arcArc = t1 == des99::kTypeArc && t2 == des99::kTypeArc;
        if (!lineArc && !lineLine && !arcArc)
            break;
        if (!TakeRadius(window, engine, radius))
            break;
        const float r = radius;
        const int32_t layer = first->GetLayer();
        const int32_t group = first->GetGroup();
        const int32_t lineType = first->GetLineType();
        // A negative radius has no fillet: the kernels would place none, or one turned inside out.
        const auto kernel = [&](CBdd* created) -> int32_t {
            if (r < 0.0f)
                return 0;
            auto* fillet = static_cast<CBddArc*>(created);
            if (lineArc)
                return CalcArrondiDrtCrl(engine, segment, arc, r, fillet, layer, group, lineType);
            if (lineLine)
                return CalcArrondiDrtDrt(engine, first, second, r, fillet, layer, group, lineType);
            return CalcArrondiCrlCrl(engine, first, second, r, fillet, layer, group, lineType);
        };
        if (RunTrimCycle(window, engine, drawing, undo, FilletCommandId, first, second, NewCircle(r), r,
                         MinimumArcRadius, kernel))
            result = 1;
    }
    return result;
}

int32_t ConstrEchancrure(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo)
{
    if (!CheckCommand("ConstrEchancrure", window, engine, drawing))
        return 0;
    int32_t result = 0;
    float radius = 0.0f;
    for (;;)
    {
        CBdd* first = nullptr;
        CBdd* second = nullptr;
        if (!PickTwoSegments(window, engine, FirstSegmentPrompt, true, first, second))
            break;
        if (!TakeRadius(window, engine, radius))
            break;
        const float r = radius;
        const auto kernel = [&](CBdd* created) {
            return CalcEchancrure(engine, first, second, r, static_cast<CBddArc*>(created), 0, 0, 0);
        };
        if (RunTrimCycle(window, engine, drawing, undo, NotchCommandId, first, second, NewCircle(r), r,
                         MinimumArcRadius, kernel))
            result = 1;
    }
    return result;
}

int32_t ConstrChanfrein(CWnd* window, CEG* engine, CSuperBase* drawing, int32_t layer, int32_t lineType, int32_t group)
{
    if (!CheckCommand("ConstrChanfrein", window, engine, drawing))
        return 0;
    int32_t result = 0;
    for (;;)
    {
        CBdd* first = nullptr;
        CBdd* second = nullptr;
        if (!PickTwoSegments(window, engine, ChamferFirstPrompt, false, first, second))
            break;
        float length = engine->GetImposedDimension();
        float angle = engine->GetImposedDirection();
        if (length == 0.0f && AskFloat(window, LanguageLibrary::GetText(ChamferLengthPrompt), length) == 0)
            break;
        if (angle == 0.0f && AskFloat(window, LanguageLibrary::GetText(ChamferAnglePrompt), angle) == 0)
            break;
        const auto kernel = [&](CBdd* created) {
            return CalcChanfrein(engine, first, second, length, angle, static_cast<CBddSeg*>(created), layer, group,
                                 lineType);
        };
        auto chamfer = std::make_unique<CBddSeg>(0.0f, 0.0f, 0.0f, length, 0, CListAsso(), 0, 0, 0, 0, 0);
        if (RunTrimCycle(window, engine, drawing, nullptr, ChamferCommandId, first, second, std::move(chamfer), length,
                         MinimumChamferLength, kernel))
            result = 1;
    }
    return result;
}

int32_t ConstrConnexion(CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo)
{
    if (!CheckCommand("ConstrConnexion", window, engine, drawing))
        return 0;
    int32_t result = 0;
    CurSel.Compact();
    if (CurSel.GetCount() > 0)
    {
        float tolerance = 0.1f;
        if (AskFloatRes(window, TolerancePrompt, tolerance, 0.1f) == 0)
            return 0;
        std::vector<CBdd*> selected;
        for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
            selected.push_back(CurSel.GetAt(i));
        CDC* dc = GetViewDrawingDC(window);
        result = ConnectNearEnds(dc, engine, selected, tolerance);
        if (dc != nullptr)
            window->ReleaseDC(dc);
        CurSel.Clear();
        if (auto* view = dynamic_cast<CInputView*>(window))
            view->Redraw();
        if (undo != nullptr)
            undo->SaveState(drawing, ConnectionCommandId);
        return result;
    }
    for (;;)
    {
        CBdd* first = nullptr;
        CBdd* second = nullptr;
        if (!PickTwoCurves(window, engine, first, second))
            break;
        Draw(window, first, engine, 0);
        if (first == second)
            break;
        Draw(window, second, engine, 0);
        Draw(window, first, engine, 3);
        Draw(window, second, engine, 3);
        const bool done = CalcConnexion(engine, first, second, 0, 0, 0) != 0;
        for (CBdd* e : {first, second})
            if (!done || e->IsErased() == 0)
                Draw(window, e, engine, 0);
        if (!done)
            continue;
        result = 1;
        if (undo != nullptr)
            undo->SaveState(drawing, ConnectionCommandId);
    }
    return result;
}

int32_t RunViewFilletCommand(int32_t commandId, CWnd* window, CEG* engine, CSuperBase* drawing, CUndoRedo* undo)
{
    switch (commandId)
    {
    case FilletCommandId:
        return ConstrArrondis(window, engine, drawing, undo);
    case NotchCommandId:
        return ConstrEchancrure(window, engine, drawing, undo);
    case ConnectionCommandId:
        return ConstrConnexion(window, engine, drawing, undo);
    case ChamferCommandId:
    {
        const int32_t result = ConstrChanfrein(window, engine, drawing, 0, 0, 0);
        if (result != 0 && undo != nullptr)
            undo->SaveState(drawing, commandId);
        return result;
    }
    default:
        return 0;
    }
}
