/*
 * Turns the cut and crease lines of a drawing into faces and folds, and hands a connected set of
 * them to a foldable shape. Process files the segments in _tree and Finish builds the tree, which
 * DoWork needs. DoWork makes a face per bounded region and folds from the creases between them,
 * then drops ill-paired folds, merges split ones and removes faces that fill holes.
 * FindConnectedSetOfFaces next chooses what hangs together around a point, and CreateShapeFoldable
 * moves that choice out. Until then the builder owns what _faces and _folds hold.
 */
#include <JovTools/JovVisitorTopologyBuilder.h>

#include <JovTools/CGALFailureScope.h>
#include <JovTools/JovFaceLoopPattern.h>
#include <JovTools/JovFaceLoopPatternCorner.h>
#include <JovTools/JovFaceLoopPatternEntering.h>
#include <JovTools/JovFaceLoopPatternMergeableFaces.h>
#include <JovTools/JovSegSerializer.h>

#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/JovLoop.h>
#include <JovBasics/SegmentHelpers.h>
#include <JovBasics/SpatialHashGrid.h>

#include <Journal/CGlobalLog.h>

#include "DrawingSegments.h"
#include <JovTools/TopologyArrangement.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using JovEntities::JovFace;
using JovEntities::JovFold;

namespace JovTools
{
namespace
{
const char* const ClassName = "JovTools::JovVisitorTopologyBuilder::";

void Log(const nsCLog::eSeverity& severity, const char* function, const std::string& text)
{
    JOV_LOG(severity, std::string(ClassName) + function, text);
}

bool IsTopologyPen(const unsigned char& code) { return code == 1 || code == 2 || code == 4 || code == 5 || code == 6; }

// Default stream format, as the messages quote coordinates and lengths.
template <typename T>
std::string Str(const T& value)
{
    std::ostringstream out;
    // The classic locale keeps the decimal point and adds no thousands separators, whatever the
    // process has set globally.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

double SquaredDistance(const Point_2& a, const Point_2& b) { return CGAL::squared_distance(a, b); }

// Orientation-free key of a closed loop: its size and its lexicographically smallest point, so
// that a hole and the outer loop of the face filling it meet in one bucket.
struct LoopKey
{
    std::size_t size;
    double x, y;
    bool operator==(const LoopKey& o) const { return size == o.size && x == o.x && y == o.y; }
};
struct LoopKeyHash
{
    std::size_t operator()(const LoopKey& k) const
    {
        return std::hash<double>()(k.x) * 31u + std::hash<double>()(k.y) * 17u + k.size;
    }
};
// The key does not depend on where the loop starts or which way it runs: (4,0), (0,3), (0,0) give
// {3, 0, 0} in any order, as (0,0) < (0,3) < (4,0). An empty loop gives {0, 0, 0}. Different loops
// can share a key, so RemoveInnerLoopFaces still asks IsInnerLoop.
LoopKey KeyOf(const JovBasics::JovLoop& loop)
{
    LoopKey key{loop.size(), 0.0, 0.0};
    bool first = true;
    for (const JovBasics::JovLoop::Entry& entry : loop)
        if (first || entry.first < Point_2(key.x, key.y))
        {
            key.x = entry.first.x();
            key.y = entry.first.y();
            first = false;
        }
    return key;
}
} // namespace

// The folds made so far, filed by their boxes: AddFold tests only those that can lie within the
// distance tolerance of the new edge, in list order, so it matches what a scan of every fold
// would match without the scan.
struct JovVisitorTopologyBuilder::FoldIndex
{
    // Cells about as large as a typical edge keep both the filing and the queries to a few cells.
    FoldIndex(const Bbox_2& extent, const double& reach, const double& typicalLength)
        : grid(extent, reach, typicalLength), reach(reach)
    {
    }
    Bbox_2 Grown(const Segment_2& s) const
    {
        const Bbox_2 b = s.bbox();
        return Bbox_2(b.xmin() - reach, b.ymin() - reach, b.xmax() + reach, b.ymax() + reach);
    }
    JovBasics::SpatialHashGrid grid;
    double reach;
    // folds, boxes and ends run in parallel: the number filed in the grid is the index into all
    // three.
    std::vector<JovFold*> folds;
    // A fold shares a stretch only with an edge whose grown box meets its own.
    std::vector<Bbox_2> boxes;
    // The stretch a fold shares with an edge lies on the fold and within the edge's shadow on
    // the fold's line: when that overlap is shorter than 1 the match test must fail.
    struct Ends
    {
        double x0, y0, x1, y1;
    };
    std::vector<Ends> ends;
    // Reused by every AddFold.
    std::vector<std::size_t> candidates;
    // A cheap filter before the real match test: it projects the edge from (sx, sy) to (tx, ty) on
    // the fold's line and measures the overlap with the fold. For a fold from (0, 0) to (10, 0)
    // and an edge from (12, 0) to (4, 0), a is 12 and b is 4, so the overlap is min(10, 12) -
    // max(0, 4) = 6. False drops the fold for good, while true only lets the full test decide, so
    // doubtful cases must give true.
    bool MayShareOverOne(const std::size_t& item, const double& sx, const double& sy, const double& tx,
                         const double& ty) const
    {
        const Ends& e = ends[item];
        const double dx = e.x1 - e.x0, dy = e.y1 - e.y0;
        const double length = std::sqrt(dx * dx + dy * dy);
        // A fold without length would divide by zero, and coordinates that are not finite give no
        // usable overlap, so the full test decides. The negated comparison catches a NaN length
        // too.
        if (!(length > 0.0) || !std::isfinite(length + sx + sy + tx + ty))
            return true;
        const double a = ((sx - e.x0) * dx + (sy - e.y0) * dy) / length;
        const double b = ((tx - e.x0) * dx + (ty - e.y0) * dy) / length;
        const double overlap = std::min(length, std::max(a, b)) - std::max(0.0, std::min(a, b));
        // The limit sits just below 1, so that rounding does not reject a shared stretch barely
        // over 1. A gap between the two makes the overlap negative.
        return overlap > 1.0 - 1e-6;
    }
};

// The graph's non-cut segments, each filed by its box grown by as far as a point can lie from
// it and still count as on it (SegmentsSuperimposed takes an angle, so the reach grows with the
// length). A query box grown the same way meets every segment the full scan would accept;
// segments too short to have a direction are tried every time.
struct JovVisitorTopologyBuilder::CreaseIndex
{
    static constexpr double Eps = 0.05;
    static Bbox_2 Reach(const Segment_2& s)
    {
        // A segment of length 100 grows by 6 + 0.1 = 6.1 on each side, one of length 1 by 0.16.
        const double by = 0.06 * std::sqrt(s.squared_length()) + 2.0 * Eps;
        const Bbox_2 b = s.bbox();
        return Bbox_2(b.xmin() - by, b.ymin() - by, b.xmax() + by, b.ymax() + by);
    }
    static bool Directed(const Segment_2& s)
    {
        const double length2 = s.squared_length();
        // False for a length of at most 0.05 and for coordinates that are not finite; the
        // constructor then files the segment in always instead of the grid.
        return std::isfinite(length2) && length2 > Eps * Eps;
    }
    explicit CreaseIndex(const JovBasics::JovTree& tree) : grid(Extent(tree), Eps, 10.0)
    {
        for (unsigned int i = 0; i < tree.GetNoSegments(); ++i)
        {
            Segment_2 s;
            unsigned char type = 0;
            tree.GetSegment(i, s, type);
            if (type == 1)
                continue;
            // The size is read before push_back, so it is the index this segment is about to get.
            if (Directed(s))
                grid.Insert(segments.size(), Reach(s));
            else
                always.push_back(segments.size());
            segments.push_back(s);
        }
    }
    static Bbox_2 Extent(const JovBasics::JovTree& tree)
    {
        // first keeps the default box out of the union. Without a directed crease that box is
        // returned as it is, and nothing goes into the grid.
        Bbox_2 extent;
        bool first = true;
        for (unsigned int i = 0; i < tree.GetNoSegments(); ++i)
        {
            Segment_2 s;
            unsigned char type = 0;
            tree.GetSegment(i, s, type);
            if (type != 1 && Directed(s))
            {
                extent = first ? Reach(s) : extent + Reach(s);
                first = false;
            }
        }
        return extent;
    }
    JovBasics::SpatialHashGrid grid;
    std::vector<Segment_2> segments;
    std::vector<std::size_t> always;
};

JovVisitorTopologyBuilder::JovVisitorTopologyBuilder(const double& tolDistance, const double& tolAngle)
    : _tolDistance(tolDistance), _tolAngle(tolAngle)
{
}

// The builder deletes the folds and faces it still holds; what CreateShapeFoldable gave away has
// left both lists by then and is not deleted twice.
JovVisitorTopologyBuilder::~JovVisitorTopologyBuilder()
{
    Log(nsCLog::DEBUG, "~JovVisitorTopologyBuilder", "Destructor -> clearing remaining folds / faces");
    Clear();
}

void JovVisitorTopologyBuilder::SetDefaultMaterials(const JovEntities::JovMaterial& exterior,
                                                    const JovEntities::JovMaterial& interior,
                                                    const JovEntities::JovMaterial& edge)
{
    _exteriorMaterial = exterior;
    _interiorMaterial = interior;
    _edgeMaterial = edge;
}

void JovVisitorTopologyBuilder::SetDefaultFoldPosition(const double& thickness, const double& foldRelativePosition)
{
    _thickness = thickness;
    _foldRelativePosition = foldRelativePosition;
}

std::string JovVisitorTopologyBuilder::GetNewDebugFilePath()
{
    // The setting is a prefix, not a file name: with the counter at 3, the prefix out gives
    // out_3.des and leaves the counter at 4.
    std::string prefix = _debugFilePath;
    if (prefix.empty())
    {
        // Never the current folder: a fixed name there would overwrite someone's file.
        if (_privateDebugFolder.empty())
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "jovtopology-XXXXXX").string();
            // mkdtemp replaces the trailing X characters in place and creates the folder, so the
            // pattern must be a writable string. The name is kept so that later dumps land in the
            // same folder.
            if (::mkdtemp(pattern.data()) != nullptr)
                _privateDebugFolder = pattern;
        }
        prefix = _privateDebugFolder.empty() ? std::string() : _privateDebugFolder + "/";
    }
    return prefix + "_" + std::to_string(_debugFileCounter++) + ".des";
}

