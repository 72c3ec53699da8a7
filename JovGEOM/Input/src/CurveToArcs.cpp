/*
 * Turns a NURBS or Bezier curve into circular arcs and straight pieces. The curve is cut into
 * equal parameter steps, and the start, middle and end of a step give either a straight piece or
 * the arc through them; a result of one kind may then shrink to a single arc or segment. Fitting
 * only fills an ArcFitResult. Nurbs2Circles drives the whole: it loads the settings into the
 * shared ArcFitParameters, fits, stores the new entities in the database, and last hides and
 * erases the curve.
 */
#include <Input/CurveToArcs.h>

#include <Compound/CBddNurbs.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CListe.h>
#include <Services/NullArgumentTrace.h>
#include <RationalBSpline/RationalBSpline.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
const double kPi = 2.0 * std::asin(1.0);
const double kTwoPi = 2.0 * kPi;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double Length(Vec a) { return std::hypot(a.x, a.y); }

Vec At(const RationalBSpline::Curve& curve, double t)
{
    double p[3] = {};
    curve.EvPoint(t, p);
    return {p[0], p[1]};
}

// The curve's length: chord sums over twice as many parameter steps each round, extrapolated
// (their error falls with the square of the step), until two rounds agree to 1e-8 of the length.
double CurveLength(const RationalBSpline::Curve& curve, double t0, double t1)
{
    constexpr int32_t kFirst = 16;
    constexpr int32_t kLast = 1 << 14;
    std::vector<Vec> points;
    for (int32_t i = 0; i <= kFirst; ++i)
        points.push_back(At(curve, t0 + (t1 - t0) * i / kFirst));
    // Captures points by reference, so after each swap the same lambda sums the finer polyline.
    const auto chords = [&] {
        double sum = 0.0;
        for (size_t i = 1; i < points.size(); ++i)
            sum += Length(points[i] - points[i - 1]);
        return sum;
    };
    double previous = chords();
    double previousEstimate = previous;
    for (int32_t n = kFirst * 2; n <= kLast; n *= 2)
    {
        std::vector<Vec> finer;
        finer.reserve(static_cast<size_t>(n) + 1);
        for (int32_t i = 0; i < n / 2; ++i)
        {
            // The samples of the last round are the even ones of this round, so only the odd ones
            // are evaluated: going from 16 to 32 steps costs 16 new points.
            finer.push_back(points[static_cast<size_t>(i)]);
            finer.push_back(At(curve, t0 + (t1 - t0) * (2 * i + 1) / n));
        }
        finer.push_back(points.back());
        points.swap(finer);
        const double sum = chords();
        // Halving the step quarters the error, so what is still missing is a third of the last
        // gain: sums of 9.9 and 9.975 give 9.975 + 0.025 = 10.
        const double estimate = sum + (sum - previous) / 3.0;
        // A curve of length 0 passes in the first round, as 0 <= 0. A length that is not a number
        // never passes; it comes out at the bottom and StepCount deals with it.
        if (std::fabs(estimate - previousEstimate) <= 1e-8 * std::fabs(estimate))
            return estimate;
        previous = sum;
        previousEstimate = estimate;
    }
    return previousEstimate;
}

double Angle(Vec v) { return AngleOfVector2Pi(v.x, v.y); }

// The arc about z from p0 through pm to pe, counter-clockwise from start to end.
FittedArc ArcThrough(Vec z, Vec p0, Vec pm, Vec pe, double radius)
{
    // Sorting the two ends drops the curve's direction; the middle then tells which way round the
    // arc runs. Ends at 10 and 200 degrees with the middle at 300: 300 lies outside 10..200, so
    // the arc becomes 200 to 200 + (360 - 190) = 370. The end may thus pass a full turn, but end -
    // start stays the positive sweep CreateEntities relies on.
    double a0 = Angle(p0 - z) + kTwoPi;
    const double a1 = Angle(pm - z) + kTwoPi;
    double a2 = Angle(pe - z) + kTwoPi;
    if (a2 < a0)
        std::swap(a0, a2);
    if (a0 > a1 || a1 > a2)
    {
        // The middle lies on the other way round the centre.
        const double d = a2 - a0;
        a0 = a2;
        a2 = a0 + (kTwoPi - d);
    }
    return {CJovPoint(static_cast<float>(z.x), static_cast<float>(z.y)), radius, a0 - kTwoPi, a2 - kTwoPi};
}

