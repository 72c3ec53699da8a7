#pragma once

#include "ConstructionFixture.h"

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Geometry/MathFunctions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Entities given by their ends, read back by their ends, and the checks every trimming kernel's
// result must pass, whatever the corner.
namespace FilletTest
{
struct Pt
{
    float x = 0.0f;
    float y = 0.0f;
};

inline float Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A segment from a to b (its first end a), layer 1, cut, group 1.
inline std::unique_ptr<CBddSeg> Seg(Pt a, Pt b)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(a.x, a.y, b.x, b.y, &angle, &length);
    return std::make_unique<CBddSeg>((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, angle, length / 2.0f, 0, CListAsso(), 1, 1,
                                     1, 0, 0);
}

inline std::unique_ptr<CBddArc> Arc(Pt centre, float radius, float start, float sweep)
{
    return std::make_unique<CBddArc>(centre.x, centre.y, start, radius, 0, CListAsso(), 1, 1, 1, 0, 0, sweep);
}

inline Pt First(const CBdd& s)
{
    return {s.GetX() - s.GetRadius() * CosDegF(s.GetAngle()), s.GetY() - s.GetRadius() * SinDegF(s.GetAngle())};
}
inline Pt Second(const CBdd& s)
{
    return {s.GetX() + s.GetRadius() * CosDegF(s.GetAngle()), s.GetY() + s.GetRadius() * SinDegF(s.GetAngle())};
}
inline Pt AtAngle(const CBddArc& a, float angle)
{
    return {a.GetX() + a.GetRadius() * CosDegF(angle), a.GetY() + a.GetRadius() * SinDegF(angle)};
}
inline Pt Start(const CBddArc& a) { return AtAngle(a, a.GetAngle()); }
inline Pt End(const CBddArc& a) { return AtAngle(a, a.GetAngle() + a.GetSweepAngle()); }
inline Pt Middle(const CBddArc& a) { return AtAngle(a, a.GetAngle() + a.GetSweepAngle() / 2.0f); }

// The end of the segment other than `end`.
inline Pt OtherEnd(const CBdd& s, Pt end) { return Dist(First(s), end) < Dist(Second(s), end) ? Second(s) : First(s); }

inline void ExpectNear(Pt got, Pt want, float tolerance = 2e-3f)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// One end of the segment lies on p.
inline void ExpectSegmentEndsAt(const CBdd& s, Pt p, float tolerance = 2e-3f)
{
    EXPECT_LT(std::fmin(Dist(First(s), p), Dist(Second(s), p)), tolerance)
        << "segment (" << First(s).x << ", " << First(s).y << ") (" << Second(s).x << ", " << Second(s).y
        << ") does not end at (" << p.x << ", " << p.y << ")";
}

// The two ends of the arc are a and b, in either order.
inline void ExpectArcJoins(const CBddArc& arc, Pt a, Pt b, float tolerance = 2e-3f)
{
    const Pt s = Start(arc);
    const Pt e = End(arc);
    EXPECT_LT(std::fmin(Dist(s, a) + Dist(e, b), Dist(s, b) + Dist(e, a)), 2.0f * tolerance)
        << "arc from (" << s.x << ", " << s.y << ") to (" << e.x << ", " << e.y << ")";
}

// A fillet or notch placed in a corner bulges towards it: its middle lies nearer the corner
// than its centre does (the complementary arc would not).
inline void ExpectBulgesTowards(const CBddArc& arc, Pt corner)
{
    EXPECT_LT(Dist(Middle(arc), corner), Dist({arc.GetX(), arc.GetY()}, corner));
    EXPECT_GT(arc.GetSweepAngle(), 0.0f);
    EXPECT_LE(arc.GetSweepAngle(), 180.0f);
}

// Everything a refused call must leave as it was.
struct Snapshot
{
    float x, y, angle, radius, sweep;
    explicit Snapshot(const CBdd& e)
        : x(e.GetX()), y(e.GetY()), angle(e.GetAngle()), radius(e.GetRadius()),
          sweep(dynamic_cast<const CBddArc*>(&e) ? dynamic_cast<const CBddArc&>(e).GetSweepAngle() : 0.0f)
    {
    }
    bool operator==(const Snapshot& o) const
    {
        return x == o.x && y == o.y && angle == o.angle && radius == o.radius && sweep == o.sweep;
    }
};
} // namespace FilletTest

// An engine with current layer 4, group 2 and line type CONSTRUCTION, and a fillet arc and a
// chamfer segment as the commands prepare them.
class FilletKernelTest : public ConstructionKernelTest
{
protected:
    void Click(FilletTest::Pt q) { engine.SetLastPoint(q.x, q.y); }

    CBddArc fillet{0.0f, 0.0f, 0.0f, 1.0f, 0, CListAsso(), 0, 1, 0, 0, 0, 360.0f};
    CBddSeg chamfer{0.0f, 0.0f, 0.0f, 1.0f, 0, CListAsso(), 0, 1, 0, 0, 0};
};