void JovVisitorTopologyBuilder::Initialize(JovEntities::JovFactoryBase* factory)
{
    _pFactory = dynamic_cast<JovEntities::JovFactory*>(factory);
    _tree.Clear();
    // The index is made from _tree, so it goes when the tree is emptied; a kept one would answer
    // SegmentIsFold from the earlier drawing.
    _pCreaseIndex.reset();
    // Every visit starts its own list: a builder visits again for each rebuild.
    _patterns.clear();
    // The order counts: UpdateFaceLoopCollector applies the first pattern that identifies a loop.
    _patterns.push_back(std::make_unique<JovFaceLoopPatternMergeableFaces>());
    _patterns.push_back(std::make_unique<JovFaceLoopPatternEntering>());
    _patterns.push_back(std::make_unique<JovFaceLoopPatternCorner>());
}

bool JovVisitorTopologyBuilder::Process(JovEntities::JovEntity* entity)
{
    if (entity == nullptr || !entity->Is2D())
        return true;
    if (entity->GetCode() == JovEntities::JovEntity::CODE_BLOCK_REF)
    {
        // A block reference writes its own segments to the tree, so the pen check below is not
        // applied to it here.
        static_cast<const JovEntities::JovBlockRef*>(entity)->ConvertToSegments(_tree);
        return true;
    }
    // Only the plane entities answer Is2D, so no run-time cast is needed per stroke.
    const auto* drawn = static_cast<const JovEntities::JovEntity2D*>(entity);
    const std::vector<Point_2>& points = drawn->GetPoints();
    if (points.size() < 2)
    {
        Log(nsCLog::WARNING, "Process", "An entity has less than 2 points");
        return true;
    }
    const unsigned char code = drawn->GetPen() != nullptr ? drawn->GetPen()->GetCode() : 0;
    if (!IsTopologyPen(code))
        return true;
    // Straight into the graph: a list per entity would cost a heap call per stroke.
    ForEachDrawingSegment(points, [&](const Segment_2& segment) { _tree.InsertSegment(segment, code); });
    return true;
}

