#include <JovFactory/JovFace.h>

#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovShapeFoldable.h>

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
    if (polygon.size() > 0 && polygon.is_simple() && polygon.is_clockwise_oriented())
        std::reverse(polygon.vertices_begin() + 1, polygon.vertices_end());
}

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
        return equal;
    }
    return false;
}

Triangle_2 CounterClockwise(const Triangle_2& t)
{
    const Point_2& a = t[0];
    const Point_2& b = t[1];
    const Point_2& c = t[2];
    if ((b.y() - a.y()) * (c.x() - a.x()) > (b.x() - a.x()) * (c.y() - a.y()))
        return Triangle_2(a, c, b);
    return t;
}
} // namespace

JovFace::JovFace(const unsigned int& id) : _id(id) {}

JovFace::~JovFace()
{
    const std::vector<JovFold*> folds = _folds;
    for (JovFold* fold : folds)
    {
        if (fold->GetFace1() == this)
            fold->SetFace1(nullptr);
        else if (fold->GetFace2() == this)
            fold->SetFace2(nullptr);
    }
}

void JovFace::AddLoop(JovBasics::JovLoop* loop) { _loops.emplace_back(loop); }

double JovFace::OuterArea() const { return _loops.empty() ? 0.0 : _loops.front()->GetArea(); }

Point_2 JovFace::GetCentroid() const
{
    return _loops.empty() ? Point_2(0.0, 0.0) : _loops.front()->GetCentroid();
}

bool JovFace::IsPointInside(const Point_2& point) const
{
    if (_loops.empty())
        return false;
    const Polygon_2 outer = _loops.front()->GetPolygon();
    if (outer.size() > 0 && !outer.is_simple())
    {
        JOV_LOG(nsCLog::ERROR, "JovFace::IsPointInside",
                "JovFace::IsPointInside() -> Face " + std::to_string(_id) + " main loop is not simple!");
        return false;
    }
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
                candidates.erase(it);
                break;
            }
        }
    }
    return result;
}

void JovFace::AddFold(JovFold* fold)
{
    if (!Contains(_folds, fold))
        _folds.push_back(fold);
}

void JovFace::RemoveFold(const JovFold* fold)
{
    auto it = std::find(_folds.begin(), _folds.end(), fold);
    if (it != _folds.end())
        _folds.erase(it);
}

bool JovFace::HasFold(const JovFold* fold) const { return std::find(_folds.begin(), _folds.end(), fold) != _folds.end(); }

std::vector<const JovFold*> JovFace::GetFolds() const { return std::vector<const JovFold*>(_folds.begin(), _folds.end()); }

JovFold* JovFace::GetFoldToFace(const JovFace* other) const
{
    for (JovFold* fold : _folds)
        if (fold->GetOtherFace(this) == other)
            return fold;
    return nullptr;
}

JovFold* JovFace::GetFoldFromFaces(const JovFace* a, const JovFace* b) { return a->GetFoldToFace(b); }

bool JovFace::FoldObeysRule(const JovFold* fold) const { return GetMasterRule(fold) != nullptr; }

const JovFoldRule* JovFace::GetMasterRule(const JovFold* fold) const
{
    for (const JovFold* other : _folds)
        if (other != fold && other->GetFoldRule() != nullptr && other->GetFoldRule()->IsSlave(fold))
            return other->GetFoldRule();
    return nullptr;
}

JovLoopCollector JovFace::GetFaceLoops(const unsigned int& maxLength) const
{
    const std::vector<const JovFace*> path{this};
    JovLoopCollector result;
    // Only loops of the shortest length survive, so no descent needs to go deeper: bounding it
    // from the start finds the same loops in the same order without walking the long paths.
    const unsigned int bound = std::min(maxLength, ShortestLoopLength());
    if (bound == std::numeric_limits<unsigned int>::max())
        return result;
    for (const JovFold* fold : _folds)
    {
        if (fold->HasFoldRule())
            continue;
        const JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr)
            continue;
        unsigned int limit = bound;
        result.CompareAndSaveSmallest(other->GetLoopsTo(this, this, path, limit));
    }
    return result;
}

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

JovLoopCollector JovFace::GetLoopsTo(const JovFace* target, const JovFace* from,
                                     const std::vector<const JovFace*>& path, unsigned int& maxLength) const
{
    std::vector<const JovFace*> newPath(path);
    newPath.push_back(this);
    JovLoopCollector local;
    if (newPath.size() > maxLength)
        return local;
    for (const JovFold* fold : _folds)
    {
        if (fold->HasFoldRule())
            continue;
        const JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr || other == from)
            continue;
        if (other == target)
        {
            local.CompareAndSaveSmallest(JovFaceLoop(newPath));
            maxLength = local.GetMinLoopLength();
        }
        else if (std::find(newPath.begin(), newPath.end(), other) == newPath.end())
            local.CompareAndSaveSmallest(other->GetLoopsTo(target, this, newPath, maxLength));
    }
    return local;
}

void JovFace::GetConnectedFoldsAndFaces(const JovFace* from, std::vector<JovFold*>& folds,
                                        std::vector<JovFace*>& faces) const
{
    for (JovFold* fold : _folds)
    {
        if (fold->GetFace1() != this && fold->GetFace2() != this)
            continue;
        JovFace* other = fold->GetOtherFace(this);
        if (other == nullptr || other == from)
            continue;
        if (!Contains(folds, fold))
            folds.push_back(fold);
        if (Contains(faces, other))
            continue;
        faces.push_back(other);
        other->GetConnectedFoldsAndFaces(this, folds, faces);
    }
}

