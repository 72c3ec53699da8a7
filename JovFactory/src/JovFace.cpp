/*
 * Represents one flat panel of a foldable board: an outline with cut-outs, and the folds that join
 * it to neighbouring panels. Faces and folds form a graph, and most of the work is recursive walks
 * over it that carry a list of visited faces, since panels can be joined in a ring. Walk
 * accumulates the transformation of each panel from the fold angles and hands it to a visitor.
 * Changes to ids or folds are announced through FaceWalkHelpers::TopologyChanged. The drawing
 * methods turn the loops and their cached triangulation into surface and edge meshes.
 */
#include <JovFactory/JovFace.h>

#include "BoardTextures.h"
#include "FaceWalkHelpers.h"

#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovFaceVisitorComputeIntersection.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovBasics/BendingFaceMesher.h>
#include <JovBasics/GBbox_2.h>
#include <JovBasics/JovMesh3D.h>
#include <JovBasics/PointHelpers.h>
#include <JovBasics/TriangleHelpers.h>

#include <JovBasics/JovJob.h>
#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovBasics/JovMesh2DBuilder.h>
#include <JovBasics/SegmentHelpers.h>
#include <JovBasics/TransformationHelpers.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace JovEntities
{
namespace
{
template <class T>
bool Contains(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Reverses a clockwise simple polygon keeping vertex 0 first.
void MakeCounterClockwise(Polygon_2& polygon)
{
    // CGAL defines the orientation of simple polygons only, so simplicity is tested first.
    // Reversing from the second vertex turns v0 v1 v2 v3 into v0 v3 v2 v1.
    if (polygon.size() > 0 && polygon.is_simple() && polygon.is_clockwise_oriented())
        std::reverse(polygon.vertices_begin() + 1, polygon.vertices_end());
}

// Tells whether two rings list the same vertices in the same direction, whichever vertex they
// start from: A B C D equals C D A B, matched at start 2. Coordinates are compared exactly,
// without a tolerance.
bool SameCycle(const Polygon_2& hole, const Polygon_2& given)
{
    if (hole.size() == 0 && given.size() == 0)
        return true;
    if (hole.size() != given.size())
        return false;
    const std::size_t n = hole.size();
    for (std::size_t start = 0; start < n; ++start)
    {
        if (given[start] != hole[0])
            continue;
        bool equal = true;
        for (std::size_t k = 0; equal && k < n; ++k)
            equal = given[(start + k) % n] == hole[k];
        // The first vertex equal to hole[0] decides, which is enough as long as a ring does not
        // repeat a vertex.
        return equal;
    }
    return false;
}

Triangle_2 CounterClockwise(const Triangle_2& t)
{
    const Point_2& a = t[0];
    const Point_2& b = t[1];
    const Point_2& c = t[2];
    // True for a clockwise triangle, which gets two vertices swapped: (0,0), (0,1), (1,0) gives 1
    // > 0 and becomes (0,0), (1,0), (0,1). A flat triangle gives equality and is kept.
    if ((b.y() - a.y()) * (c.x() - a.x()) > (b.x() - a.x()) * (c.y() - a.y()))
        return Triangle_2(a, c, b);
    return t;
}
} // namespace

JovFace::JovFace(const unsigned int& id) : _id(id) {}

JovFace::~JovFace()
{
    // Works on a copy, so the loop stays valid even if a fold takes itself off _folds while its
    // face is being cleared. The folds themselves are not deleted here.
    const std::vector<JovFold*> folds = _folds;
    for (JovFold* fold : folds)
    {
        if (fold->GetFace1() == this)
            fold->SetFace1(nullptr);
        else if (fold->GetFace2() == this)
            fold->SetFace2(nullptr);
    }
}

// Takes ownership of the loop. The first loop added is the outline and later ones are cut-outs.
// Loops have to be added before the first GetMesh2D call, whose result is kept.
void JovFace::AddLoop(JovBasics::JovLoop* loop) { _loops.emplace_back(loop); }

double JovFace::OuterArea() const { return _loops.empty() ? 0.0 : _loops.front()->GetArea(); }

Point_2 JovFace::GetCentroid() const { return _loops.empty() ? Point_2(0.0, 0.0) : _loops.front()->GetCentroid(); }

bool JovFace::IsPointInside(const Point_2& point) const
{
    if (_loops.empty())
        return false;
    const Polygon_2 outer = _loops.front()->GetPolygon();
    // Has to precede the bounded_side call below, because CGAL requires a simple polygon there. An
    // empty outline is not reported and is refused by the size test instead.
    if (outer.size() > 0 && !outer.is_simple())
    {
        JOV_LOG(nsCLog::ERROR, "JovFace::IsPointInside",
                "JovFace::IsPointInside() -> Face " + std::to_string(_id) + " main loop is not simple!");
        return false;
    }
    // A point exactly on the outline counts as outside, and so does one on the border of a cut-out
    // further down.
    if (outer.size() < 3 || outer.bounded_side(point) != CGAL::ON_BOUNDED_SIDE)
        return false;
    // A click in a cut-out finds no board.
    for (std::size_t i = 1; i < _loops.size(); ++i)
    {
        const Polygon_2 hole = _loops[i]->GetPolygon();
        if (hole.size() >= 3 && hole.is_simple() && hole.bounded_side(point) != CGAL::ON_UNBOUNDED_SIDE)
            return false;
    }
    return true;
}

// Compares with the cut-outs only, never with the outline at index 0. Both rings are turned
// counterclockwise first, so the direction in which the caller lists the loop does not matter.
bool JovFace::IsInnerLoop(const JovBasics::JovLoop& loop) const
{
    Polygon_2 given = loop.GetPolygon();
    MakeCounterClockwise(given);
    for (std::size_t i = 1; i < _loops.size(); ++i)
    {
        Polygon_2 hole = _loops[i]->GetPolygon();
        MakeCounterClockwise(hole);
        if (SameCycle(hole, given))
            return true;
    }
    return false;
}

const JovBasics::JovMesh2D* JovFace::GetMesh2D() const
{
    // The separate flag remembers that the mesh was attempted, so a builder that returned no mesh
    // is not run again on each call. Callers have to cope with null.
    if (!_meshBuilt)
    {
        std::vector<JovBasics::JovLoop*> loops;
        for (const auto& loop : _loops)
            loops.push_back(loop.get());
        _pMesh2D.reset(JovBasics::JovMesh2DBuilder(loops).GetMesh());
        _meshBuilt = true;
    }
    return _pMesh2D.get();
}

// Returns the folds lying on one loop, in the order of its edges and at most one per edge. Matched
// folds are taken out of candidates, so passing the same list for loop after loop assigns each
// fold once. The index must refer to an existing loop.
std::vector<const JovFold*> JovFace::GetFoldsOnLoop(const std::size_t& index,
                                                    std::vector<const JovFold*>& candidates) const
{
    std::vector<const JovFold*> result;
    const Polygon_2 polygon = _loops[index]->GetPolygon();
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k)
    {
        const Segment_2 edge(polygon[k], polygon[(k + 1) % n]);
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
        {
            if (JovBasics::SegmentHelpers::SegmentsSuperimposed((*it)->ToSegment(), edge, LAYOUT_TOLERANCE))
            {
                result.push_back(*it);
                // Erasing invalidates the iterator, so the inner loop has to be left right after
                // this.
                candidates.erase(it);
                break;
            }
        }
    }
    return result;
}

void JovFace::SetId(const unsigned int& id)
{
    // Renumbering to the same id is no change and is not announced.
    if (id != _id)
        FaceWalkHelpers::TopologyChanged();
    _id = id;
}

void JovFace::AddFold(JovFold* fold)
{
    // A fold is listed once however often it is added, and only a real change is announced.
    if (!Contains(_folds, fold))
    {
        _folds.push_back(fold);
        FaceWalkHelpers::TopologyChanged();
    }
}

void JovFace::RemoveFold(const JovFold* fold)
{
    auto it = std::find(_folds.begin(), _folds.end(), fold);
    if (it != _folds.end())
    {
        _folds.erase(it);
        FaceWalkHelpers::TopologyChanged();
    }
}

bool JovFace::HasFold(const JovFold* fold) const
{
    return std::find(_folds.begin(), _folds.end(), fold) != _folds.end();
}

std::vector<const JovFold*> JovFace::GetFolds() const
{
    return std::vector<const JovFold*>(_folds.begin(), _folds.end());
}

// When two faces share several folds, the first one listed here is returned.
JovFold* JovFace::GetFoldToFace(const JovFace* other) const
{
    for (JovFold* fold : _folds)
        if (fold->GetOtherFace(this) == other)
            return fold;
    return nullptr;
}

JovFold* JovFace::GetFoldFromFaces(const JovFace* a, const JovFace* b) { return a->GetFoldToFace(b); }

bool JovFace::FoldObeysRule(const JovFold* fold) const { return GetMasterRule(fold) != nullptr; }

// A fold is governed by a rule when another fold of this same face carries one that names it as
// slave. Rules on folds of other faces are not looked at, so the answer can differ between the two
// faces of a fold.
const JovFoldRule* JovFace::GetMasterRule(const JovFold* fold) const
{
    for (const JovFold* other : _folds)
        if (other != fold && other->GetFoldRule() != nullptr && other->GetFoldRule()->IsSlave(fold))
            return other->GetFoldRule();
    return nullptr;
}

// Collects the shortest closed chains of faces that start and end at this face. Folds with a rule
// are not crossed.
JovLoopCollector JovFace::GetFaceLoops(const unsigned int& maxLength) const
{
    const std::vector<const JovFace*> path{this};
    JovLoopCollector result;
    // Only loops of the shortest length survive, so no descent needs to go deeper: bounding it
    // from the start finds the same loops in the same order without walking the long paths.
    const unsigned int bound = std::min(maxLength, ShortestLoopLength());
    // The largest value means that no loop exists and the caller set no limit either, so the
    // search is skipped.
    if (bound == std::numeric_limits<unsigned int>::max())
        return result;
    for (const JovFold* fold : _folds)
    {
        if (fold->HasFoldRule())
            continue;
        const JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr)
            continue;
        // GetLoopsTo lowers its limit through the reference, so each neighbour starts with its own
        // copy.
        unsigned int limit = bound;
        result.CompareAndSaveSmallest(other->GetLoopsTo(this, this, path, limit));
    }
    return result;
}