// Opposite directions count as straight too: in both cases the perpendicular bisectors are
// parallel and have no meeting point. A half of length 0 also answers true, which keeps
// FitArcsToCurve from dividing by that length.
bool Straight(Vec a, Vec b, double toleranceDegrees)
{
    const double ll = Length(a) * Length(b);
    if (!(ll > 0.0))
        return true;
    const double cosine = (a.x * b.x + a.y * b.y) / ll;
    const double limit = std::cos(toleranceDegrees * kPi / 180.0);
    return cosine >= limit || cosine <= -limit;
}

// Pieces are stored as pairs, start at an even index and end at the odd one after it;
// CreateEntities walks them two by two.
void AddPiece(ArcFitResult& result, Vec a, Vec b)
{
    result.pieces.emplace_back(static_cast<float>(a.x), static_cast<float>(a.y));
    result.pieces.emplace_back(static_cast<float>(b.x), static_cast<float>(b.y));
}

int32_t StepCount(double length, const ArcFitParameters& parameters)
{
    // A length of 25 with a step of 10 gives floor(2.5) + 1 = 3 steps, so no step covers more than
    // the wanted length on average.
    const double steps = std::floor(length / parameters.stepLength) + 1.0;
    // A step of 0 (or a curve that has no finite length) falls back to the minimum.
    if (!(steps > parameters.minimumSteps) || !std::isfinite(steps))
        return std::max(parameters.minimumSteps, 1);
    // Limited while still a double, because a huge quotient would not fit the integer.
    return static_cast<int32_t>(std::min(steps, static_cast<double>(MaxArcFitSteps)));
}

// One arc of the mean radius through the curve's ends and middle, when every sample lies within
// the radius error of the mean circle; false (the arcs stay) otherwise.
bool ReplaceBySingleArc(const RationalBSpline::Curve& curve, double t0, double t1, double dt,
                        const ArcFitParameters& parameters, ArcFitResult& result)
{
    double r = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (const FittedArc& arc : result.arcs)
    {
        r += arc.radius;
        cx += arc.centre.GetX();
        cy += arc.centre.GetY();
    }
    const double count = static_cast<double>(result.arcs.size());
    r /= count;
    const Vec mean{static_cast<float>(cx / count), static_cast<float>(cy / count)};
    // The radius error is a percentage: 2 with a mean radius of 50 lets a sample lie up to 1 off
    // the circle.
    const double tolerance = parameters.radiusError / 100.0;
    double t = t0;
    for (size_t k = 0; k <= result.arcs.size(); ++k)
    {
        if (std::fabs(Length(At(curve, t) - mean) - r) > tolerance * r)
            return false;
        t += dt;
    }
    const Vec o = At(curve, t0);
    const Vec e = At(curve, t1);
    const Vec u = At(curve, (t0 + t1) / 2.0);
    const Vec chord = e - o;
    const double chordLength = Length(chord);
    // A closed curve has no chord to place the arc on: it is the mean circle whole.
    if (chordLength <= 0.001)
    {
        result.arcs.assign(1, {CJovPoint(static_cast<float>(mean.x), static_cast<float>(mean.y)), r, 0.0, kTwoPi});
        return true;
    }
    // Half the chord, the radius and the distance h from chord to centre form a right triangle:
    // radius 5 and chord 8 give 25 - 16 = 9, so h = 3.
    double h2 = r * r - chordLength * chordLength / 4.0;
    if (h2 < 0.0)
    {
        // Only a rounding of a half circle may pass; a chord longer than the diameter has no arc.
        if (chordLength / 2.0 > r * (1.0 + 1e-9))
            return false;
        h2 = 0.0;
    }
    const double h = std::sqrt(h2);
    const Vec v = o + 0.5 * chord;
    // Unit normal of the chord. A circle of radius r through both ends can have its centre on
    // either side, hence the two candidates d and eCentre.
    const Vec w{chord.y / chordLength, -chord.x / chordLength};
    const Vec d = v + h * w;
    const Vec eCentre = v - h * w;
    const auto squared = [](Vec a) { return a.x * a.x + a.y * a.y; };
    // The candidate from which the curve's middle lies closest to r away wins. The middle only
    // chooses the side and the way round; the arc meets the ends but may pass slightly beside the
    // middle.
    const Vec z = std::fabs(squared(u - eCentre) - r * r) > std::fabs(squared(u - d) - r * r) ? d : eCentre;
    result.arcs.assign(1, ArcThrough(z, o, u, e, r));
    return true;
}