void JovVisitorTopologyBuilder::Finish()
{
    // The counters are raised before use, so ids start again at 1 for each build.
    _faceCounter = 0;
    _foldCounter = 0;
    Clear();
    // Failed CGAL checks are logged, then thrown and caught per segment; the process's own
    // settings come back when the build ends.
    CGALFailureScope failures;
    if (_debug)
        WriteSegmentTreeToFile();
    if (_tree.GetNoSegments() == 0)
        Log(nsCLog::WARNING, "Finish", "The drawing holds no cut or crease line: there is no face to build.");
    _tree.Build(_tolDistance, _tolAngle);
    // Build changes the segments, for instance by merging duplicates, so an index made before it
    // would be out of date.
    _pCreaseIndex.reset();
    // Lines drawn twice are common in drawings from other programs: one line says so.
    if (_tree.GetNoMergedDuplicates() > 0)
        Log(nsCLog::WARNING, "Finish", std::to_string(_tree.GetNoMergedDuplicates()) + " duplicate segments merged");
    Log(nsCLog::DEBUG, "Finish",
        "Number of segments = " + std::to_string(_tree.GetNoSegments()) +
            " - Number of points = " + std::to_string(_tree.GetNoPoints()));
    if (_debug)
        WriteSegmentTreeToFile();
    Begin();
}

void JovVisitorTopologyBuilder::WriteSegmentTreeToFile()
{
    const std::string path = GetNewDebugFilePath();
    try
    {
        JovSegSerializer writer(path);
        for (unsigned int i = 0; i < _tree.GetNoSegments(); ++i)
        {
            Segment_2 segment;
            unsigned char type = 0;
            _tree.GetSegment(i, segment, type);
            writer.Write(segment, {static_cast<char>(type), 0});
        }
        writer.Close();
    }
    catch (const std::exception& e)
    {
        Log(nsCLog::ERROR, "writeSegmentTreeToFile", std::string("writeSegmentTreeToFile: ") + e.what());
    }
}