// Four faces 1-2-3-4 joined in a ring, seen from 1: faces 2 and 4 get distance 1 with their own
// labels, and 3 is reached through 2 at distance 2. Face 4 then meets 3 under another label, which
// gives 1 + 2 + 1 = 4. The largest unsigned value is returned when there is no loop.
unsigned int JovFace::ShortestLoopLength() const
{
    // Breadth-first from this face, each face labelled with the neighbour of this face its path
    // starts with: the shortest loop closes across a fold between faces of different labels.
    struct Reached
    {
        unsigned int distance;
        const JovFace* branch;
    };
    std::unordered_map<const JovFace*, Reached> reached{{this, {0, nullptr}}};
    std::deque<const JovFace*> queue{this};
    unsigned int shortest = std::numeric_limits<unsigned int>::max();
    while (!queue.empty())
    {
        const JovFace* face = queue.front();
        queue.pop_front();
        const Reached here = reached.at(face);
        // The queue yields faces by growing distance, so a loop not yet seen is at least 2 *
        // distance + 1 long. With a shortest loop of 4, the search stops at the first face at
        // distance 2.
        if (2 * here.distance + 1 >= shortest)
            break;
        for (const JovFold* fold : face->_folds)
        {
            if (fold->HasFoldRule())
                continue;
            const JovFace* other = fold->GetOtherFace(face);
            if (other == nullptr || other == face || other == this)
                continue;
            const auto found = reached.find(other);
            if (found == reached.end())
            {
                reached.emplace(other, Reached{here.distance + 1, face == this ? other : here.branch});
                queue.push_back(other);
            }
            else if (face != this && found->second.branch != here.branch)
                shortest = std::min(shortest, here.distance + found->second.distance + 1);
        }
    }
    return shortest;
}

