#include <Geometry/MathFunctions.h>

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Snapping thresholds are floats; comparisons against them happen in float.
constexpr float Near0 = 0.001f;
constexpr float Below90 = 89.999f;
constexpr float Above90 = 90.001f;
constexpr float Below180 = 179.999f;
constexpr float Above180 = 180.001f;
constexpr float Below270 = 269.999f;
constexpr float Above270 = 270.001f;
constexpr float Below360 = 359.999f;
// Vertical vectors and coincident points are tested in double.
constexpr double VerticalLimit = 0.0001;
constexpr double CoincidentLimit = 0.001;
constexpr float InfiniteSlope = 8999999488.0f;

// 45 / atan(1) with atan(1) rounded to float and the division done in float: 57.2957763671875.
float AtanFactorF()
{
    static const float factor = 45.0f / static_cast<float>(std::atan(1.0));
    return factor;
}

bool IsVertical(double b) { return -VerticalLimit < b && b < VerticalLimit; }

float FloatAngleBetween(float start, float end)
{
    // The relative angle counter-clockwise from start to end, in [0, 360) for end in [0, 360).
    if (start > end)
        return end + 360.0f - start;
    return end - start;
}

// The relative angle rounded to 0.1 degree. A point a hair before the start would round to
// 360 and fall outside every arc; on the 0.1 grid that is the start itself.
float RoundedAngleBetween(float start, float end)
{
    const float rounded = RoundToDecimals(-1, FloatAngleBetween(start, end));
    return rounded == 360.0f ? 0.0f : rounded;
}
} // namespace

double CosDeg(float a)
{
    if (a == 0.0f)
        return 1.0;
    return std::cos(a * DegToRad);
}

double SinDeg(float a)
{
    if (a == 0.0f)
        return 0.0;
    return std::sin(a * DegToRad);
}

void CosSinDeg(float a, double* cosine, double* sine)
{
    if (a == 0.0f)
    {
        *cosine = 1.0;
        *sine = 0.0;
        return;
    }
    ::sincos(a * DegToRad, sine, cosine);
}

void CosSinDegF(float a, float* cosine, float* sine)
{
    double c, s;
    CosSinDeg(a, &c, &s);
    *cosine = static_cast<float>(c);
    *sine = static_cast<float>(s);
}

double TanDeg(float a)
{
    if (a == 0.0f)
        return 0.0;
    return std::tan(a * DegToRad);
}

// The float forms round the double results; the shortcut values 1 and 0 survive exactly.
float CosDegF(float a) { return static_cast<float>(CosDeg(a)); }

float SinDegF(float a) { return static_cast<float>(SinDeg(a)); }

float TanDegF(float a) { return static_cast<float>(TanDeg(a)); }

float AcosDeg(float v)
{
    if (v == 0.0f)
        return 90.0f;
    return static_cast<float>(std::acos(static_cast<double>(v)) * RadToDeg);
}

float AsinDeg(float v)
{
    if (v == 0.0f)
        return 0.0f;
    return static_cast<float>(std::asin(static_cast<double>(v)) * RadToDeg);
}

namespace
{
// fmod(a, turn) of a float, and the same value: within four turns above zero (nearly every
// angle a drawing holds, with a turn or two added) one exact subtraction gives it without the call.
double Reduced(float a, double turn)
{
    const double d = a;
    if (d >= 0.0 && d < 4.0 * turn)
        return d >= 2.0 * turn ? (d >= 3.0 * turn ? d - 3.0 * turn : d - 2.0 * turn) : (d >= turn ? d - turn : d);
    return std::fmod(d, turn);
}
} // namespace

float NormalizeAngle360(float a)
{
    const float r = static_cast<float>(Reduced(a, 360.0));
    if (r >= Below360 || (-Near0 < r && r < Near0))
        return 0.0f;
    if (Below90 < r && r < Above90)
        return 90.0f;
    if (Below270 < r && r < Above270)
        return 270.0f;
    if (Below180 < r && r < Above180)
        return 180.0f;
    return r;
}

float NormalizeAngle180(float a)
{
    const float r = static_cast<float>(Reduced(a, 180.0));
    if (r >= Below180 || (-Near0 < r && r < Near0))
        return 0.0f;
    if (Below90 < r && r < Above90)
        return 90.0f;
    return r;
}