// Returns 1 when the insertion is stopped and 0 at the end. After a stop no face or fold has been
// made yet, as the first one comes after the insertion. The clean-up passes must wait for the last
// region: a fold gets its second face only when the region on its other side is visited.
unsigned int JovVisitorTopologyBuilder::DoWork()
{
    const unsigned int count = _tree.GetNoSegments();
    OnBegin(static_cast<int>(count), "");

    std::vector<TopologyArrangement::Input> inputs;
    inputs.reserve(count);
    double totalLength = 0.0;
    for (unsigned int i = 0; i < count; ++i)
    {
        Segment_2 segment;
        unsigned char type = 0;
        _tree.GetSegment(i, segment, type);
        // The last value is the marker that edgeFlag looks for later: 0 for type 1, 1 for each
        // other type. The index leads back to the tree segment for messages.
        inputs.push_back({segment, static_cast<int>(i), type == 1 ? 0 : 1});
        if (std::isfinite(segment.squared_length()))
            totalLength += std::sqrt(segment.squared_length());
    }

    TopologyArrangement arrangement;
    const auto logFailure = [this](const TopologyArrangement::Input& input, const std::string& what) {
        Log(nsCLog::ERROR, "DoWork", "Exception (insert_curve) : " + what);
        Log(nsCLog::DEBUG, "DoWork", _tree.GetSegmentDescription(static_cast<unsigned int>(input.index)));
    };
    const auto progress = [this](const int& i) {
        OnProgress(i, "");
        return !IsAbortRequested();
    };
    if (!arrangement.Insert(inputs, progress, logFailure))
        return 1;

    std::unique_ptr<JovSegSerializer> dump;
    if (_debug)
    {
        dump = std::make_unique<JovSegSerializer>();
        dump->Open(GetNewDebugFilePath());
    }

    // AddFold searches this index while it exists and the whole list otherwise. The reach is at
    // least 1 even for a small tolerance, with a sliver added against rounding. With no segments
    // the typical length is set to 1, which avoids dividing by zero.
    _pFoldIndex = std::make_unique<FoldIndex>(arrangement.Extent(), std::max(_tolDistance, 1.0) + 1e-9,
                                              count > 0 ? totalLength / count : 1.0);
    const double tol2 = _tolDistance * _tolDistance;
    // What the faces leave out, told once for the whole build (a dense sheet has thousands).
    struct Skipped
    {
        std::size_t count = 0;
        std::string first;
        void Add(const std::function<std::string()>& describe)
        {
            // describe runs for the first case alone, so thousands of skipped items cost one
            // string.
            if (count++ == 0)
                first = describe();
        }
    };
    Skipped shortFaces, ignoredFolds, ignoredHoleFolds, shortFolds, shortHoleFolds, closePoints;
    arrangement.ForEachBoundedFace([&](const TopologyArrangement::Face& region) {
        // a. Points far enough from their predecessor.
        std::size_t counted = 0;
        // The first point counts in any case, each later one only if it lies further than the
        // tolerance from its predecessor; a face needs 3 such points.
        for (std::size_t k = 0; k < region.outer.size(); ++k)
            if (k == 0 ||
                SquaredDistance(region.outer[k].segment.source(), region.outer[k - 1].segment.source()) > tol2)
                ++counted;
        if (counted < 3)
        {
            shortFaces.Add([] { return std::string(); });
            return;
        }
        JovFace* face = new JovFace(static_cast<unsigned int>(++_faceCounter));
        // Listed at once, so that Clear frees the face even if a later step throws.
        _faces.push_back(face);
        // The dump has one byte for the group, so ids wrap: face 300 is written as group 44.
        const unsigned char group = static_cast<unsigned char>(face->GetId() & 0xFF);

        // Decides whether an edge is a crease and, if so, registers it with AddFold for this face.
        // An edge between two bounded regions comes through once for each, which is how a fold
        // gets its second face. One crease marker is enough: with ids (4, 0) and (7, 1) the result
        // is a fold with index 7. Without ids, index is -1.
        const auto edgeFlag = [&](const TopologyArrangement::Edge& edge, const bool& hole, int& index) {
            bool fold = false;
            index = edge.ids.empty() ? -1 : edge.ids.front().first;
            for (const auto& id : edge.ids)
                if (id.second == 1)
                {
                    fold = true;
                    index = id.first;
                    break;
                }
            // Several drawn segments lie on this edge, so the marker alone does not settle it:
            // SegmentIsFold must find a crease of the tree here, or the edge counts as no fold.
            if (edge.ids.size() > 1 && !SegmentIsFold(edge.segment))
            {
                const Segment_2& s = edge.segment;
                (hole ? ignoredHoleFolds : ignoredFolds).Add([&] {
                    return "((" + Str(s.source().x()) + "," + Str(s.source().y()) + "), (" + Str(s.target().x()) + "," +
                           Str(s.target().y()) + "))";
                });
                fold = false;
            }
            if (fold)
            {
                const double length2 = edge.segment.squared_length();
                // AddFold pairs edges by a shared stretch longer than 1, so a shorter piece could
                // not find its partner. It makes no fold, but the loop still carries its fold
                // flag.
                if (length2 >= 1.0)
                    AddFold(_folds, face, edge.segment);
                else
                    (hole ? shortHoleFolds : shortFolds).Add([&] {
                        return "segment " + std::to_string(index) + ", length = " + Str(std::sqrt(length2));
                    });
            }
            if (dump)
                dump->Write(edge.segment, {static_cast<char>(fold ? 6 : 1), static_cast<char>(group)});
            return fold;
        };

        // The outer loop goes in first: RemoveInnerLoopFaces takes the loops from index 1 on as
        // holes.
        auto* outer = new JovBasics::JovLoop();
        face->AddLoop(outer);
        for (const TopologyArrangement::Edge& edge : region.outer)
        {
            int index = -1;
            // This runs before the distance check because it also registers the fold: leaving out
            // a point must not lose the crease that starts there.
            const bool fold = edgeFlag(edge, false, index);
            const Point_2& p = edge.segment.source();
            // The first point is checked too: the loop is closed, so a last point close to it
            // would leave a tiny closing edge.
            if (outer->size() > 0 &&
                (SquaredDistance(p, (*outer)[static_cast<unsigned int>(outer->size() - 1)].first) < tol2 ||
                 SquaredDistance(p, (*outer)[0].first) < tol2))
            {
                closePoints.Add([] { return std::string(); });
                continue;
            }
            outer->AddPoint(p, fold);
        }
        for (const std::vector<TopologyArrangement::Edge>& holeEdges : region.holes)
        {
            auto* hole = new JovBasics::JovLoop();
            face->AddLoop(hole);
            for (const TopologyArrangement::Edge& edge : holeEdges)
            {
                int index = -1;
                const bool fold = edgeFlag(edge, true, index);
                const Point_2& p = edge.segment.source();
                if (hole->size() == 0 ||
                    (SquaredDistance(p, (*hole)[static_cast<unsigned int>(hole->size() - 1)].first) > tol2 &&
                     SquaredDistance(p, (*hole)[0].first) > tol2))
                    hole->AddPoint(p, fold);
            }
        }
    });
    // The passes below delete folds that the index still points to, so it has to go first.
    _pFoldIndex.reset();
    if (dump)
        dump->Close();
    const auto tell = [](const nsCLog::eSeverity& severity, const Skipped& skipped, const std::string& what) {
        if (skipped.count > 0)
            Log(severity, "DoWork",
                std::to_string(skipped.count) + " " + what +
                    (skipped.first.empty() ? "" : "; the first: " + skipped.first));
    };
    tell(nsCLog::WARNING, shortFaces, "faces skipped because their number of points appears inferior to 3");
    tell(nsCLog::WARNING, ignoredFolds,
         "segments of outer loops with more than 1 data attached: FOLD attribute ignored");
    tell(nsCLog::ERROR, ignoredHoleFolds,
         "segments of holes with more than 1 data attached: TYPE_FOLD attribute ignored");
    tell(nsCLog::WARNING, shortFolds, "fold segments of outer loops skipped because length < 1");
    tell(nsCLog::WARNING, shortHoleFolds, "fold segments of holes skipped because length < 1");
    tell(nsCLog::WARNING, closePoints,
         "loop points not inserted: distance from the previous point inferior to tolerance");
    Log(nsCLog::DEBUG, "DoWork", "Number of faces found : " + std::to_string(_faces.size()) + "\n");

    // MergeSplitFolds files folds by their two faces, so folds without a proper pair are removed
    // before it. RemoveInnerLoopFaces passes over faces with folds, so it runs once the folds are
    // settled.
    RemoveIllPairedFolds();
    MergeSplitFolds();
    RemoveInnerLoopFaces();
    if (_debug)
        WriteFacesAndFoldsDumps();
    return 0;
}