// Depth-first search for the way back to target. The path already holds target as its first face,
// so its size is the loop length: in the ring above it grows from 1 2 to 1 2 3 and 1 2 3 4, and
// the fold from 4 back to 1 closes a loop of 4.
JovLoopCollector JovFace::GetLoopsTo(const JovFace* target, const JovFace* from,
                                     const std::vector<const JovFace*>& path, unsigned int& maxLength) const
{
    std::vector<const JovFace*> newPath(path);
    newPath.push_back(this);
    JovLoopCollector local;
    // A path as long as the limit is still allowed, so further loops of the same shortest length
    // are found too.
    if (newPath.size() > maxLength)
        return local;
    for (const JovFold* fold : _folds)
    {
        if (fold->HasFoldRule())
            continue;
        const JovFace* other = fold->GetOtherFace(this);
        // Skipping the face just left also keeps a neighbour of target from closing a loop of two
        // faces across the fold it was entered by.
        if (other == nullptr || other == from)
            continue;
        if (other == target)
        {
            local.CompareAndSaveSmallest(JovFaceLoop(newPath));
            // The caller shares this limit, so branches searched later give up as soon as they get
            // longer than the loop found.
            maxLength = local.GetMinLoopLength();
        }
        else if (std::find(newPath.begin(), newPath.end(), other) == newPath.end())
            local.CompareAndSaveSmallest(other->GetLoopsTo(target, this, newPath, maxLength));
    }
    return local;
}

// Gathers what can be reached from this face. The faces list also serves as the record of visited
// faces, so the caller should pass it empty or holding only faces to be left out. In a ring the
// start face is added as well, once the walk comes round to it.
void JovFace::GetConnectedFoldsAndFaces(const JovFace* from, std::vector<JovFold*>& folds,
                                        std::vector<JovFace*>& faces) const
{
    for (JovFold* fold : _folds)
    {
        // Passes over a listed fold that names this face on neither side.
        if (fold->GetFace1() != this && fold->GetFace2() != this)
            continue;
        JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr || other == from)
            continue;
        if (!Contains(folds, fold))
            folds.push_back(fold);
        // The fold was recorded above all the same: a fold that closes a ring leads to a known
        // face but is itself new.
        if (Contains(faces, other))
            continue;
        faces.push_back(other);
        other->GetConnectedFoldsAndFaces(this, folds, faces);
    }
}

// Drops the folds of this face that have no second face. Those found in shapeFolds are removed
// from there and deleted; others are only unlisted and stay with their owner.
void JovFace::RemoveNonConnectedFolds(std::vector<JovFold*>& shapeFolds)
{
    for (;;)
    {
        // Searches from the start each round, because the erase below invalidates iterators into
        // _folds.
        auto dangling =
            std::find_if(_folds.begin(), _folds.end(), [](const JovFold* fold) { return fold->GetFace2() == nullptr; });
        if (dangling == _folds.end())
            return;
        JovFold* fold = *dangling;
        JOV_LOG(nsCLog::DEBUG, "JovFace::RemoveNonConnectedFolds",
                "JovFace::RemoveNonConnectedFolds() -> Face : " + std::to_string(_id) +
                    " - Fold : " + std::to_string(fold->GetId()));
        // Both lists have to let go of the fold before it is deleted, or they would keep a
        // dangling pointer.
        _folds.erase(dangling);
        FaceWalkHelpers::TopologyChanged();
        auto owned = std::find(shapeFolds.begin(), shapeFolds.end(), fold);
        if (owned != shapeFolds.end())
        {
            shapeFolds.erase(owned);
            delete fold;
        }
    }
}