float AtanDegF(float a, float b)
{
    if (IsVertical(b))
        return a < 0.0f ? 270.0f : 90.0f;
    const double quotient = static_cast<double>(a) / static_cast<double>(b);
    return static_cast<float>(std::atan(quotient) * static_cast<double>(AtanFactorF()));
}

double AtanDeg(double a, double b)
{
    if (IsVertical(b))
        return a < 0.0 ? 270.0 : 90.0;
    return std::atan(a / b) * (45.0 / std::atan(1.0));
}

float DirectionAngle(float x1, float y1, float x2, float y2)
{
    float e = AtanDegF(y2 - y1, x2 - x1);
    if (x1 > x2 && e != 90.0f && e != 270.0f)
        e = e + 180.0f;
    if (e < 0.0f)
        e = e + 360.0f;
    return e;
}

float Distance2D(float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const double sum = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return static_cast<float>(std::sqrt(sum));
}

void GetSegmentAngleLength(float x1, float y1, float x2, float y2, float* angle, float* length)
{
    const float l = Distance2D(x1, y1, x2, y2);
    *angle = DirectionAngle(x1, y1, x2, y2);
    *length = l;
}

float Slope(float dx, float dy)
{
    if (dx == 0.0f)
        return InfiniteSlope;
    return dy / dx;
}

int Quadrant(float dx, float dy)
{
    if (dx >= 0.0f && dy > 0.0f)
        return 1;
    if (dx < 0.0f && dy >= 0.0f)
        return 2;
    if (dx <= 0.0f && dy < 0.0f)
        return 3;
    return 4;
}

void RotateVector(float* outX, float* outY, float x, float y, float ca, float sa)
{
    const float rx = x * ca - y * sa;
    const float ry = y * ca + x * sa;
    *outX = rx;
    *outY = ry;
}

void SegmentEndsFromMiddle(float mx, float my, float angle, float halfLength, float* x1, float* y1, float* x2,
                           float* y2)
{
    const double t = angle * DegToRad;
    const double hc = static_cast<double>(halfLength) * std::cos(t);
    const double hs = static_cast<double>(halfLength) * std::sin(t);
    *x1 = static_cast<float>(mx - hc);
    *y1 = static_cast<float>(my - hs);
    *x2 = static_cast<float>(mx + hc);
    *y2 = static_cast<float>(my + hs);
}

void ArcEndPoints(float cx, float cy, float start, float radius, float sweep, float* xs, float* ys, float* xe,
                  float* ye)
{
    const double r = radius;
    const double ts = start * DegToRad;
    const float end = start + sweep;
    const double te = end * DegToRad;
    *xs = static_cast<float>(cx + r * std::cos(ts));
    *ys = static_cast<float>(cy + r * std::sin(ts));
    *xe = static_cast<float>(cx + r * std::cos(te));
    *ye = static_cast<float>(cy + r * std::sin(te));
}

void EllipsePoint(float cx, float cy, float rotation, float major, float ratio, float t, float* x, float* y)
{
    float rx = 0.0f;
    float ry = 0.0f;
    RotateVector(&rx, &ry, CosDegF(t) * major, SinDegF(t) * (ratio * major), CosDegF(rotation), SinDegF(rotation));
    *x = rx + cx;
    *y = ry + cy;
}

void EllipseArcEndPoints(float cx, float cy, float rotation, float major, float sweep, float start, float ratio,
                         float* xs, float* ys, float* xe, float* ye)
{
    const float t = start - rotation;
    EllipsePoint(cx, cy, rotation, major, ratio, t, xs, ys);
    EllipsePoint(cx, cy, rotation, major, ratio, t + sweep, xe, ye);
}

void ArcFromCenterAndEnds(float cx, float cy, float x1, float y1, float x2, float y2, float* start, float* sweep,
                          float* radius)
{
    float a2 = DirectionAngle(cx, cy, x2, y2);
    float a1 = 0.0f;
    float r = 0.0f;
    GetSegmentAngleLength(cx, cy, x1, y1, &a1, &r);
    if (a2 < a1 - 0.1)
        a2 = a2 + 360.0f;
    float s = a2 - a1;
    if (std::fabs(static_cast<double>(s)) <= 0.01)
        s = 360.0f;
    *start = a1;
    *sweep = s;
    *radius = r;
}