RationalBSpline::Curve BezierCurve(const CJovPoint points[4])
{
    std::vector<double> xy;
    for (int32_t i = 0; i < 4; ++i)
    {
        xy.push_back(points[i].GetX());
        xy.push_back(points[i].GetY());
    }
    // With each end knot repeated four times and equal weights, a cubic B-spline is exactly the
    // Bezier cubic over 0..1, so both kinds of curve share one fitting.
    return RationalBSpline::MakePlanarCurve(3, xy, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 1, 1, 1});
}

// The entities of one fitting: arcs first, then straight pieces, each added and referenced.
void CreateEntities(const ArcFitResult& result, const CBdd& curve, CSuperBase* database, CListe* list)
{
    const auto add = [&](CBdd* entity) {
        database->AddEntity(entity);
        list->AddReference(entity);
    };
    for (const FittedArc& arc : result.arcs)
    {
        // The fit works in radians, the arc entity takes its start and sweep in degrees.
        const float start = static_cast<float>(arc.start * 180.0 / kPi);
        const float sweep = static_cast<float>((arc.end - arc.start) * 180.0 / kPi);
        add(new CBddArc(arc.centre.GetX(), arc.centre.GetY(), start, static_cast<float>(arc.radius), curve.IsHidden(),
                        curve.GetAssoList(), curve.GetLayer(), curve.GetLineType(), curve.GetGroup(), -1, -1, sweep));
    }
    for (size_t i = 0; i + 1 < result.pieces.size(); i += 2)
    {
        const CJovPoint& a = result.pieces[i];
        const CJovPoint& b = result.pieces[i + 1];
        float angle = 0.0f;
        float length = 0.0f;
        // A segment is built from its middle, angle and half length: (0,0) to (6,8) has its middle
        // at (3,4) and half length 5.
        GetSegmentAngleLength(a.GetX(), a.GetY(), b.GetX(), b.GetY(), &angle, &length);
        add(new CBddSeg((a.GetX() + b.GetX()) / 2.0f, (a.GetY() + b.GetY()) / 2.0f, angle, length / 2.0f,
                        curve.IsHidden(), curve.GetAssoList(), curve.GetLayer(), curve.GetLineType(), curve.GetGroup(),
                        -1, -1));
    }
}

// The NURBS curve's own pieces into result: false when its definition cannot be evaluated.
bool FitNurbs(CBddNurbs& nurbs, ArcFitResult& result)
{
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    nurbs.GetControlPoints(points, weights);
    const std::vector<double>& knots = nurbs.GetKnots();
    const int32_t degree = nurbs.GetDegree();
    // The degree is tested first because a negative one would turn into a huge value in the cast
    // to size_t.
    const std::string problem =
        degree < 1 ? std::string("degree below 1")
                   : RationalBSpline::CheckDefinition(static_cast<size_t>(degree), points.size(), knots, weights);
    if (!problem.empty())
    {
        TraceLog("NURBS curve not turned into arcs: " + problem);
        return false;
    }
    // A curve this short is not fitted: one segment joins the first and last points of its
    // polyline.
    if (nurbs.GetLength() < 0.5f)
    {
        int32_t count = 0;
        const CJovPoint* polyline = nurbs.GetPolyline(count);
        if (polyline == nullptr || count < 1)
            return false;
        result.pieces = {polyline[0], polyline[count - 1]};
        return true;
    }
    return NurbsToArcs(degree, static_cast<int32_t>(points.size()), points.data(), static_cast<int32_t>(weights.size()),
                       weights.data(), static_cast<int32_t>(knots.size()), knots.data(), result) != 0;
}
} // namespace