// Numbers the faces depth-first and gives the folds it crosses their starting angles. With counter
// at 0 the first face becomes 1, its first reachable neighbour 2, and so on. A fold that leads to
// a visited face keeps its angle steps, because the positions of both its faces already follow
// from other folds.
void JovFace::InitializeAngles(const JovFace* from, const double& angle, const int& step, unsigned int& counter,
                               std::vector<JovFace*>& visited)
{
    visited.push_back(this);
    SetId(++counter);
    // The recursion and the angle changes run over a copy, so they cannot disturb this loop even
    // if _folds changes.
    const std::vector<JovFold*> folds = _folds;
    for (JovFold* fold : folds)
    {
        JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr || other == from)
            continue;
        if (Contains(visited, other))
        {
            JOV_LOG(nsCLog::INFO, "JovFace::InitializeAngles",
                    "Fold " + fold->ToString() + " not initialized : " + " already traversed!");
            continue;
        }
        // Such a fold is not crossed either, so the face behind it is numbered only if another
        // fold leads there.
        if (fold->HasFoldRule())
        {
            JOV_LOG(nsCLog::INFO, "JovFace::InitializeAngles",
                    "Fold " + fold->ToString() + " not initialized : " + " carries fold rule!");
            continue;
        }
        // A fold that follows a rule keeps its steps, yet the walk still goes on across it.
        if (!fold->IsObeyingFoldRule())
            fold->SetAngleSteps({{0, 0.0}, {1, angle}}, 1);
        other->InitializeAngles(this, angle, step, counter, visited);
    }
}

// Writes the fold tree as parent and child keys, one entry per face with the parent before its
// children. Unlike Walk and InitializeAngles, it also crosses folds that carry a rule.
void JovFace::GetFoldData(const JovFace* from, const JovFold* fold, const std::vector<std::pair<int, double>>& steps,
                          std::vector<JovFoldData>& out, std::vector<const JovFace*>& visited) const
{
    visited.push_back(this);
    JovFoldData data;
    data._faceKey = std::to_string(_id);
    // The root gets the parent key # and no steps, since no fold leads to it.
    if (from == nullptr)
        data._parentFaceKey = "#";
    else
    {
        data._parentFaceKey = std::to_string(from->GetId());
        // A fold without steps of its own is listed as going from 0 degrees at step 0 to 90 at
        // step 1.
        data._steps = steps.empty() ? std::vector<std::pair<int, double>>{{0, 0.0}, {1, 90.0}} : steps;
        data._folded = fold != nullptr && fold->GetTransitionState() == 0;
    }
    out.push_back(data);
    for (const JovFold* next : _folds)
    {
        const JovFace* other = next->GetOtherFace(this);
        if (other == nullptr || other == from || Contains(visited, other))
            continue;
        other->GetFoldData(this, next, next->GetAngleSteps(), out, visited);
    }
}

// The entry points differ only in the readOnly flag that ends up in JovFold::GetAngle: this one
// passes false, the const overload true. ProcessVisitorAdvancing is const as well but passes
// false. Choosing another overload therefore changes how angles are asked for.
void JovFace::ProcessVisitor(JovFaceVisitor* visitor, JovFace* from, JovShapeFoldable* shape,
                             std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                             const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job)
{
    Walk(visitor, from, shape, visited, strategy, T, entity, job, false);
}

void JovFace::ProcessVisitor(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                             std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                             const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job) const
{
    Walk(visitor, from, shape, visited, strategy, T, entity, job, true);
}

void JovFace::ProcessVisitorAdvancing(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                                      std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                                      const Aff_transformation_3& T, const JovEntity3D* entity,
                                      JovBasics::JovJob* job) const
{
    Walk(visitor, from, shape, visited, strategy, T, entity, job, false);
}