double PointOnSegmentReach(float halfLength, float tol)
{
    // sin(1 degree) is 0.01745; the rest covers the coincidence limit and float rounding.
    const double along = std::fabs(static_cast<double>(halfLength)) + std::fabs(static_cast<double>(tol));
    return std::fabs(static_cast<double>(tol)) + 0.0175 * along + CoincidentLimit + 1e-4 * (1.0 + along);
}

int IsPointOnSegment(float mx, float my, float angle, float halfLength, float px, float py, int endMode, float tol)
{
    float a = 0.0f;
    float d = 0.0f;
    GetSegmentAngleLength(mx, my, px, py, &a, &d);
    if (d < CoincidentLimit)
        return 1;
    // Directions are compared modulo 180 both ways round: a segment just below 180 (or 360)
    // and a point direction just above 0 are as near as any other pair.
    const float s = NormalizeAngle180(angle + 360.0f);
    const float t = NormalizeAngle180(a + 360.0f);
    double apart = std::fabs(static_cast<double>(s - t));
    if (apart > 90.0)
        apart = 180.0 - apart;
    if (apart >= 1.0)
        return 0;
    const float inside = static_cast<float>(std::fabs(static_cast<double>(halfLength))) - d;
    if (endMode != 0)
        return inside > tol ? 1 : 0;
    return inside > -tol ? 1 : 0;
}

int IsPointOnArc(float cx, float cy, float start, float radius, float sweep, float px, float py, int endMode, float tol,
                 float* angle)
{
    float d = 0.0f;
    GetSegmentAngleLength(cx, cy, px, py, angle, &d);
    if (std::fabs(static_cast<double>(d - radius)) > tol)
        return 0;
    while (start < 0.0f)
        start = start + 360.0f;
    start = NormalizeAngle360(start);

    const float direction = *angle;
    *angle = RoundedAngleBetween(start, direction);
    const float span = RoundToDecimals(-1, sweep);
    if (span == 360.0f || span == -360.0f)
        return 1;

    // A clockwise arc is measured clockwise from its start, the mirror image of the
    // counter-clockwise case, so both directions treat their ends alike.
    float along = *angle;
    float limit = span;
    if (span < 0.0f)
    {
        along = RoundedAngleBetween(direction, start);
        limit = -span;
    }
    if (endMode != 0)
        return (0.0f < along && along < limit) ? 1 : 0;
    return (0.0f <= along && along <= limit) ? 1 : 0;
}

int DistancePointToLine(float x0, float y0, float angle, float px, float py, float* distance)
{
    const float sa = SinDegF(angle);
    const float na = -CosDegF(angle);
    const float k0 = -sa * x0 - na * y0;
    const float h = sa * sa + na * na;
    if (std::fabs(h) < 1e-5f)
        return 0;
    const float num = static_cast<float>(std::fabs(static_cast<double>(sa * px + na * py + k0)));
    *distance = num / static_cast<float>(std::sqrt(static_cast<double>(h)));
    return 1;
}

float RoundToDecimals(int n, float value)
{
    if (n > 0 || n < -3)
        return value;
    static const float scales[] = {1.0f, 10.0f, 100.0f, 1000.0f};
    const float m = scales[-n];
    const double sign = value >= 0.0f ? 1.0 : -1.0;
    const float product = value * m;
    double whole = 0.0;
    double fraction = 0.0;
    // modf's parts, worked out in place where the whole part fits an integer (a zero keeps its
    // sign, as modf gives it).
    if (std::fabs(product) < 9.0e15f)
    {
        whole = std::copysign(static_cast<double>(static_cast<int64_t>(product)), static_cast<double>(product));
        fraction = static_cast<double>(product) - whole;
    }
    else
    {
        fraction = std::modf(static_cast<double>(product), &whole);
    }
    if (std::fabs(fraction) > 0.5)
        return static_cast<float>((whole + sign) / m);
    return static_cast<float>(whole / m);
}

int RoundToInt(float value)
{
    const float r = std::floor(value + 0.5f);
    // Out of the int range the conversion would be undefined; saturate instead.
    if (std::isnan(r))
        return 0;
    if (r >= 2147483648.0f)
        return INT_MAX;
    if (r < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(r);
}

double MinWithTolerance(double a, double b) { return b - a >= 0.001 ? a : b; }

double MaxWithTolerance(double a, double b) { return b - a >= 0.001 ? b : a; }

int MinInt(int a, int b) { return a < b ? a : b; }

int MaxInt(int a, int b) { return a > b ? a : b; }

void SwapInt(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}
