/*
 * Replaces the corner of two segments with a straight chamfer or a tangent arc, and can take that
 * back and repeat it. The base command finds where the carrier lines of the segments cross,
 * describes each segment from its far end towards that crossing, and leaves the choice of cut
 * points and the new entity to MakeCorner of the derived command. The end points are kept as they
 * were and as they became, so undo and redo only write points and move the same entity out of the
 * drawing or back in.
 */
#include <Jov3D/CommandChamfer.h>

#include <JovBasics/VectorHelpers.h>
#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <CGAL/intersections.h>

#include <cmath>
#include <optional>

namespace UNDO
{
namespace
{
// Gives no point for a degenerate line, for parallel lines and for coincident ones; the callers
// take that as "no corner here".
std::optional<Point_2> LineCrossing(const Line_2& a, const Line_2& b)
{
    if (a.is_degenerate() || b.is_degenerate())
        return std::nullopt;
    const auto result = CGAL::intersection(a, b);
    if (!result)
        return std::nullopt;
    // Two coincident lines intersect in a whole line, so the result then holds a Line_2 and this
    // cast gives null.
    if (const Point_2* p = boost::get<Point_2>(&*result))
        return *p;
    return std::nullopt;
}

// Lines that are almost parallel can cross so far away that a coordinate overflows; such a point
// must not reach the segments.
bool IsFinite(const Point_2& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
} // namespace

CommandCorner::CommandCorner(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* first,
                             JovEntities::JovSegment* second, const double& value)
    : Command(id, factory), _pFirst(first), _pSecond(second), _value(value), _created(factory)
{
    if (_pFirst == nullptr || _pSecond == nullptr)
        ThrowDeadlyError("Invalid segment");
    // The order, first segment then second and Pt0 before Pt1, is the one Apply writes in.
    _old[0] = _pFirst->Pt0();
    _old[1] = _pFirst->Pt1();
    _old[2] = _pSecond->Pt0();
    _old[3] = _pSecond->Pt1();
}

// The pen of the first segment decides for the new entity; a segment without a pen counts as cut.
unsigned char CommandCorner::PenCode() const
{
    const JovEntities::JovPen* pen = _pFirst->GetPen();
    return pen != nullptr ? pen->GetCode() : JovEntities::JovPen::PENCUT;
}

void CommandCorner::Apply(const Point_2 points[4])
{
    _pFirst->Pt0() = points[0];
    _pFirst->Pt1() = points[1];
    _pSecond->Pt0() = points[2];
    _pSecond->Pt1() = points[3];
}

bool CommandCorner::Execute()
{
    try
    {
        // Redo: the corner is not computed again. The entity has to be out, otherwise the command
        // is in force already and the points stay as they are.
        if (_pCreated != nullptr)
        {
            if (!_created.IsOut())
                return false;
            Apply(_new);
            return _created.Restore();
        }
        // Written as a negated "greater than" so that NaN is refused too.
        if (!(_value > 0.0) || !std::isfinite(_value) || _pFirst == _pSecond)
            return false;
        const std::optional<Point_2> corner = LineCrossing(_pFirst->ToLine_2(), _pSecond->ToLine_2());
        if (!corner || !IsFinite(*corner))
            return false;
        const Point_2& i = *corner;
        // Describes a segment by its far end, the unit vector from there to the corner, and the
        // distance between them. The near end is not used, so a segment that stops short of the
        // corner or runs past it is handled alike: (0,0)-(8,0) with the corner at (10,0) gives far
        // (0,0), toCorner (1,0) and length 10. The length is not zero, as LineCrossing has refused
        // segments whose two ends coincide.
        const auto sideOf = [&](const JovEntities::JovSegment& s) {
            // On a tie the second point is the far end.
            const Point_2 far =
                CGAL::squared_distance(s.Pt0(), i) > CGAL::squared_distance(s.Pt1(), i) ? s.Pt0() : s.Pt1();
            const double length = std::sqrt(CGAL::squared_distance(far, i));
            return Side{far, (i - far) / length, length};
        };
        const Side first = sideOf(*_pFirst);
        const Side second = sideOf(*_pSecond);
        Point_2 firstEnd;
        Point_2 secondEnd;
        JovEntities::JovEntity2D* created = MakeCorner(i, first, second, firstEnd, secondEnd);
        if (created == nullptr)
            return false;
        _created.Add(created);
        created->SetLayer(_pFirst->GetLayer());
        _pCreated = created;
        // The far end becomes Pt0 whichever end it was, so a segment that started at the corner
        // runs the other way afterwards; _old brings its direction back.
        _new[0] = first.far;
        _new[1] = firstEnd;
        _new[2] = second.far;
        _new[3] = secondEnd;
        Apply(_new);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool CommandCorner::Unexecute()
{
    try
    {
        // TakeOut refuses an entity that is already out, so a second undo in a row leaves the
        // points alone.
        if (_pCreated == nullptr || !_created.TakeOut())
            return false;
        Apply(_old);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// The value is the distance cut off along each side, measured from the corner. With far ends (0,0)
// and (10,10), the corner at (10,0) and a value of 3, both lengths are 10 and the chamfer runs
// from (7,0) to (10,3); a value of 10 is refused.
JovEntities::JovEntity2D* CommandChamfer::MakeCorner(const Point_2&, const Side& first, const Side& second,
                                                     Point_2& firstEnd, Point_2& secondEnd)
{
    // The chamfer must leave a piece of each segment: otherwise it would turn a segment round.
    if (!(_value < first.length) || !(_value < second.length))
        return nullptr;
    firstEnd = first.far + (first.length - _value) * first.toCorner;
    secondEnd = second.far + (second.length - _value) * second.toCorner;
    return _pFactory->CreateNewSegment(PenCode(), _pFirst->GetGroup(), firstEnd, secondEnd);
}

// The centre of the arc is where the two lines, each shifted inwards by the radius, cross. With
// far ends (0,0) and (10,10), the corner at (10,0) and radius 3, the shifted lines are y = 3 and x
// = 7, the centre is (7,3), and the segments are cut at (7,0) and (10,3).
JovEntities::JovEntity2D* CommandRounding::MakeCorner(const Point_2&, const Side& first, const Side& second,
                                                      Point_2& firstEnd, Point_2& secondEnd)
{
    const double r = _value;
    const auto offsetLine = [r](const Side& side, const Side& other) {
        const Vector_2 n(-side.toCorner.y(), side.toCorner.x());
        // The normal may point to either side; the sign of the product tells whether the other
        // segment's far end lies there, and so which way is inwards.
        const Vector_2 offset = (other.far - side.far) * n > 0 ? r * n : -r * n;
        return Line_2(side.far + offset, side.far + side.length * side.toCorner + offset);
    };
    const std::optional<Point_2> centre = LineCrossing(offsetLine(first, second), offsetLine(second, first));
    if (!centre || !IsFinite(*centre))
        return nullptr;
    const Point_2& c = *centre;
    // The tangent points: the feet of c on both segments, strictly past their far ends.
    const double t1 = (c - first.far) * first.toCorner;
    const double t2 = (c - second.far) * second.toCorner;
    if (!(t1 > 0.0 && t1 <= first.length) || !(t2 > 0.0 && t2 <= second.length))
        return nullptr;
    firstEnd = first.far + t1 * first.toCorner;
    secondEnd = second.far + t2 * second.toCorner;
    const Vector_2 a = firstEnd - c;
    const Vector_2 b = secondEnd - c;
    const double sweep = JovBasics::VectorHelpers::AngleDegBetweenVectors2(a, b);
    double start = 0.0;
    double end = 0.0;
    // Takes the shorter way between the tangent points by starting from the other one when the
    // angle is above 180. The end angle is the start plus the sweep and is not reduced, so it may
    // exceed 360.
    if (sweep <= 180.0)
    {
        start = JovBasics::VectorHelpers::vecToAngleDeg(a);
        end = start + sweep;
    }
    else
    {
        start = JovBasics::VectorHelpers::vecToAngleDeg(b);
        end = start + JovBasics::VectorHelpers::AngleDegBetweenVectors2(b, a);
    }
    return _pFactory->CreateNewArc(PenCode(), _pFirst->GetGroup(), c, r, start, end);
}
} // namespace UNDO