// Pairs the edge with a fold made earlier from the neighbouring face, or starts a new fold. The
// first face to meet a crease becomes face 1 and the next one face 2; a further one is logged as
// an error and changes nothing. The fold is returned in each case.
JovFold* JovVisitorTopologyBuilder::AddFold(std::vector<JovFold*>& folds, JovFace* face, const Segment_2& segment)
{
    const auto matches = [&](const JovFold* fold) {
        const Segment_2 own = fold->ToSegment();
        Segment_2 common;
        // The shared stretch need not cover either segment, so creases split differently on the
        // two sides still pair: a fold of length 10 matches an edge over its last 4, as 16 > 1.
        // Touching end to end is not enough.
        return JovBasics::SegmentHelpers::SegmentsColinear(own, segment, 0.01) &&
               JovBasics::SegmentHelpers::NearIntersection(own, segment, common, _tolDistance) &&
               common.squared_length() > 1.0;
    };
    JovFold* match = nullptr;
    if (_pFoldIndex)
    {
        std::vector<std::size_t>& candidates = _pFoldIndex->candidates;
        candidates.clear();
        _pFoldIndex->grid.ForEachIn(_pFoldIndex->Grown(segment),
                                    [&](const std::size_t& item) { candidates.push_back(item); });
        // Sorting puts the candidates back in filing order, so the oldest match wins, as with
        // find_if below; unique drops an item reported from more than one cell.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        const Bbox_2 reach = _pFoldIndex->Grown(segment);
        const double sx = segment.source().x(), sy = segment.source().y();
        const double tx = segment.target().x(), ty = segment.target().y();
        for (const std::size_t& item : candidates)
            if (CGAL::do_overlap(_pFoldIndex->boxes[item], reach) &&
                _pFoldIndex->MayShareOverOne(item, sx, sy, tx, ty) && matches(_pFoldIndex->folds[item]))
            {
                match = _pFoldIndex->folds[item];
                break;
            }
    }
    else
    {
        const auto it = std::find_if(folds.begin(), folds.end(), matches);
        match = it != folds.end() ? *it : nullptr;
    }
    if (match != nullptr)
    {
        if (match->GetFace2() == nullptr)
            match->SetFace2(face);
        else
            Log(nsCLog::ERROR, "AddFold",
                "AddFold: Fold with id = " + std::to_string(match->GetId()) + " already has face ids (" +
                    std::to_string(match->GetFaceId1()) + " | " + std::to_string(match->GetFaceId2()) +
                    "). Attempting to set face2 id to " + std::to_string(face->GetId()) + ".");
        return match;
    }
    JovFold* fold = new JovFold(static_cast<unsigned int>(++_foldCounter));
    fold->AddFoldCurve(JovEntities::JovFoldCurve(segment));
    fold->SetFace1(face);
    folds.push_back(fold);
    if (_pFoldIndex)
    {
        // The number filed is the size before the push, and the box is left ungrown because
        // queries grow theirs by the reach.
        _pFoldIndex->grid.Insert(_pFoldIndex->folds.size(), segment.bbox());
        _pFoldIndex->folds.push_back(fold);
        _pFoldIndex->boxes.push_back(segment.bbox());
        _pFoldIndex->ends.push_back(
            {segment.source().x(), segment.source().y(), segment.target().x(), segment.target().y()});
    }
    return fold;
}