// One object for the whole program, handed out by reference: what Nurbs2Circles writes here also
// governs later direct calls of the fitting functions.
ArcFitParameters& GetArcFitParameters()
{
    static ArcFitParameters parameters;
    return parameters;
}

// Angle in radians from the x axis, counter-clockwise, from 0 to a full turn; a zero vector gives
// 0. The signs of both coordinates select the quadrant: (-1,-1) takes the last branch, 180 + 45 =
// 225 degrees.
double AngleOfVector2Pi(double x, double y)
{
    const double length = std::hypot(x, y);
    if (!(length > 0.0))
        return 0.0;
    const double nx = x / length;
    // Rounding could push the quotient just past 1, where asin has no value.
    const double ny = std::clamp(y / length, -1.0, 1.0);
    if (nx >= 0.0 && ny >= 0.0)
        return std::asin(ny);
    if (nx >= 0.0)
        return 2.0 * kPi - std::asin(-ny);
    if (ny >= 0.0)
        return kPi - std::asin(ny);
    return kPi + std::asin(-ny);
}

// Returns 0 only when the curve has no domain; a result of 1 may still hold no arcs and no pieces,
// if all samples coincide.
int32_t FitArcsToCurve(const RationalBSpline::Curve& curve, ArcFitResult& result)
{
    result = ArcFitResult();
    double t0 = 0.0;
    double t1 = 0.0;
    if (!curve.GetDomain(t0, t1))
        return 0;
    const ArcFitParameters& parameters = GetArcFitParameters();
    const int32_t n = StepCount(CurveLength(curve, t0, t1), parameters);
    const double dt = (t1 - t0) / n;
    double t = t0;
    Vec p0 = At(curve, t0);
    for (int32_t step = 0; step < n; ++step)
    {
        // Each step adds two samples and takes its first from the step before, so neighbouring
        // pieces share their end point.
        t += dt / 2.0;
        const Vec pm = At(curve, t);
        t += dt / 2.0;
        const Vec pe = At(curve, t);
        const Vec a = pm - p0;
        const Vec b = pe - pm;
        if (Length(a) == 0.0 && Length(b) == 0.0)
        {
            // Three samples in one point: nothing to draw for this step.
        }
        else if (Straight(a, b, parameters.straightTolerance))
        {
            AddPiece(result, p0, pe);
        }
        else
        {
            // The centre is where the perpendicular bisectors of P0 Pm and Pm Pe meet.
            const Vec m1 = p0 + 0.5 * a;
            const Vec m2 = pm + 0.5 * b;
            const Vec na = (1.0 / Length(a)) * Vec{a.y, -a.x};
            const Vec nb = (1.0 / Length(b)) * Vec{b.y, -b.x};
            // Solves m1 + s * na = m2 + u * nb for s. For samples (1,0), (0,1), (-1,0): det = -1,
            // gap = (-1,0), s = -0.707, and m1 = (0.5,0.5) leads to the centre (0,0). Straight has
            // already taken out the near-parallel halves that would bring det towards 0.
            const double det = nb.x * na.y - na.x * nb.y;
            const Vec gap = m2 - m1;
            const double s = (nb.x * gap.y - nb.y * gap.x) / det;
            const Vec z = m1 + s * na;
            result.arcs.push_back(ArcThrough(z, p0, pm, pe, Length(p0 - z)));
        }
        p0 = pe;
    }

    // A mixture of arcs and pieces is left as it is. When ReplaceBySingleArc answers false the
    // arcs are unchanged, so its answer needs no test.
    if (result.pieces.empty() && !result.arcs.empty())
        ReplaceBySingleArc(curve, t0, t1, dt, parameters, result);
    else if (!result.pieces.empty() && result.arcs.empty())
        result.pieces = {result.pieces.front(), result.pieces.back()};
    return 1;
}

