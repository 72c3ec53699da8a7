/*
 * Cuts segments where they cross and replaces each by its pieces, with undo and redo. The base
 * command asks Plan which segments to cut and into what, creates the pieces with the pen, group
 * and layer of their origin, and flags the origin as deleted. One derived command plans for a pair
 * of segments, the other for a whole list. After the first complete run _planned is set, and undo
 * and redo only switch between the origins in _deleted and the pieces in _created.
 */
#include <Jov3D/CommandCutEntities.h>

#include <JovTools/TopologyArrangement.h>

#include <JovBasics/SegmentHelpers.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <unordered_set>

namespace UNDO
{
namespace
{
const char* const kSource = "CommandCutEntities";

// The function name in the log tells where the exception was caught; the line number is that of
// this helper for all callers.
void LogFailure(const char* function, const char* what)
{
    Journal::CGlobalLog::writeLog(kSource, __LINE__, function, nsCLog::ERROR,
                                  std::string("Exception (") + function + ") : " + what);
}

Segment_2 SegmentOf(const JovEntities::JovSegment& segment) { return Segment_2(segment.Pt0(), segment.Pt1()); }

bool IsFinite(const Point_2& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
} // namespace

// The first run plans and builds; later runs only switch flags and restore. A plan without cuts is
// a success as well and leaves nothing to undo.
bool CommandCutBase::Execute()
{
    const char* const function = "UNDO::CommandCutBase::Execute";
    try
    {
        if (_planned)
        {
            // Redo: the same pieces come back, so later commands that hold them still apply.
            for (JovEntities::JovEntity* entity : _deleted)
                entity->SetDeleted(_pFactory, true);
            return _created.Restore();
        }
        // Planned in full before anything is created, so Plan sees the drawing without any of the
        // new pieces.
        const std::vector<Cut> cuts = Plan();
        std::vector<JovEntities::JovSegment*> pieces;
        for (const Cut& cut : cuts)
        {
            const JovEntities::JovSegment& origin = *cut.segment;
            const JovEntities::JovPen* pen = origin.GetPen();
            const unsigned char code = pen != nullptr ? pen->GetCode() : JovEntities::JovPen::PENCUT;
            pieces.clear();
            for (const Segment_2& piece : cut.pieces)
            {
                JovEntities::JovSegment* segment =
                    _pFactory->CreateNewSegment(code, origin.GetGroup(), piece.source(), piece.target());
                // Registered one by one, so that RollBack finds every piece made so far when a
                // later step throws.
                _created.Add(segment);
                segment->SetLayer(origin.GetLayer());
                pieces.push_back(segment);
            }
            // The origin is only flagged and its pointer kept, so undo can clear the flag on the
            // same object.
            cut.segment->SetDeleted(_pFactory, true);
            _deleted.push_back(cut.segment);
            OnCut(pieces);
        }
        _planned = true;
        return true;
    }
    catch (const std::exception& e)
    {
        LogFailure(function, e.what());
    }
    catch (...)
    {
        Journal::CGlobalLog::writeLog(kSource, __LINE__, function, nsCLog::ERROR,
                                      std::string("Unknown exception (") + function + ")");
    }
    // Only a first run is rolled back: that deletes the pieces, which nobody else can be holding
    // yet. After it, later commands may refer to them.
    if (!_planned)
        RollBack();
    return false;
}

void CommandCutBase::RollBack()
{
    // Each step on its own: the flag of every origin comes back even when a listener throws.
    for (JovEntities::JovEntity* entity : _deleted)
    {
        try
        {
            entity->SetDeleted(_pFactory, false);
        }
        catch (...)
        {
            entity->SetDeleted(nullptr, false);
        }
    }
    // Both lists end up empty, so another Execute starts afresh and does not add to the remains of
    // this one.
    _deleted.clear();
    _created.Discard();
}

bool CommandCutBase::Unexecute()
{
    try
    {
        if (!_planned)
            return false;
        for (JovEntities::JovEntity* entity : _deleted)
            entity->SetDeleted(_pFactory, false);
        return _created.TakeOut();
    }
    catch (const std::exception& e)
    {
        LogFailure("UNDO::CommandCutBase::Unexecute", e.what());
        return false;
    }
}

CommandCutSegments::CommandCutSegments(const int& id, JovEntities::JovFactoryBase* factory,
                                       JovEntities::JovSegment* first, JovEntities::JovSegment* second)
    : CommandCutBase(id, factory), _pFirst(first), _pSecond(second)
{
    if (_pFirst == nullptr || _pSecond == nullptr)
        ThrowDeadlyError("Invalid segment");
}

// Slots 0 and 1 are the pieces of the first segment, 2 and 3 those of the second. Either segment
// may be cut without the other, for example where one ends on the middle of the other; the slots
// of an uncut segment are not read.
std::vector<CommandCutBase::Cut> CommandCutSegments::Plan()
{
    bool cut1 = false;
    bool cut2 = false;
    Segment_2* raw[4] = {nullptr, nullptr, nullptr, nullptr};
    const bool cut =
        JovBasics::SegmentHelpers::CutSegments(SegmentOf(*_pFirst), SegmentOf(*_pSecond), kTolerance, cut1, cut2, raw);
    // Takes ownership of all four at once, so the pieces are freed on every way out, including
    // when nothing was cut.
    std::unique_ptr<Segment_2> pieces[4] = {std::unique_ptr<Segment_2>(raw[0]), std::unique_ptr<Segment_2>(raw[1]),
                                            std::unique_ptr<Segment_2>(raw[2]), std::unique_ptr<Segment_2>(raw[3])};
    std::vector<Cut> cuts;
    if (!cut)
        return cuts;
    if (cut1)
        cuts.push_back(Cut{_pFirst, {*pieces[0], *pieces[1]}});
    if (cut2)
        cuts.push_back(Cut{_pSecond, {*pieces[2], *pieces[3]}});
    return cuts;
}

CommandCutEntities::CommandCutEntities(const int& id, JovEntities::JovFactoryBase* factory,
                                       std::vector<JovEntities::JovEntity*> entities)
    : CommandCutBase(id, factory), _entities(std::move(entities))
{
}

// Finds all crossings of the listed segments in one arrangement, collects them per segment, sorts
// them along it and splits it there. The index k of a segment is shared by segments, originals,
// crossings and the inputs, and the arrangement reports it back as the first number of an id.
std::vector<CommandCutBase::Cut> CommandCutEntities::Plan()
{
    const double eps = kTolerance;
    const double eps2 = eps * eps;
    // The segments to cut, each once, in list order.
    std::vector<JovEntities::JovSegment*> segments;
    std::unordered_set<const JovEntities::JovEntity*> seen;
    for (JovEntities::JovEntity* entity : _entities)
    {
        if (entity == nullptr)
            continue;
        // Deselects every entity of the list, also those that are skipped below.
        entity->SetSelected(false);
        // The insert comes last, so only live segments are recorded in the set, and a segment
        // listed twice is cut once.
        if (entity->IsDeleted() || entity->GetCode() != JovEntities::JovEntity::CODE_SEGMENT ||
            !seen.insert(entity).second)
            continue;
        segments.push_back(static_cast<JovEntities::JovSegment*>(entity));
    }

    std::vector<Segment_2> originals;
    std::vector<JovTools::TopologyArrangement::Input> inputs;
    originals.reserve(segments.size());
    inputs.reserve(segments.size());
    for (std::size_t k = 0; k < segments.size(); ++k)
    {
        const Segment_2 s = SegmentOf(*segments[k]);
        // Stored even when the segment is left out of the arrangement, as the indices would shift
        // otherwise.
        originals.push_back(s);
        const double length = std::sqrt(s.squared_length());
        // A segment no longer than the tolerance has no piece to give; a non-finite one no crossing.
        if (!(length > eps) || !IsFinite(s.source()) || !IsFinite(s.target()))
            continue;
        const Vector_2 u = (s.target() - s.source()) / length;
        // Lengthened by the tolerance at both ends, so that a segment ending just short of another
        // still meets it. With a tolerance of 0.01, one coming down to (5, 0.005) reaches (5,
        // -0.005) and crosses the line y = 0.
        inputs.push_back({Segment_2(s.source() - eps * u, s.target() + eps * u), static_cast<int>(k), 0});
    }

    JovTools::TopologyArrangement arrangement;
    arrangement.Insert(
        inputs, [](const int&) { return true; },
        [](const JovTools::TopologyArrangement::Input& input, const std::string& message) {
            // The number in the message is the position in the filtered list of segments, not an
            // identifier of the entity.
            Journal::CGlobalLog::writeLog(kSource, __LINE__, "UNDO::CommandCutEntities::Plan", nsCLog::WARNING,
                                          "Segment " + std::to_string(input.index) + " not cut: " + message);
        });

    // Per segment: the crossings inside it with a segment that is not parallel to it.
    std::vector<std::vector<Point_2>> crossings(segments.size());
    arrangement.ForEachVertex([&](const Point_2& p, const std::vector<std::pair<int, int>>& ids) {
        if (ids.size() < 2)
            return;
        for (const auto& id : ids)
        {
            const int i = id.first; // a plain name: C++17 lambdas cannot capture a structured binding
            const Segment_2& si = originals[static_cast<std::size_t>(i)];
            // Measured against the original, not the lengthened segment. A crossing at a segment's
            // own end does not cut it but may cut the other: in a T the bar is split and the stem
            // stays whole.
            if (CGAL::squared_distance(si.source(), p) <= eps2 || CGAL::squared_distance(p, si.target()) <= eps2)
                continue;
            // Overlapping collinear segments share vertices without crossing, so at least one
            // segment through this point has to run in another direction.
            const bool crossed = std::any_of(ids.begin(), ids.end(), [&](const std::pair<int, int>& other) {
                return other.first != i && !JovBasics::SegmentHelpers::SegmentsColinear(
                                               si, originals[static_cast<std::size_t>(other.first)],
                                               JovBasics::SegmentHelpers::CutColinearTolerance);
            });
            if (crossed)
                crossings[static_cast<std::size_t>(i)].push_back(p);
        }
    });

    std::vector<Cut> cuts;
    for (std::size_t k = 0; k < segments.size(); ++k)
    {
        std::vector<Point_2>& points = crossings[k];
        if (points.empty())
            continue;
        const Segment_2& s = originals[k];
        const Vector_2 direction = s.target() - s.source();
        // Sorts by the projection on the segment's direction. The direction is not of unit length,
        // which scales all values alike and leaves the order as it is.
        std::sort(points.begin(), points.end(), [&](const Point_2& a, const Point_2& b) {
            return (a - s.source()) * direction < (b - s.source()) * direction;
        });
        // Crossings closer than the tolerance to the last kept one give no piece of their own.
        Cut cut{segments[k], {}};
        Point_2 from = s.source();
        for (const Point_2& p : points)
        {
            // On a segment from 0 to 10 with a tolerance of 0.01, crossings at 3, 3.005 and 7 give
            // the pieces 0-3, 3-7 and 7-10.
            if (CGAL::squared_distance(from, p) <= eps2)
                continue;
            cut.pieces.emplace_back(from, p);
            from = p;
        }
        if (cut.pieces.empty())
            continue;
        // Crossings near the target were left out above, so this last piece is longer than the
        // tolerance too.
        cut.pieces.emplace_back(from, s.target());
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

// Called once per cut segment with its own pieces only; the dashes in the log separate one cut
// from the next.
void CommandCutEntities::OnCut(const std::vector<JovEntities::JovSegment*>& pieces)
{
    for (const JovEntities::JovSegment* piece : pieces)
    {
        std::ostringstream text;
        text << "Added seg (" << piece->Pt0().x() << ", " << piece->Pt0().y() << ") <-> (" << piece->Pt1().x() << ", "
             << piece->Pt1().y() << ")";
        Journal::CGlobalLog::writeLog(kSource, __LINE__, "UNDO::CommandCutEntities::LogSegment", nsCLog::DEBUG,
                                      text.str());
    }
    Journal::CGlobalLog::writeLog(kSource, __LINE__, "UNDO::CommandCutEntities::Execute", nsCLog::DEBUG, "-------");
}
} // namespace UNDO