void JovFace::RemoveNonConnectedFolds(std::vector<JovFold*>& shapeFolds)
{
    for (;;)
    {
        auto dangling = std::find_if(_folds.begin(), _folds.end(),
                                     [](const JovFold* fold) { return fold->GetFace2() == nullptr; });
        if (dangling == _folds.end())
            return;
        JovFold* fold = *dangling;
        JOV_LOG(nsCLog::DEBUG, "JovFace::RemoveNonConnectedFolds",
                "JovFace::RemoveNonConnectedFolds() -> Face : " + std::to_string(_id) +
                    " - Fold : " + std::to_string(fold->GetId()));
        _folds.erase(dangling);
        auto owned = std::find(shapeFolds.begin(), shapeFolds.end(), fold);
        if (owned != shapeFolds.end())
        {
            shapeFolds.erase(owned);
            delete fold;
        }
    }
}

void JovFace::InitializeAngles(const JovFace* from, const double& angle, const int& step, unsigned int& counter,
                               std::vector<JovFace*>& visited)
{
    visited.push_back(this);
    _id = ++counter;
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
        if (fold->HasFoldRule())
        {
            JOV_LOG(nsCLog::INFO, "JovFace::InitializeAngles",
                    "Fold " + fold->ToString() + " not initialized : " + " carries fold rule!");
            continue;
        }
        if (!fold->IsObeyingFoldRule())
            fold->SetAngleSteps({{0, 0.0}, {1, angle}}, 1);
        other->InitializeAngles(this, angle, step, counter, visited);
    }
}

void JovFace::GetFoldData(const JovFace* from, const JovFold* fold, const std::vector<std::pair<int, double>>& steps,
                          std::vector<JovFoldData>& out, std::vector<const JovFace*>& visited) const
{
    visited.push_back(this);
    JovFoldData data;
    data._faceKey = std::to_string(_id);
    if (from == nullptr)
        data._parentFaceKey = "#";
    else
    {
        data._parentFaceKey = std::to_string(from->GetId());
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

void JovFace::ProcessVisitor(JovFaceVisitor* visitor, JovFace* from, JovShapeFoldable* shape,
                             std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                             const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job)
{
    Walk(visitor, from, shape, visited, strategy, T, entity, job, false);
}

void JovFace::ProcessVisitor(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                             std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                             const Aff_transformation_3& T, const JovEntity3D* entity,
                             JovBasics::JovJob* job) const
{
    Walk(visitor, from, shape, visited, strategy, T, entity, job, true);
}

void JovFace::Walk(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                   std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                   const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job,
                   bool liftHinge) const
{
    visited.push_back(this);
    if (job != nullptr)
    {
        job->OnProgress(static_cast<int>(visited.size()), "");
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
        if (strategy != nullptr)
            strategy->SetFace(this, other);
        double z = 0.0;
        if (liftHinge)
        {
            const double a = fold->GetAngle(strategy, entity, false);
            double r = shape->GetFoldRelativePosition();
            if (std::fabs(a - 180.0) < 0.1 || std::fabs(a + 180.0) < 0.1 || !visitor->IsThicknessAware())
                r = 0.0;
            z = a > 0.0 ? r * shape->GetThickness() : (1.0 - r) * shape->GetThickness();
        }
        const Point_2 p0 = fold->Pt0();
        const Point_2 p1 = fold->Pt1();
        const Point_3 start = T(Point_3(p0.x(), p0.y(), z));
        fold->SetWalkPoints(start, T(Point_3(p1.x(), p1.y(), z)));
        const Vector_3 axis = T(fold->direction3(this));
        const double angle = fold->GetAngle(strategy, entity, false);
        const Aff_transformation_3 R =
            JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, axis, start);
        other->Walk(visitor, this, shape, visited, strategy, R * T, entity, job, liftHinge);
    }
}

const JovShapeFoldable* JovFace::CheckFoldable(const JovEntity3D* entity)
{
    if (entity == nullptr || entity->GetCode() != JovEntity::CODE_SHAPE_FOLDABLE)
        throw std::runtime_error("Invalid type!");
    return static_cast<const JovShapeFoldable*>(entity);
}

void JovFace::DrawSolid(JovGraphics*, const JovEntity3D* entity) const
{
    CheckFoldable(entity);
    // The board's surface and edge meshes are not built by faces yet.
    throw std::logic_error("Not implemented!");
}

void JovFace::DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const
{
    const double thickness = CheckFoldable(entity)->GetThickness();
    for (const auto& loop : _loops)
    {
        const std::size_t n = loop->size();
        const auto edge = [&](std::size_t i, std::size_t j) {
            const Point_2& a = (*loop)[static_cast<unsigned int>(i)].first;
            const Point_2& b = (*loop)[static_cast<unsigned int>(j)].first;
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), 0.0), Point_3(b.x(), b.y(), 0.0));
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), thickness), Point_3(b.x(), b.y(), thickness));
        };
        for (std::size_t k = 1; k < n; ++k)
            edge(k - 1, k);
        if (n > 0)
            edge(n - 1, 0);
    }
}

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
            const Triangle_2 t = CounterClockwise(mesh->GetTriangleFull(i));
            renderer->DrawTriangle(Point_3(t[0].x(), t[0].y(), 0.0), up, Point_3(t[1].x(), t[1].y(), 0.0), up,
                                   Point_3(t[2].x(), t[2].y(), 0.0), up);
        }
    }
    renderer->EnableOffsetFill(false);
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
    const JovBasics::JovMesh2D* mesh = GetMesh2D();
    text << " Triangles = " << (mesh != nullptr ? mesh->GetNoTriangles() : 0u) << "\n";
    return text.str();
}
} // namespace JovEntities