int32_t NurbsToArcs(int32_t degree, int32_t controlPointCount, const CJovPoint* controlPoints, int32_t weightCount,
                    const double* weights, int32_t knotCount, const double* knots, ArcFitResult& result)
{
    result = ArcFitResult();
    // The result is already empty here, so a refused call leaves nothing of an earlier fit behind.
    // A null array is accepted when its count is 0.
    if (degree < 1 || controlPointCount < 0 || weightCount < 0 || knotCount < 0 ||
        (controlPointCount > 0 && controlPoints == nullptr) || (weightCount > 0 && weights == nullptr) ||
        (knotCount > 0 && knots == nullptr))
        return 0;
    const std::vector<double> knotVector(knots, knots + knotCount);
    const std::vector<double> weightVector(weights, weights + weightCount);
    if (!RationalBSpline::CheckDefinition(static_cast<size_t>(degree), static_cast<size_t>(controlPointCount),
                                          knotVector, weightVector)
             .empty())
        return 0;
    std::vector<double> xy;
    for (int32_t i = 0; i < controlPointCount; ++i)
    {
        xy.push_back(controlPoints[i].GetX());
        xy.push_back(controlPoints[i].GetY());
    }
    return FitArcsToCurve(RationalBSpline::MakePlanarCurve(static_cast<size_t>(degree), xy, knotVector, weightVector),
                          result);
}

int32_t BezierSegmentToArcs(const CJovPoint points[4], ArcFitResult& result)
{
    // The fit clears result first, so a caller looping over cubics must use up each result before
    // the next call.
    return FitArcsToCurve(BezierCurve(points), result);
}

// Null means the curve was left as it was. Otherwise the caller owns the returned list and must
// delete it, while the entities in it also belong to the database.
CListe* Nurbs2Circles(CSuperBase* database, CBdd* entity)
{
    if (database == nullptr)
    {
        TraceNullDatabase("Nurbs2Circles");
        return nullptr;
    }
    if (entity == nullptr)
    {
        TraceLog("Dans  Nurbs2Circles pEntiteBezier est nul ");
        return nullptr;
    }
    auto* nurbs = entity->GetType() == CBddNurbs::kType ? dynamic_cast<CBddNurbs*>(entity) : nullptr;
    auto* bezier = entity->GetType() == des99::kTypeBezier ? dynamic_cast<CBddBezier*>(entity) : nullptr;
    if (nurbs == nullptr && bezier == nullptr)
    {
        TraceLog("Dans  Nurbs2Circles pEntiteNurb  n'est pas un CBddNurbs");
        return nullptr;
    }
    // The erase lock would keep the curve in the drawing, hidden beside its arcs.
    if ((entity->GetLocks() & des99::kLockErase) != 0)
        return nullptr;
    const CBezierConfig& settings = GetBezierConfig();
    ArcFitParameters& parameters = GetArcFitParameters();
    // Copied at each call, so changed settings act on the next curve. The minimum step count and
    // the straightness tolerance are not set here and keep their values.
    parameters.stepLength = settings.LengthStep;
    parameters.maxRadius = settings.RadiusMax;
    parameters.useArcs = settings.UseArcOfCircles;
    parameters.radiusError = settings.RadiusError;

    ArcFitResult result;
    if (nurbs != nullptr && !FitNurbs(*nurbs, result))
        return nullptr;
    auto* list = new CListe();
    if (nurbs != nullptr)
    {
        CreateEntities(result, *entity, database, list);
    }
    else
    {
        // Each cubic piece is fitted on its own, with its own steps.
        int32_t count = 0;
        CJovPoint* points = nullptr;
        bezier->GetAllPoints(count, points);
        // Each cubic has four points of its own: 8 points give pieces at 0 and 4. An incomplete
        // group at the end is passed over.
        for (int32_t i = 0; i + 3 < count; i += 4)
        {
            BezierSegmentToArcs(points + i, result);
            CreateEntities(result, *entity, database, list);
        }
        delete[] points;
    }
    // Must come after CreateEntities, which copies the curve's hidden state: hidden any earlier,
    // the curve would pass that on to its arcs.
    entity->SetSelected(0);
    entity->SetHidden(1);
    entity->SetErased(1, 1);
    return list;
}
