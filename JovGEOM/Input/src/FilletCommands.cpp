#include "ConnectionKernels.h"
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
#include <Database/EntityPlaces.h>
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
#include <Services/WorkArray.h>
#include <Services/WorkerThreads.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <thread>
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

// Within distance coordinate by coordinate: two ends within a Euclidean distance are.
bool Within(float x1, float y1, float x2, float y2, double distance)
{
    return std::fabs(static_cast<double>(x1) - x2) <= distance && std::fabs(static_cast<double>(y1) - y2) <= distance;
}

// Each end of now within distance of an end of was (a connection may turn a segment round).
bool EndsStayed(const Ends& now, const Ends& was, double distance)
{
    const auto stayed = [&](float x, float y) {
        return Within(x, y, was.x1, was.y1, distance) || Within(x, y, was.x2, was.y2, distance);
    };
    return stayed(now.x1, now.y1) && stayed(now.x2, now.y2);
}

// The side of about cells square cells over where most of the ends lie: the box between the
// hundredths of a sample of their coordinates, widened to the whole, so that a stray end far out
// widens no cell. 0 when no end is finite.
double SpreadCell(const WorkArray<Ends>& ends, const WorkArray<char>& live, size_t cells)
{
    std::vector<double> xs, ys;
    const size_t step = std::max<size_t>(1, ends.size() / 4096);
    for (size_t k = 0; k < ends.size(); k += step)
        if (live[k] && std::isfinite(ends[k].x1) && std::isfinite(ends[k].y1))
        {
            xs.push_back(ends[k].x1);
            ys.push_back(ends[k].y1);
        }
    if (xs.empty())
        return 0.0;
    const auto spread = [](std::vector<double>& v) {
        const auto at = [&](size_t k) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
            return v[k];
        };
        const size_t cut = v.size() / 100;
        const double low = at(cut);
        return (at(v.size() - 1 - cut) - low) * (v.size() > 100 ? 1.0 / 0.98 : 1.0);
    };
    const double width = spread(xs);
    const double height = spread(ys);
    const double count = static_cast<double>(std::max<size_t>(cells, 1));
    return std::max(std::sqrt(width * height / count), std::max(width, height) / count);
}

// A thread's share of the reading of the ends and of the search for partners is worth its start
// from this many entities on.
constexpr size_t kEntitiesPerThread = 512;
constexpr size_t kMostThreads = 8;
// An entity with more partners than this (ends piled up at one place) is searched for at its turn:
// a list for each would grow with the square of the pile.
constexpr size_t kMostPartners = 64;