// Visits the faces depth-first, each once, with T placing the current face in space. In a ring a
// face is placed through the first path that reaches it, and the fold closing the ring is not
// crossed. The caller provides visited, whose faces are treated as done.
void JovFace::Walk(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                   std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                   const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job, bool readOnly,
                   bool markWalk) const
{
    visited.push_back(this);
    if (job != nullptr)
    {
        job->OnProgress(static_cast<int>(visited.size()), "");
        // While an abort request stands, the calls still pending in the recursion return here too,
        // so no further face reaches the visitor.
        if (job->IsAbortRequested())
            return;
    }
    visitor->ProcessFace(this, from, T);
    for (const JovFold* fold : _folds)
    {
        if (fold->HasFoldRule())
            continue;
        const JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr || other == from || Contains(visited, other))
            continue;
        // The strategy learns which two faces are being crossed before it is used to ask for the
        // angle of the fold between them.
        if (strategy != nullptr)
            strategy->SetFace(this, other);
        const double angle = fold->GetAngle(strategy, entity, readOnly);
        // Without a shape (a bare face graph) the board has no thickness to lift the hinge in.
        const double z =
            shape != nullptr ? FaceWalkHelpers::HingeHeight(*shape, angle, visitor->IsThicknessAware()) : 0.0;
        const Point_2 p0 = fold->Pt0();
        const Point_2 p1 = fold->Pt1();
        // The hinge is given in flat layout coordinates; T carries it to where the current face
        // already stands, and z lifts it within the board.
        const Point_3 start = T(Point_3(p0.x(), p0.y(), z));
        if (markWalk)
            fold->SetWalkPoints(start, T(Point_3(p1.x(), p1.y(), z)));
        // Transforming a vector leaves out the translation, so only the direction of the fold
        // turns. It depends on the face the fold is crossed from.
        const Vector_3 axis = T(fold->direction3(this));
        const Aff_transformation_3 R =
            JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, axis, start);
        // R is built from the hinge in its placed position, so it has to act after T. With T the
        // identity, a fold along x = 100 at height 0 and an angle of 90, the layout point (150, 0,
        // 0) of the next face lands at x = 100, 50 above or below the first face depending on the
        // axis direction.
        other->Walk(visitor, this, shape, visited, strategy, R * T, entity, job, readOnly, markWalk);
    }
}

// The code test justifies the cast, and null is refused as well. The BuildMesh methods cast
// without this test, so their callers must pass a foldable shape.
const JovShapeFoldable* JovFace::CheckFoldable(const JovEntity3D* entity)
{
    if (entity == nullptr || entity->GetCode() != JovEntity::CODE_SHAPE_FOLDABLE)
        throw std::runtime_error("Invalid type!");
    return static_cast<const JovShapeFoldable*>(entity);
}

void JovFace::ComputeIntersectionWithSolid(const Aff_transformation_3& T, const JovFace* from,
                                           const JovShapeFoldable* shape, const JovFoldingStrategy* strategy,
                                           std::vector<const JovFace*>& visited,
                                           const std::vector<Triangle_3>& triangles, std::vector<Segment_2>& segments,
                                           const JovSolid* solid, JovBasics::JovJob* job) const
{
    // The tracing visitor is not initialised, so segments keeps what it holds.
    JovFaceVisitorComputeIntersection trace(triangles, &segments);
    // Asks for angles read-only, and the last argument leaves the walk points of the folds
    // untouched, so tracing does not disturb what an earlier walk recorded there.
    Walk(&trace, from, shape, visited, strategy, T, solid, job, true, false);
}

namespace
{
// Heights of the interior and exterior surfaces in the face meshes.
void LayoutHeights(const JovShapeFoldable& shape, const int& layout, double& interior, double& exterior)
{
    const double t = shape.GetThickness();
    const double r = shape.GetFoldRelativePosition();
    // In layout 1 the fold line lies at height 0 within the board: thickness 4 and relative
    // position 0.25 give -1 and 3. Other layouts put the interior at 0 and the exterior at 4.
    interior = layout == 1 ? -r * t : 0.0;
    exterior = layout == 1 ? (1.0 - r) * t : t;
}

// Quad k of a band: the edge from a to b between the heights bottom and top.
void SetQuad(JovBasics::JovMesh3D& mesh, unsigned int k, const Point_2& a, const Point_2& b, double bottom, double top)
{
    // Each quad has four vertices of its own, so neighbouring edges do not share normals. The
    // order is a and b at the bottom, then b and a at the top.
    const Point_3 points[4] = {Point_3(a.x(), a.y(), bottom), Point_3(b.x(), b.y(), bottom), Point_3(b.x(), b.y(), top),
                               Point_3(a.x(), a.y(), top)};
    const Vector_3 normal = JovBasics::TriangleHelpers::Normal(points[3], points[0], points[2]);
    for (unsigned int i = 0; i < 4; ++i)
    {
        mesh.SetPoint(4 * k + i, points[i]);
        mesh.SetNormal(4 * k + i, normal);
    }
    // Quad k owns vertices 4k to 4k + 3 and triangles 2k and 2k + 1, so quad 2 fills 8 to 11 and 4
    // to 5. The winding faces the right-hand side of the edge from a to b, which is the outside of
    // a counterclockwise outline.
    mesh.SetTriangle(2 * k, JovBasics::Tri_(4 * k + 3, 4 * k, 4 * k + 2));
    mesh.SetTriangle(2 * k + 1, JovBasics::Tri_(4 * k + 2, 4 * k, 4 * k + 1));
}

void SetQuadTexture(JovBasics::JovMesh3D& mesh, unsigned int k, const Point_2& a0, const Point_2& b0, const Point_2& b1,
                    const Point_2& a1)
{
    mesh.SetTextureCoord(4 * k, a0);
    mesh.SetTextureCoord(4 * k + 1, b0);
    mesh.SetTextureCoord(4 * k + 2, b1);
    mesh.SetTextureCoord(4 * k + 3, a1);
}

// Texture span along a cut edge by flute direction; false leaves the coordinates at (0, 0).
bool CutSpan(const int& flute, double L, double s, double length, const Point_2& a, const Point_2& b, double& u0,
             double& u1)
{
    // L must be positive. By running length, an edge of 10 starting at 30 with L = 20 spans 1.5 to
    // 2. The other two directions use the position of the edge instead, so with FLUTE_X an edge
    // parallel to y gets the same coordinate at both ends.
    switch (flute)
    {
    case JovShapeFoldable::FLUTE_RUNNING_LENGTH:
        u0 = s / L;
        u1 = (s + length) / L;
        return true;
    case JovShapeFoldable::FLUTE_X:
        u0 = a.x() / L;
        u1 = b.x() / L;
        return true;
    case JovShapeFoldable::FLUTE_Y:
        u0 = a.y() / L;
        u1 = b.y() / L;
        return true;
    default:
        return false;
    }
}

void DrawSide(JovGraphics* renderer, const JovBasics::JovMesh3D& mesh, const JovMaterial& material,
              const JovTextureWrapperBase* wrapper)
{
    // A null wrapper fails the cast and is passed over, so boards without textures can come
    // through here.
    if (const auto* multi = dynamic_cast<const JovTextureWrapperMulti*>(wrapper))
        multi->ComputeMinMaxItems();
    const bool normalPass = renderer->IsRenderingMode(JovGraphics::RenderingNormal);
    const bool textured = BoardTextures::HasTexture(wrapper) && normalPass;
    // Other passes need the geometry alone, so they leave the material untouched and draw without
    // texture.
    if (normalPass)
        renderer->SetMaterial(material, wrapper);
    renderer->DrawMesh(mesh, textured, false);
}
} // namespace