// Deleting a fold changes no other fold's pairing, so one pass in list order removes what the
// repeated search for the first ill-paired fold removes, in the same order.
void JovVisitorTopologyBuilder::RemoveIllPairedFolds()
{
    bool logged = false;
    std::vector<JovFold*> kept;
    kept.reserve(_folds.size());
    for (JovFold* fold : _folds)
    {
        if (fold->IsValidTopo())
        {
            kept.push_back(fold);
            continue;
        }
        // A crease drawn on an outer edge or between unjoined faces is ordinary input: the
        // board is built without it.
        if (!logged)
            Log(nsCLog::WARNING, "DoWork", "Removing ill-paired folds...");
        logged = true;
        Log(nsCLog::DEBUG, "DeleteFold", "Removing fold " + fold->ToString());
        delete fold;
    }
    _folds.swap(kept);
}

// Merging never changes which faces a fold joins, so every fold ends in the first fold of the
// list with the same two faces, merged in list order: what the scan restarted after each merge
// gives, in one pass. Only a fold joining its two faces becomes a head, and no second head
// joins the same two, so the heads are filed by their pair of faces, either way round.
void JovVisitorTopologyBuilder::MergeSplitFolds()
{
    typedef std::pair<const void*, const void*> FacePair;
    struct FacePairHash
    {
        std::size_t operator()(const FacePair& p) const
        {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    std::unordered_map<FacePair, JovFold*, FacePairHash> heads;
    heads.reserve(_folds.size());
    std::vector<JovFold*> kept;
    kept.reserve(_folds.size());
    for (JovFold* fold : _folds)
    {
        JovFold* head = nullptr;
        if (fold->IsValidTopo())
        {
            const void* a = fold->GetFace1();
            const void* b = fold->GetFace2();
            // std::less orders unrelated pointers, which the built-in comparison does not promise.
            // Sorting the two makes (A, B) and (B, A) one key.
            const FacePair faces = std::less<const void*>()(a, b) ? FacePair(a, b) : FacePair(b, a);
            // emplace leaves an existing entry alone, so the earliest fold stays the head and
            // later ones are merged into it.
            const auto filed = heads.emplace(faces, fold);
            if (!filed.second)
                head = filed.first->second;
        }
        if (head == nullptr)
        {
            kept.push_back(fold);
            continue;
        }
        JovFold::MergeFolds(head, fold);
        delete fold;
    }
    _folds.swap(kept);
}

// A deletion only takes away a face that holds holes, so a face passed over stays passed over:
// one pass, testing against the faces still alive, deletes what the restarted scan deletes.
void JovVisitorTopologyBuilder::RemoveInnerLoopFaces()
{
    Log(nsCLog::DEBUG, "DoWork", "Removing innerloop faces...");
    // Maps the key of each hole to the positions of the faces that have it, so a face is compared
    // with a few holders instead of all faces. Loop 0 is the outer one, hence the start at 1.
    std::unordered_map<LoopKey, std::vector<std::size_t>, LoopKeyHash> holders;
    for (std::size_t r = 0; r < _faces.size(); ++r)
        for (std::size_t h = 1; h < _faces[r]->GetNoLoops(); ++h)
            holders[KeyOf(*_faces[r]->GetLoop(h))].push_back(r);
    std::vector<bool> deleted(_faces.size(), false);
    for (std::size_t q = 0; q < _faces.size(); ++q)
    {
        const JovFace* face = _faces[q];
        // A face with folds stays, even when it fills a hole exactly.
        if (face->HasFolds() || face->GetOuterLoop() == nullptr)
            continue;
        const auto bucket = holders.find(KeyOf(*face->GetOuterLoop()));
        if (bucket == holders.end())
            continue;
        // A holder deleted earlier in this pass must be skipped before it is dereferenced, since
        // _faces still has its old pointer.
        const bool scrap = std::any_of(bucket->second.begin(), bucket->second.end(), [&](const std::size_t& r) {
            return !deleted[r] && _faces[r]->IsInnerLoop(*face->GetOuterLoop());
        });
        if (!scrap)
            continue;
        Log(nsCLog::DEBUG, "DeleteFace", "Removing face " + face->ToString());
        delete face;
        deleted[q] = true;
    }
    std::vector<JovFace*> kept;
    for (std::size_t q = 0; q < _faces.size(); ++q)
        if (!deleted[q])
            kept.push_back(_faces[q]);
    _faces.swap(kept);
}

void JovVisitorTopologyBuilder::WriteFacesAndFoldsDumps()
{
    JovSegSerializer faces(GetNewDebugFilePath());
    for (const JovFace* face : _faces)
    {
        const char group = static_cast<char>(face->GetId() & 0xFF);
        for (std::size_t l = 0; l < face->GetNoLoops(); ++l)
        {
            const JovBasics::JovLoop& loop = *face->GetLoop(l);
            const unsigned int n = static_cast<unsigned int>(loop.size());
            for (unsigned int i = 0; i + 1 < n; ++i)
                faces.Write(Segment_2(loop[i].first, loop[i + 1].first), {1, group});
            // The loop does not repeat its first point, so the closing piece from last to first is
            // written apart from the others.
            if (n > 0)
                faces.Write(Segment_2(loop[n - 1].first, loop[0].first), {1, group});
        }
    }
    faces.Close();
    JovSegSerializer folds(GetNewDebugFilePath());
    for (const JovFold* fold : _folds)
        folds.Write(fold->ToSegment(), {6, static_cast<char>(fold->GetId() & 0xFF)});
    folds.Close();
}

void JovVisitorTopologyBuilder::Clear()
{
    for (JovFold* fold : _folds)
        delete fold;
    _folds.clear();
    for (JovFace* face : _faces)
        delete face;
    _faces.clear();
    // The choice and its loops point into what was just deleted.
    _shapeFaces.clear();
    _shapeFolds.clear();
    _loopCollector.Clear();
}

// The fold is looked up first, so a null or unlisted pointer is neither logged nor deleted and
// gives false.
bool JovVisitorTopologyBuilder::DeleteFold(JovFold* fold, const bool& log)
{
    const auto it = std::find(_folds.begin(), _folds.end(), fold);
    if (it == _folds.end())
        return false;
    if (log)
        Log(nsCLog::DEBUG, "DeleteFold", "Removing fold " + fold->ToString());
    delete fold;
    _folds.erase(it);
    return true;
}

bool JovVisitorTopologyBuilder::DeleteFace(JovFace* face)
{
    const auto it = std::find(_faces.begin(), _faces.end(), face);
    if (it == _faces.end())
        return false;
    Log(nsCLog::DEBUG, "DeleteFace", "Removing face " + face->ToString());
    delete face;
    _faces.erase(it);
    return true;
}

// Tells whether a crease of the tree lies on the segment. The index is built on the first call
// that needs it and then reused; it only caches what _tree holds, so Initialize and Finish drop it
// when the tree changes.
bool JovVisitorTopologyBuilder::SegmentIsFold(const Segment_2& segment) const
{
    const double eps = CreaseIndex::Eps;
    if (CreaseIndex::Directed(segment))
    {
        if (!_pCreaseIndex)
            _pCreaseIndex = std::make_unique<CreaseIndex>(_tree);
        const CreaseIndex& index = *_pCreaseIndex;
        bool found = false;
        const auto test = [&](const std::size_t& i) {
            found = found || JovBasics::SegmentHelpers::SegmentsSuperimposed(segment, index.segments[i], eps);
        };
        index.grid.ForEachIn(CreaseIndex::Reach(segment), test);
        std::for_each(index.always.begin(), index.always.end(), test);
        return found;
    }
    // A segment too short or not finite has no useful direction or box, so each crease of the tree
    // is tried.
    for (unsigned int i = 0; i < _tree.GetNoSegments(); ++i)
    {
        Segment_2 candidate;
        unsigned char type = 0;
        _tree.GetSegment(i, candidate, type);
        if (type != 1 && JovBasics::SegmentHelpers::SegmentsSuperimposed(segment, candidate, eps))
            return true;
    }
    return false;
}

// Chooses the first face in list order that contains the point, and what is connected to it
// through folds. If no face contains the point, the result is false and the previous choice stays
// as it was.
bool JovVisitorTopologyBuilder::FindConnectedSetOfFaces(const Point_2& point)
{
    const auto found =
        std::find_if(_faces.begin(), _faces.end(), [&](const JovFace* face) { return face->IsPointInside(point); });
    if (found == _faces.end())
    {
        Log(nsCLog::WARNING, "FindConnectedSetOfFaces",
            "Could not find a face unser point (" + Str(point.x()) + ", " + Str(point.y()) + ")! Existing ...");
        return false;
    }
    _shapeFaces.assign(1, *found);
    _shapeFolds.clear();
    (*found)->GetConnectedFoldsAndFaces(nullptr, _shapeFolds, _shapeFaces);
    Log(nsCLog::DEBUG, "FindConnectedSetOfFaces",
        "Folds in topology builder: " + std::to_string(_folds.size()) +
            " - Folds in shape: " + std::to_string(_shapeFolds.size()));
    Log(nsCLog::DEBUG, "FindConnectedSetOfFaces",
        "Faces in topology builder: " + std::to_string(_faces.size()) +
            " - Faces in shape: " + std::to_string(_shapeFaces.size()));
    if (_allowFaceLoopDetection)
        UpdateFaceLoopCollector();
    return true;
}

// Collects the loops of the chosen faces, applies the rule of the first pattern that fits and
// starts over, because a rule may change the folds and with them the loops. It ends when a whole
// round identifies nothing, so a pattern must not go on identifying a loop once its rule is
// applied. What the collector holds at the end are the loops no pattern identified, which
// HasFoldLoops reports.
void JovVisitorTopologyBuilder::UpdateFaceLoopCollector()
{
    for (;;)
    {
        _loopCollector.Clear();
        const unsigned int maxLength = static_cast<unsigned int>(_shapeFaces.size());
        for (const JovFace* face : _shapeFaces)
            _loopCollector.Add(face->GetFaceLoops(maxLength));
        bool applied = false;
        for (const JovEntities::JovFaceLoop& loop : _loopCollector.GetLoops())
        {
            for (const auto& pattern : _patterns)
            {
                JovEntities::JovFoldRule* rule = nullptr;
                if (!pattern->identifyPattern(loop, rule))
                    continue;
                const JovFold* master = rule->GetMasterFold();
                Log(nsCLog::INFO, "UpdateFaceLoopCollector",
                    "Identified pattern " + pattern->GetName() + " on face loop " + loop.ToString() +
                        " : applying rule on fold " + (master != nullptr ? master->ToString() : std::string()));
                rule->Apply();
                applied = true;
                break;
            }
            // loop belongs to the collector that the next round clears, so the walk stops as soon
            // as a rule has been applied.
            if (applied)
                break;
        }
        if (!applied)
            return;
    }
}

bool JovVisitorTopologyBuilder::HasFoldLoops() const { return !_loopCollector.IsEmpty() && _allowFaceLoopDetection; }

// The reference reaches into _loopCollector, so it must not be kept past the next choice of faces,
// shape creation or Clear. An empty collector throws; HasFoldLoops tells beforehand.
const JovEntities::JovFaceLoop& JovVisitorTopologyBuilder::GetFirstFaceLoop() const
{
    if (_loopCollector.IsEmpty())
        throw std::runtime_error("Loop collector is empty! Cannot return any loop");
    return _loopCollector.GetLoop(0);
}

// Makes a shape of the faces and folds chosen by FindConnectedSetOfFaces, which must have
// succeeded before. It works once per choice: the choice is emptied here, so a second call returns
// null. The unnamed number is ignored.
JovEntities::JovShapeFoldable* JovVisitorTopologyBuilder::CreateShapeFoldable(const int& step, const double& angle,
                                                                              const double& /*unused*/,
                                                                              const std::string& name)
{
    if (_shapeFaces.empty() || _pFactory == nullptr)
    {
        Log(nsCLog::WARNING, "CreateShapeFoldable", "No face chosen: no foldable shape is created.");
        return nullptr;
    }
    // The shape owns them from the call on, even when making it fails half-way: the builder must
    // neither keep nor hand them out again.
    std::vector<JovFace*> faces;
    std::vector<JovFold*> folds;
    faces.swap(_shapeFaces);
    folds.swap(_shapeFolds);
    _loopCollector.Clear();
    const std::unordered_set<const JovFace*> givenFaces(faces.begin(), faces.end());
    const std::unordered_set<const JovFold*> givenFolds(folds.begin(), folds.end());
    const auto chosenFace = [&](const JovFace* f) { return givenFaces.count(f) != 0; };
    const auto chosenFold = [&](const JovFold* f) { return givenFolds.count(f) != 0; };
    // remove_if keeps the remaining faces in their order and erase cuts the tail. The chosen
    // objects themselves are not deleted, only dropped from the lists.
    _faces.erase(std::remove_if(_faces.begin(), _faces.end(), chosenFace), _faces.end());
    _folds.erase(std::remove_if(_folds.begin(), _folds.end(), chosenFold), _folds.end());

    JovEntities::JovShapeFoldable* shape = _pFactory->CreateNewShapeFoldable(
        name, 0, faces, folds, _thickness, _foldRelativePosition, _initialReferential, step, angle, true);
    shape->SetMaterial(CGAL::eSide::INTERIOR, _interiorMaterial);
    shape->SetMaterial(CGAL::eSide::EXTERIOR, _exteriorMaterial);
    shape->SetMaterial(CGAL::eSide::EDGE, _edgeMaterial);

    // What is left stays with the builder, so a further point can be chosen to make another shape
    // from it.
    if (!_faces.empty())
    {
        std::string text = "Remaining faces: " + std::to_string(_faces.size()) + " { ";
        for (const JovFace* face : _faces)
            text += std::to_string(face->GetId()) + " ";
        Log(nsCLog::DEBUG, "CreateShapeFoldable", text + "}");
    }
    if (!_folds.empty())
    {
        std::string text = "Remaining folds:" + std::to_string(_folds.size()) + " { ";
        for (const JovFold* fold : _folds)
            text += fold->ToString() + " | ";
        Log(nsCLog::DEBUG, "CreateShapeFoldable", text + "}");
    }
    return shape;
}
} // namespace JovTools