// How an entity's partners are found at its turn.
enum class Search : char
{
    Listed,       // its list, with the entities anchored again near its anchor
    Crowded,      // the grid, for it has too many to list (or the reach is no number)
    AnchoredAgain // the grid: its ends moved too far from those its list was made for
};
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
    // The pairs tried for an entity are the later entities whose ends may lie within reach of its
    // own, in list order, so that the drawing is joined as the test of every pair in list order
    // joins it, without trying pairs that lie apart. Each entity's list of them (its partners) is
    // made on threads ahead of the joins, from the ends as first read (the anchors), wide enough
    // for the ends of both to have moved by the slack since: a connection mostly moves an end by a
    // rounding. An entity whose end moves farther is anchored again where it lies and put on a
    // grid of its own there: it is searched for from then on, and handed to the lists of the
    // entities anchored near it whose turn comes before its own.
    const double near = std::sqrt(reach) * 1.000001;
    const double slack = near;
    const double partnerReach = (near + 2.0 * slack) * 1.000001;
    const size_t n = entities.size();
    const size_t threads = std::min(WorkerThreads(kMostThreads), std::max<size_t>(n / kEntitiesPerThread, 1));
    const auto block = [&](size_t t) { return std::pair{n * t / threads, n * (t + 1) / threads}; };
    // Every element is written on the threads below.
    WorkArray<Ends> ends(n);
    WorkArray<Ends> anchors(n);
    WorkArray<char> live(n);
    RunOnThreads(threads, [&](size_t t) {
        const auto [first, last] = block(t);
        for (size_t k = first; k < last; ++k)
        {
            live[k] = IsSegmentOrArc(entities[k]) && entities[k]->IsErased() == 0;
            ends[k] = anchors[k] = live[k] ? EndsOf(entities[k]) : Ends{};
        }
    });
    // About as many cells as half the entities over where most ends lie, and at least twice the
    // partners' reach wide: the box around an end then meets at most two a side.
    const size_t buckets = n / 2 + 16;
    PointGrid grid(std::max(2 * partnerReach, SpreadCell(anchors, live, buckets)), buckets);
    // Live entities with an end the grid does not hold (not finite), ascending: tried with every
    // entity.
    std::vector<size_t> aside;
    // The live entities the grid holds by both ends.
    WorkArray<char> held(n);
    {
        const std::vector<char> inserted = grid.InsertAll(
            2 * n,
            [&](size_t k) {
                const Ends& e = ends[k / 2];
                const bool second = k % 2 != 0;
                // An entity that is not live is held nowhere: its point is no finite place.
                const double far = live[k / 2] ? 0.0 : HUGE_VAL;
                return std::tuple{static_cast<uint32_t>(k / 2), (second ? e.x2 : e.x1) + far, (second ? e.y2 : e.y1)};
            },
            threads);
        for (size_t k = 0; k < n; ++k)
        {
            held[k] = inserted[2 * k] && inserted[2 * k + 1];
            if (live[k] && !held[k])
                aside.push_back(k);
        }
    }
    // Each entity's partners are listed on threads while the joins run here, a block of entities
    // at a time, from the anchors and the grid as first made: the joins change neither. A block not
    // yet taken when the joins reach it is listed here (a thread the system refused takes none).
    constexpr size_t kBlock = 2048;
    const size_t blocks = (n + kBlock - 1) / kBlock;
    // Set by a block's lister: the entity has too many partners to list.
    std::vector<char> crowded(n);
    // The partners of held entity k, ascending: partnerLists[k / kBlock] from the end of k - 1's
    // (0 at a block's first) to partnerEnd[k].
    std::vector<std::vector<uint32_t>> partnerLists(blocks);
    WorkArray<uint32_t> partnerEnd(n);
    enum : char
    {
        BlockFree,
        BlockTaken,
        BlockListed,
        BlockFailed
    };
    std::vector<std::atomic<char>> blockState(blocks);
    // Lists block b when it is in state from: true then.
    const auto list = [&](size_t b, char from) {
        if (!blockState[b].compare_exchange_strong(from, BlockTaken, std::memory_order_acq_rel))
            return false;
        try
        {
            std::vector<uint32_t>& out = partnerLists[b];
            std::vector<uint32_t> found;
            for (size_t k = b * kBlock; k < std::min(n, (b + 1) * kBlock); ++k)
            {
                if (held[k])
                {
                    found.clear();
                    const Ends& a = anchors[k];
                    // The grid tests the places it holds: an end of j within the reach of one of k.
                    const auto take = [&](uint32_t j) {
                        if (j > k)
                            found.push_back(j);
                    };
                    // A reach that is no number lists nothing: the search at the turn tries all.
                    const bool searched = grid.ForEachNear(a.x1, a.y1, partnerReach, take) &&
                                          grid.ForEachNear(a.x2, a.y2, partnerReach, take);
                    std::sort(found.begin(), found.end());
                    found.erase(std::unique(found.begin(), found.end()), found.end());
                    if (!searched || found.size() > kMostPartners)
                        crowded[k] = 1;
                    else
                        out.insert(out.end(), found.begin(), found.end());
                }
                partnerEnd[k] = static_cast<uint32_t>(out.size());
            }
        }
        catch (...)
        {
            partnerLists[b].clear();
            std::fill(crowded.begin() + static_cast<std::ptrdiff_t>(b * kBlock),
                      crowded.begin() + static_cast<std::ptrdiff_t>(std::min(n, (b + 1) * kBlock)), 0);
            blockState[b].store(BlockFailed, std::memory_order_release);
            throw;
        }
        blockState[b].store(BlockListed, std::memory_order_release);
        return true;
    };
    // Block b listed, here when no thread has taken it, or again here when its thread failed.
    const auto await = [&](size_t b) {
        for (char state = blockState[b].load(std::memory_order_acquire); state != BlockListed;
             state = blockState[b].load(std::memory_order_acquire))
        {
            if (state == BlockFree || state == BlockFailed)
                list(b, state);
            else
                std::this_thread::yield();
        }
    };
    std::atomic<size_t> nextBlock{0};
    std::atomic<bool> joinsEnded{false};
    // The grid as first made holds every entity where it was first anchored; an entity anchored
    // again is held in moved where it is now, and no longer counts where it was.
    PointGrid moved(grid.Cell(), 4096);
    std::vector<char> anchoredAgain(n);
    // The anchors of the entities anchored again (made at the first).
    std::unique_ptr<Ends[]> movedAnchors;
    const auto anchorOf = [&](size_t k) -> const Ends& { return anchoredAgain[k] ? movedAnchors[k] : anchors[k]; };
    const auto searchOf = [&](size_t k) {
        return anchoredAgain[k] ? Search::AnchoredAgain : crowded[k] ? Search::Crowded : Search::Listed;
    };
    // The entities anchored again near an entity's anchor since its list was made: a chain from
    // extraHead[k] through extra (made at the first).
    constexpr uint32_t kNoExtra = UINT32_MAX;
    struct Extra
    {
        uint32_t id, next;
    };
    std::vector<uint32_t> extraHead;
    std::vector<Extra> extra;
    // The entity whose turn it is.
    size_t turn = 0;
    const auto refresh = [&](size_t k) {
        live[k] = IsSegmentOrArc(entities[k]) && entities[k]->IsErased() == 0;
        if (!live[k])
            return;
        ends[k] = EndsOf(entities[k]);
        const Ends& now = ends[k];
        if (EndsStayed(now, anchorOf(k), slack))
            return;
        const auto at = std::lower_bound(aside.begin(), aside.end(), k);
        if (at != aside.end() && *at == k)
            return;
        const auto id = static_cast<uint32_t>(k);
        if (!movedAnchors)
            movedAnchors.reset(new Ends[n]);
        if (anchoredAgain[k])
        {
            // Held where it is anchored only: a pile of ends anchored again and again would fill
            // the cells with places nothing lies at.
            const Ends& was = movedAnchors[k];
            moved.Remove(id, was.x1, was.y1);
            moved.Remove(id, was.x2, was.y2);
        }
        movedAnchors[k] = now;
        anchoredAgain[k] = 1;
        size_t b1, b2;
        if (!moved.BucketOf(now.x1, now.y1, b1) || !moved.BucketOf(now.x2, now.y2, b2))
        {
            aside.insert(at, k);
            return;
        }
        moved.Insert(id, now.x1, now.y1);
        moved.Insert(id, now.x2, now.y2);
        // The entities whose turn comes before its own and whose lists were made where it now
        // lies take it from here.
        if (extraHead.empty())
            extraHead.assign(n, kNoExtra);
        for (const auto& [x, y] : {std::pair{now.x1, now.y1}, std::pair{now.x2, now.y2}})
            grid.ForEachNear(x, y, partnerReach, [&](uint32_t j) {
                if (j > turn && j < k && !anchoredAgain[j])
                {
                    extra.push_back({id, extraHead[j]});
                    extraHead[j] = static_cast<uint32_t>(extra.size() - 1);
                }
            });
    };
    // The live entities from from on that may come within reach of an end of i, ascending; they
    // stay a superset of those while i is joined to them one by one, as long as keeps says.
    std::vector<size_t> tried;
    enum class Keeps
    {
        Always,      // every entity from from on
        WhileListed, // i's list: while i stays within the slack of its anchor
        WhileNear    // found on the grid: while i stays within the slack of where it was
    } keeps = Keeps::Always;
    Ends builtAround{};
    const auto candidates = [&](size_t i, size_t from) {
        tried.clear();
        const auto take = [&](uint32_t j) {
            if (j >= from && live[j])
                tried.push_back(j);
        };
        const auto takeUnmoved = [&](uint32_t j) {
            if (!anchoredAgain[j])
                take(j);
        };
        const Ends& p = ends[i];
        const bool isAside = std::binary_search(aside.begin(), aside.end(), i);
        const Search search = searchOf(i);
        // Found on the grids, where every live entity is held within the slack of its anchor, wide
        // enough for i to move by the slack as well.
        const double around = near + 2.0 * slack;
        keeps = search == Search::Listed ? Keeps::WhileListed : Keeps::WhileNear;
        builtAround = p;
        if (isAside || (search != Search::Listed &&
                        (!grid.ForEachNear(p.x1, p.y1, around, takeUnmoved) ||
                         !grid.ForEachNear(p.x2, p.y2, around, takeUnmoved) ||
                         !moved.ForEachNear(p.x1, p.y1, around, take) || !moved.ForEachNear(p.x2, p.y2, around, take))))
        {
            tried.clear();
            for (size_t j = from; j < n; ++j)
                tried.push_back(j);
            keeps = Keeps::Always;
            return;
        }
        bool sorted = search == Search::Listed;
        if (sorted)
        {
            const std::vector<uint32_t>& own = partnerLists[i / kBlock];
            const auto first = own.begin() + (i % kBlock == 0 ? 0 : partnerEnd[i - 1]);
            const auto last = own.begin() + partnerEnd[i];
            for (auto at = std::lower_bound(first, last, from); at != last; ++at)
                tried.push_back(*at);
            if (!extraHead.empty())
                for (uint32_t e = extraHead[i]; e != kNoExtra; e = extra[e].next)
                    if (extra[e].id >= from && live[extra[e].id])
                    {
                        tried.push_back(extra[e].id);
                        sorted = false;
                    }
        }
        for (auto at = std::lower_bound(aside.begin(), aside.end(), from); at != aside.end(); ++at)
        {
            tried.push_back(*at);
            sorted = false;
        }
        if (!sorted)
        {
            std::sort(tried.begin(), tried.end());
            tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
        }
    };
    int32_t result = 0;
    // The pair (i, j) tested and, when its ends come within tolerance, joined: true then.
    const auto join = [&](size_t i, size_t j) {
        if (!live[j])
            return false;
        const Ends& p = ends[i];
        const Ends& q = ends[j];
        // Squares first: most pairs lie far apart and need no root. Two ends past the reach are
        // past the tolerance as their root measures it too (the reach is wider than a float's
        // rounding), and no moved end: they need none either.
        const double sn = Square(p.x1, p.y1, q.x1, q.y1);
        const double sp = Square(p.x1, p.y1, q.x2, q.y2);
        const double sr = Square(p.x2, p.y2, q.x1, q.y1);
        const double ss = Square(p.x2, p.y2, q.x2, q.y2);
        if (sn > reach && sp > reach && sr > reach && ss > reach)
            return false;
        const auto root = [&](double square, float x1, float y1, float x2, float y2) {
            return square > reach ? HUGE_VALF : Distance(x1, y1, x2, y2);
        };
        const float dn = root(sn, p.x1, p.y1, q.x1, q.y1);
        const float dp = root(sp, p.x1, p.y1, q.x2, q.y2);
        const float dr = root(sr, p.x2, p.y2, q.x1, q.y1);
        const float ds = root(ss, p.x2, p.y2, q.x2, q.y2);
        if (dn > tolerance && dp > tolerance && dr > tolerance && ds > tolerance)
            return false;
        CBdd* a = entities[i];
        CBdd* b = entities[j];
        draw(a, 3);
        draw(b, 3);
        // The ends just read are the segments' own: the connection need not read them again.
        const auto asRead = [](const Ends& e) { return FilletGeometry::SegmentEnds{{e.x2, e.y2}, {e.x1, e.y1}}; };
        if (CalcConnexionOfEnds(engine, a, b, asRead(p), asRead(q)) != 0)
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
    // Each connection sets eight values of the two entities, and each raised the count of places
    // with a locked add: raised once for them all, or when something on this thread reads it.
    const EntityPlacesBatch batch;
    const ProgressSteps steps(progress, n);
    // The joins, in list order; false when cancelled.
    const auto joinAll = [&] {
        for (size_t i = 0; i < n; ++i)
        {
            if (steps.Cancelled(i))
                return false;
            if (i % kBlock == 0)
                await(i / kBlock);
            turn = i;
            size_t from = i + 1;
            // tried from at on: a superset of the entities from from on that may pass with i,
            // while listed; a connection moves the ends of i, and the list is made again when it
            // may no longer hold them all (joined one by one from one list, the ends piled up at
            // one place take a pass over the pile for each, not a pass and a sort for each
            // connection).
            bool listed = false;
            size_t at = 0;
            while (live[i])
            {
                if (!listed)
                {
                    // The next entity of the list first: it is the first candidate when it
                    // passes, and the pieces of a flattened curve meet the next one.
                    if (from < n && join(i, from))
                    {
                        ++from;
                        continue;
                    }
                    candidates(i, from + 1);
                    listed = true;
                    at = 0;
                }
                while (at < tried.size() && !join(i, tried[at]))
                    ++at;
                if (at == tried.size())
                    break;
                from = tried[at++] + 1;
                listed = keeps == Keeps::Always || (keeps == Keeps::WhileListed && !anchoredAgain[i]) ||
                         (keeps == Keeps::WhileNear && EndsStayed(ends[i], builtAround, slack));
            }
        }
        return true;
    };
    bool joined = false;
    RunOnThreads(threads, [&](size_t t) {
        if (t == 0)
        {
            // The listers stop taking blocks once the joins end, however they end.
            const struct Ended
            {
                std::atomic<bool>& ended;
                ~Ended() { ended.store(true, std::memory_order_relaxed); }
            } ended{joinsEnded};
            joined = joinAll();
            return;
        }
        // A block this thread fails to list (no memory) is listed again by the joins.
        for (size_t b = nextBlock.fetch_add(1); b < blocks && !joinsEnded.load(std::memory_order_relaxed);
             b = nextBlock.fetch_add(1))
        {
            try
            {
                list(b, BlockFree);
            }
            catch (...)
            {
            }
        }
    });
    return joined ? result : 0;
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