// Lifts the flat triangulation to the height of one surface, keeping its vertex and triangle
// indices. A face that has no triangulation gives an empty mesh.
JovBasics::JovMesh3D JovFace::BuildMeshSide(const JovShapeFoldable* shape, const int& layout, bool exterior) const
{
    const CGAL::eSide side = exterior ? CGAL::eSide::EXTERIOR : CGAL::eSide::INTERIOR;
    const JovTextureWrapperMulti* wrapper = BoardTextures::RefreshedMulti(*shape, side);
    double zInt = 0.0, zExt = 0.0;
    LayoutHeights(*shape, layout, zInt, zExt);
    const JovBasics::JovMesh2D* flat = GetMesh2D();
    if (flat == nullptr)
        return JovBasics::JovMesh3D();
    JovBasics::JovMesh3D mesh(flat->GetNoPoints(), flat->GetNoTriangles());
    const double z = exterior ? zExt : zInt;
    const Vector_3 normal(0.0, 0.0, exterior ? 1.0 : -1.0);
    const bool textured = BoardTextures::HasTexture(wrapper);
    for (unsigned int i = 0; i < flat->GetNoPoints(); ++i)
    {
        const Point_2& p = flat->GetPoint(i);
        mesh.SetPoint(i, Point_3(p.x(), p.y(), z));
        mesh.SetNormal(i, normal);
        if (textured)
            mesh.SetTextureCoord(i, BoardTextures::TexCoordOf(wrapper, p, side));
    }
    for (unsigned int i = 0; i < flat->GetNoTriangles(); ++i)
    {
        const JovBasics::Tri_& t = flat->GetTriangle(i);
        // The interior is seen from below, so two corners are swapped to make the winding agree
        // with the downward normal.
        mesh.SetTriangle(i, exterior ? t : JovBasics::Tri_(t.first, t.third, t.second));
    }
    return mesh;
}

JovBasics::JovMesh3D JovFace::BuildMeshExterior(const JovEntity3D* entity, const int& layout) const
{
    return BuildMeshSide(static_cast<const JovShapeFoldable*>(entity), layout, true);
}

JovBasics::JovMesh3D JovFace::BuildMeshInterior(const JovEntity3D* entity, const int& layout) const
{
    return BuildMeshSide(static_cast<const JovShapeFoldable*>(entity), layout, false);
}

JovBasics::JovMesh3D JovFace::BuildMeshEdgesCut(const JovEntity3D* entity, const int& layout) const
{
    // FillEdgeBands skips a band whose mesh pointer is null; BuildMeshEdges passes both pointers
    // and gets the two bands in one run.
    JovBasics::JovMesh3D cut;
    FillEdgeBands(static_cast<const JovShapeFoldable*>(entity), layout, &cut, nullptr);
    return cut;
}

JovBasics::JovMesh3D JovFace::BuildMeshEdgesFold(const JovEntity3D* entity, const int& layout) const
{
    JovBasics::JovMesh3D fold;
    FillEdgeBands(static_cast<const JovShapeFoldable*>(entity), layout, nullptr, &fold);
    return fold;
}

void JovFace::BuildMeshEdges(const JovEntity3D* entity, const int& layout, JovBasics::JovMesh3D& cut,
                             JovBasics::JovMesh3D& fold) const
{
    FillEdgeBands(static_cast<const JovShapeFoldable*>(entity), layout, &cut, &fold);
}

