#include <JovTools/JovFoldRuleCorner.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>

#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include <CGAL/intersections.h>

#include <cmath>
#include <stdexcept>

using JovBasics::TransformationHelpers;
using JovBasics::VectorHelpers;
using JovEntities::JovFold;

namespace JovTools
{
namespace
{
int g_noSteps = 20;

// Length along the fold from the corner to the foot of M.
const double FOOT_DISTANCE = 100.0;
// Raised slave folds closer than this (degrees) mean the gusset has closed flat.
const double CLOSED_ANGLE = 2.0;

Point_3 Lift(const Point_2& p) { return Point_3(p.x(), p.y(), 0.0); }
Point_2 Drop(const Point_3& p) { return Point_2(p.x(), p.y()); }

// The single crossing point of two segments; false for none or an overlap.
bool CrossingPoint(const Segment_2& s, const Segment_2& t, Point_2& crossing)
{
    if (s.is_degenerate() || t.is_degenerate())
        return false;
    const auto result = CGAL::intersection(s, t);
    const Point_2* p = result ? boost::get<Point_2>(&*result) : nullptr;
    if (p == nullptr)
        return false;
    crossing = *p;
    return true;
}
} // namespace

JovFoldRuleCorner::JovFoldRuleCorner(const JovEntities::JovFaceLoop& loop, JovFold* master) : JovFoldRule(loop, master)
{
}

JovFoldRuleCorner::JovFoldRuleCorner(const JovFoldRuleCorner& other)
    : JovFoldRule(other), _mode(other._mode), _defaultAngle(other._defaultAngle)
{
}

JovFoldRuleCorner& JovFoldRuleCorner::operator=(const JovFoldRuleCorner& other)
{
    if (this != &other)
    {
        JovFoldRule::operator=(other);
        _mode = other._mode;
        _defaultAngle = other._defaultAngle;
        _initialized = false;
        _pathFromFirstWall.clear();
        _pathFromSecondWall.clear();
    }
    return *this;
}

void JovFoldRuleCorner::SetNoSteps(const int& steps)
{
    if (steps >= 2)
        g_noSteps = steps;
}

int JovFoldRuleCorner::GetNoSteps() { return g_noSteps; }

JovFoldRuleCorner::Folds JovFoldRuleCorner::GetFolds() const
{
    const JovEntities::JovFaceLoop& loop = GetFaceLoop();
    Folds folds{loop.GetFold(0, 1), loop.GetFold(1, 2), loop.GetFold(2, 3), loop.GetFold(3, 4), loop.GetFold(4, 0)};
    if (loop.GetNoFaces() != 5 || folds.f01 == nullptr || folds.f12 == nullptr || folds.f23 == nullptr ||
        folds.f34 == nullptr || folds.f40 == nullptr)
        throw std::runtime_error("JovFoldRuleCorner::Initialize() -> One fold could not be retrieved...");
    return folds;
}

bool JovFoldRuleCorner::IsDrivenSlave(const JovFold* fold) const
{
    if (fold == nullptr || GetFaceLoop().GetNoFaces() != 5)
        return false;
    return fold == GetFaceLoop().GetFold(1, 2) || fold == GetFaceLoop().GetFold(3, 4);
}

bool JovFoldRuleCorner::IsSlave(const JovFold* fold) const { return JovFoldRule::IsSlave(fold) || IsDrivenSlave(fold); }

bool JovFoldRuleCorner::HasDefaultAngle(const JovFold* fold) const
{
    return fold != nullptr && GetFaceLoop().GetNoFaces() == 5 && fold == GetFaceLoop().GetFold(1, 2);
}

void JovFoldRuleCorner::SetMode(const unsigned int& mode)
{
    _mode = mode;
    _initialized = false;
}

double JovFoldRuleCorner::Pick(const JovFold* fold, const double& s1, const double& s2) const
{
    return fold == GetFaceLoop().GetFold(1, 2) ? s1 : s2;
}

double JovFoldRuleCorner::GetAngle(const JovFold* fold, const JovEntities::JovFoldingStrategy* strategy,
                                   const JovEntities::JovEntity3D* entity) const
{
    if (!IsDrivenSlave(fold))
        return JovFoldRule::GetAngle(fold, strategy, entity);
    const Folds folds = GetFolds();
    double s1 = 0.0, s2 = 0.0;
    ComputeAngles(folds.f01->GetAngle(strategy, entity, true), folds.f40->GetAngle(strategy, entity, true), s1, s2);
    return Pick(fold, s1, s2);
}

unsigned int JovFoldRuleCorner::GetInterpSize(const JovFold*) const
{
    const JovFold* f01 = GetFaceLoop().GetFold(0, 1);
    return f01 != nullptr ? f01->GetInterpSize() : 0;
}

std::pair<double, double> JovFoldRuleCorner::GetPairAt(const JovFold* fold, const int& index) const
{
    if (!IsDrivenSlave(fold))
        return JovFoldRule::GetPairAt(fold, index);
    const Folds folds = GetFolds();
    const std::pair<double, double> first = folds.f01->GetInterpPairAt(index);
    const std::pair<double, double> second = folds.f40->GetInterpPairAt(index);
    double s1 = 0.0, s2 = 0.0;
    ComputeAngles(first.second, second.second, s1, s2);
    return fold == folds.f12 ? std::make_pair(first.first, s1) : std::make_pair(second.first, s2);
}

double JovFoldRuleCorner::GetInterpAngle(const JovFold* fold, const double& time) const
{
    if (!IsDrivenSlave(fold))
        return JovFoldRule::GetInterpAngle(fold, time);
    const Folds folds = GetFolds();
    double s1 = 0.0, s2 = 0.0;
    ComputeAngles(folds.f01->GetInterpAngle(time), folds.f40->GetInterpAngle(time), s1, s2);
    return Pick(fold, s1, s2);
}

JovEntities::JovFoldRule* JovFoldRuleCorner::Clone(const JovEntities::JovFaceLoop& loop, JovFold* master) const
{
    return new JovFoldRuleCorner(loop, master);
}

Point_2 JovFoldRuleCorner::IntersectFolds(const JovFold* a, const JovFold* b)
{
    const Line_2 lineB(b->Pt0(), b->Pt1());
    const Line_2 lineA(a->Pt0(), a->Pt1());
    const auto result = CGAL::intersection(lineB, lineA);
    const Point_2* p = result ? boost::get<Point_2>(&*result) : nullptr;
    if (p == nullptr)
        throw std::runtime_error("Failed to compute ptInter!");
    return *p;
}

Vector_2 JovFoldRuleCorner::GetVector2FromFoldLeaving(const JovFold* fold, const Point_2& point)
{
    const Vector_2 u = fold->UnitVector2();
    if (CGAL::squared_distance(fold->Pt1(), point) > CGAL::squared_distance(fold->Pt0(), point))
        return u;
    return -u;
}

void JovFoldRuleCorner::Initialize() const
{
    const Folds folds = GetFolds();
    const JovEntities::JovFaceLoop& loop = GetFaceLoop();

    const Point_2 P = IntersectFolds(folds.f01, folds.f12);
    const Vector_2 v = GetVector2FromFoldLeaving(folds.f12, P);
    const Point_2 Q = P + FOOT_DISTANCE * v;
    const Line_2 perpendicular(Q, v.perpendicular(CGAL::COUNTERCLOCKWISE));
    const Line_2 diagonal(folds.f23->Pt0(), folds.f23->Pt1());
    const auto result = CGAL::intersection(perpendicular, diagonal);
    const Point_2* m = result ? boost::get<Point_2>(&*result) : nullptr;
    if (m == nullptr)
        throw std::runtime_error("Failed to compute ptM_2!");
    const Point_3 M = Lift(*m);
    const Point_3 P1 = Lift(P);
    const Point_3 P2 = Lift(IntersectFolds(folds.f34, folds.f40));

    const int n = g_noSteps;
    const Vector_3 axis1 = folds.f12->direction3(loop[1]);
    const Vector_3 axis2 = folds.f34->direction3(loop[4]);
    std::vector<Point_3> first, second;
    first.reserve(n);
    second.reserve(n);
    for (int k = 0; k < n; ++k)
    {
        const double th = k * 180.0 / (n - 1) + (_mode != 0 ? 180.0 : 0.0);
        first.push_back(TransformationHelpers::ComputeAngleAxisRotationDeg(th, axis1, P1)(M));
        second.push_back(TransformationHelpers::ComputeAngleAxisRotationDeg(th, axis2, P2)(M));
    }
    _pathFromFirstWall.swap(first);
    _pathFromSecondWall.swap(second);
    _initialized = true;
}

void JovFoldRuleCorner::ComputeAngles(const double& a, const double& b, double& s1, double& s2) const
{
    if (!_initialized)
        Initialize();
    const Folds folds = GetFolds();
    const JovEntities::JovFaceLoop& loop = GetFaceLoop();

    const Point_3 K = Lift(IntersectFolds(folds.f01, folds.f40));
    const Aff_transformation_3 Ta =
        TransformationHelpers::ComputeAngleAxisRotationDeg(a, folds.f01->direction3(loop[0]), K);
    const Aff_transformation_3 Tb =
        TransformationHelpers::ComputeAngleAxisRotationDeg(b, folds.f40->direction3(loop[0]), K);

    const std::size_t n = _pathFromFirstWall.size();
    std::vector<Segment_2> first, second;
    first.reserve(n - 1);
    second.reserve(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k)
    {
        first.emplace_back(Drop(Ta(_pathFromFirstWall[k])), Drop(Ta(_pathFromFirstWall[k + 1])));
        second.emplace_back(Drop(Tb(_pathFromSecondWall[k])), Drop(Tb(_pathFromSecondWall[k + 1])));
    }

    const double step = 180.0 / static_cast<double>(n - 1);
    const double offset = _mode != 0 ? 180.0 : 0.0;
    bool found = false;
    for (std::size_t i = 0; i < second.size() && !found; ++i)
        for (std::size_t j = 0; j < first.size() && !found; ++j)
        {
            Point_2 X;
            if (!CrossingPoint(second[i], first[j], X))
                continue;
            const double along1 = std::sqrt(CGAL::squared_distance(X, first[j].source()) / first[j].squared_length());
            const double along2 = std::sqrt(CGAL::squared_distance(X, second[i].source()) / second[i].squared_length());
            s1 = (static_cast<double>(j) + along1) * step + offset;
            s2 = (static_cast<double>(i) + along2) * step + offset;
            found = true;
        }

    const double g =
        VectorHelpers::AngleDegBetweenVectors3(Ta.transform(folds.f12->direction3(loop[1])),
                                               Tb.transform(folds.f34->direction3(loop[3])), Vector_3(0.0, 0.0, 1.0));
    if (!found || std::fabs(g) < CLOSED_ANGLE)
    {
        double r1 = 0.0, r2 = 0.0;
        ComputeFinalAngles(a, b, r1, r2);
        s1 = r1;
        s2 = 180.0;
    }
}

bool JovFoldRuleCorner::ComputeFinalAngles(const double& a, const double& b, double& r1, double& r2) const
{
    const Folds folds = GetFolds();
    const JovEntities::JovFaceLoop& loop = GetFaceLoop();
    const Vector_3 d01 = folds.f01->direction3(loop[0]);
    const Vector_3 d40 = folds.f40->direction3(loop[0]);
    const Point_3 K = Lift(IntersectFolds(folds.f01, folds.f40));
    const Vector_3 none(0.0, 0.0, 0.0);
    r1 = VectorHelpers::AngleDegBetweenVectors3(
        d01, TransformationHelpers::ComputeAngleAxisRotationDeg(b, d40, K).transform(d01), none);
    r2 = VectorHelpers::AngleDegBetweenVectors3(
        d40, TransformationHelpers::ComputeAngleAxisRotationDeg(a, d01, K).transform(d40), none);
    return true;
}
} // namespace JovTools