// Raises a quad over each loop edge between the two surfaces and puts it in the cut or the fold
// band. The flag of a loop entry belongs to the edge from its point to the next one, the last edge
// returning to the first point.
void JovFace::FillEdgeBands(const JovShapeFoldable* shape, const int& layout, JovBasics::JovMesh3D* cut,
                            JovBasics::JovMesh3D* fold) const
{
    const JovTextureWrapperMulti* exterior = BoardTextures::RefreshedMulti(*shape, CGAL::eSide::EXTERIOR);
    const JovTextureWrapperSingle* edge = shape->GetTextureWrapperEdge();
    double bottom = 0.0, top = 0.0;
    LayoutHeights(*shape, layout, bottom, top);
    unsigned int noCuts = 0, noFolds = 0;
    for (const auto& loop : _loops)
    {
        noCuts += loop->countCutSegments();
        noFolds += loop->countFoldSegments();
    }
    // The meshes are sized from the loops' own counts and then filled by index, so those counts
    // have to agree with the edges the loop below does not skip.
    if (cut != nullptr)
        cut->Initialize(4 * noCuts, 2 * noCuts);
    if (fold != nullptr)
        fold->Initialize(4 * noFolds, 2 * noFolds);
    // One image along the edge covers its aspect ratio times the thickness; an image without
    // extent (or a board without thickness) leaves the coordinates at (0, 0) rather than infinite.
    const double L = edge != nullptr ? edge->GetAspectRatio() * shape->GetThickness() : 0.0;
    const bool cutTextured = cut != nullptr && BoardTextures::HasTexture(edge) && L > 0.0;
    const bool foldTextured = fold != nullptr && BoardTextures::HasTexture(exterior);
    unsigned int kCut = 0, kFold = 0;
    for (const auto& loop : _loops)
    {
        const std::size_t n = loop->size();
        // The running length starts anew for each loop, so a cut-out does not continue the image
        // of the outline.
        double s = 0.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const JovBasics::JovLoop::Entry& start = (*loop)[static_cast<unsigned int>(i)];
            const Point_2& a = start.first;
            const Point_2& b = (*loop)[static_cast<unsigned int>((i + 1) % n)].first;
            // Coinciding points have no usable direction for a normal, so they produce no quad and
            // take no index.
            if (JovBasics::PointHelpers::AreEqual(a, b, LAYOUT_TOLERANCE))
                continue;
            const double length = std::sqrt(CGAL::squared_distance(a, b));
            if (!start.second && cut != nullptr)
            {
                SetQuad(*cut, kCut, a, b, bottom, top);
                double u0 = 0.0, u1 = 0.0;
                if (cutTextured && CutSpan(shape->GetFluteDir(), L, s, length, a, b, u0, u1))
                    SetQuadTexture(*cut, kCut, Point_2(u0, 0), Point_2(u1, 0), Point_2(u1, 1), Point_2(u0, 1));
                ++kCut;
            }
            else if (start.second && fold != nullptr)
            {
                SetQuad(*fold, kFold, a, b, bottom, top);
                if (foldTextured)
                {
                    const Point_2 ta = BoardTextures::TexCoordOf(exterior, a, CGAL::eSide::EXTERIOR);
                    const Point_2 tb = BoardTextures::TexCoordOf(exterior, b, CGAL::eSide::EXTERIOR);
                    // The bottom and top corners share coordinates, so the exterior image is drawn
                    // down through the thickness of the fold edge.
                    SetQuadTexture(*fold, kFold, ta, tb, tb, ta);
                }
                ++kFold;
            }
            // Fold edges add to the length as well, which keeps the image on the next cut edge at
            // its true place along the outline.
            s += length;
        }
    }
}

// An entry with a false flag is a cut edge and one with a true flag a fold edge. A face without
// loops answers false here and in HasEdgeFolds.
bool JovFace::HasEdgeCuts() const
{
    for (const auto& loop : _loops)
        for (const auto& entry : *loop)
            if (!entry.second)
                return true;
    return false;
}

bool JovFace::HasEdgeFolds() const
{
    for (const auto& loop : _loops)
        for (const auto& entry : *loop)
            if (entry.second)
                return true;
    return false;
}

void JovFace::SetBending(const bool& bending, const Vector_2& direction, const JovBasics::BendingFunction* law)
{
    _bending = bending;
    // Switching bending off keeps the law and the mesher, which the drawing methods ignore while
    // the flag is false.
    if (!bending)
        return;
    _pBendingLaw = law;
    if (_loops.empty())
        throw std::invalid_argument("A face without loops cannot be bent");
    auto mesher = std::make_unique<JovBasics::BendingFaceMesher>(JovBasics::GBbox_2(direction, *_loops.front()));
    // The slices have to exist before BuildSliceMeshes distributes the loops over them.
    mesher->CreateSlices(law, BENDING_SLICES);
    std::vector<JovBasics::JovLoop*> loops;
    for (const auto& loop : _loops)
        loops.push_back(loop.get());
    mesher->BuildSliceMeshes(loops);
    // Stored only once complete, so a failure above leaves the previous mesher in place.
    _pBendingMesher = std::move(mesher);
}

// Draws the panel as a closed body from four meshes: two surfaces and two edge bands. The shape
// decides the materials, and fold edges take the exterior one because they continue that surface
// round the bend.
void JovFace::DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const
{
    const JovShapeFoldable* shape = CheckFoldable(entity);
    JovBasics::JovMesh3D exterior, interior, cutEdges, foldEdges;
    // Both tests are needed, because SetBending raises the flag before it can throw for a face
    // without loops, and then there is no mesher. A bent face fills three meshes only, so
    // foldEdges stays empty.
    if (_bending && _pBendingMesher != nullptr)
        _pBendingMesher->GetMeshes(1.0, shape->GetThickness(), exterior, interior, cutEdges);
    else
    {
        exterior = BuildMeshExterior(shape, 0);
        interior = BuildMeshInterior(shape, 0);
        BuildMeshEdges(shape, 0, cutEdges, foldEdges);
    }
    const JovTextureWrapperBase* exteriorWrapper = shape->GetTextureWrapper(CGAL::eSide::EXTERIOR);
    DrawSide(renderer, exterior, shape->GetMaterial(CGAL::eSide::EXTERIOR), exteriorWrapper);
    DrawSide(renderer, interior, shape->GetMaterial(CGAL::eSide::INTERIOR),
             shape->GetTextureWrapper(CGAL::eSide::INTERIOR));
    DrawSide(renderer, cutEdges, shape->GetMaterial(CGAL::eSide::EDGE), shape->GetTextureWrapperEdge());
    DrawSide(renderer, foldEdges, shape->GetMaterial(CGAL::eSide::EXTERIOR), exteriorWrapper);
}

void JovFace::DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const
{
    const double thickness = CheckFoldable(entity)->GetThickness();
    if (_bending && _pBendingMesher != nullptr)
    {
        std::vector<Segment_3> segments;
        _pBendingMesher->GetWireFrameSegments(1.0, thickness, segments);
        for (const Segment_3& segment : segments)
            renderer->DrawSegment3D(segment.source(), segment.target());
        return;
    }
    for (const auto& loop : _loops)
    {
        const std::size_t n = loop->size();
        // Draws one outline edge twice, on the lower and on the upper surface. No upright lines
        // are drawn at the corners.
        const auto edge = [&](std::size_t i, std::size_t j) {
            const Point_2& a = (*loop)[static_cast<unsigned int>(i)].first;
            const Point_2& b = (*loop)[static_cast<unsigned int>(j)].first;
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), 0.0), Point_3(b.x(), b.y(), 0.0));
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), thickness), Point_3(b.x(), b.y(), thickness));
        };
        for (std::size_t k = 1; k < n; ++k)
            edge(k - 1, k);
        // The loop does not repeat its first point, so the closing edge is drawn separately.
        if (n > 0)
            edge(n - 1, 0);
    }
}

// Draws the unfolded panel at height 0, outline first and then the triangles in the second pen
// colour. Bending and thickness play no part.
void JovFace::DrawFlat(JovGraphics* renderer, const JovEntity3D*) const
{
    renderer->EnableOffsetFill(true);
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    for (const auto& loop : _loops)
    {
        const std::size_t n = loop->size();
        for (std::size_t k = 0; k < n; ++k)
        {
            const Point_2& a = (*loop)[static_cast<unsigned int>(k)].first;
            const Point_2& b = (*loop)[static_cast<unsigned int>((k + 1) % n)].first;
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), 0.0), Point_3(b.x(), b.y(), 0.0));
        }
    }
    renderer->SetPen(0xFFFFFF, 1.0f, JovGraphics::PenStyleSolid);
    if (const JovBasics::JovMesh2D* mesh = GetMesh2D())
    {
        const Vector_3 up(0.0, 0.0, 1.0);
        for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
        {
            // The builder's triangles may turn either way; counterclockwise order makes the
            // winding agree with the upward normal.
            const Triangle_2 t = CounterClockwise(mesh->GetTriangleFull(i));
            renderer->DrawTriangle(Point_3(t[0].x(), t[0].y(), 0.0), up, Point_3(t[1].x(), t[1].y(), 0.0), up,
                                   Point_3(t[2].x(), t[2].y(), 0.0), up);
        }
    }
    // This is a setting of the renderer, not of the face, so it has to be reset for whatever is
    // drawn next.
    renderer->EnableOffsetFill(false);
}

// Each fold gets this face along with the shape, so a fold shared by two faces is drawn once from
// either side when both are asked.
void JovFace::DrawFolds(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovShapeFoldable* shape,
                        const JovEntity3D* entity) const
{
    for (const JovFold* fold : _folds)
        fold->Draw(renderer, strategy, this, shape, entity);
}

std::string JovFace::ToString() const
{
    std::ostringstream text;
    text << "FaceId = " << _id << " Folds = { ";
    for (const JovFold* fold : _folds)
        text << fold->GetId() << " ";
    text << "}\n";
    for (std::size_t k = 0; k < _loops.size(); ++k)
    {
        text << "Loop " << k << " = { ";
        for (const auto& entry : *_loops[k])
            text << "(" << entry.first.x() << "," << entry.first.y() << ") ";
        text << "}\n";
    }
    // Asking for the count triangulates the face if that has not happened yet, so even a printout
    // fixes the cached mesh.
    const JovBasics::JovMesh2D* mesh = GetMesh2D();
    text << " Triangles = " << (mesh != nullptr ? mesh->GetNoTriangles() : 0u) << "\n";
    return text.str();
}
} // namespace JovEntities
