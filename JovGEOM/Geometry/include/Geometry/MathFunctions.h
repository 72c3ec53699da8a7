#pragma once

// Angle and distance functions shared by every geometric computation of the 2D program.
// Coordinates and lengths are floats in drawing units; angles are degrees counter-clockwise
// from +x. The rounding of each result to float is part of the contract: callers compare
// directions for equality (exactly 90, exactly 270).

// Degrees to radians: this truncated decimal, not pi/180, so that results match stored drawings.
constexpr double DegToRad = 0.01745329251;
constexpr double RadToDeg = 57.29577951308;

float CosDegF(float a);
float SinDegF(float a);
float TanDegF(float a);
double CosDeg(float a);
double SinDeg(float a);
double TanDeg(float a);
// CosDeg(a) and SinDeg(a), to the bit, with one reduction of the angle for both.
void CosSinDeg(float a, double* cosine, double* sine);
// CosDegF(a) and SinDegF(a), to the bit, the same way.
void CosSinDegF(float a, float* cosine, float* sine);
float AcosDeg(float v);
float AsinDeg(float v);

// fmod reduction with snapping to 0, 90, 180, 270; negative angles stay negative.
float NormalizeAngle360(float a);
float NormalizeAngle180(float a);

// Arc tangent of a / b in degrees, strictly inside (-90, 90); 90 or 270 when |b| < 0.0001.
float AtanDegF(float a, float b);
double AtanDeg(double a, double b);

// Direction in [0, 360) and length of the vector from (x1, y1) to (x2, y2).
void GetSegmentAngleLength(float x1, float y1, float x2, float y2, float* angle, float* length);
float DirectionAngle(float x1, float y1, float x2, float y2);
float Distance2D(float x1, float y1, float x2, float y2);

// dy / dx, or 8999999488 (the float nearest 9e9, an infinite slope) when dx is 0.
float Slope(float dx, float dy);
int Quadrant(float dx, float dy);
void RotateVector(float* outX, float* outY, float x, float y, float ca, float sa);

void SegmentEndsFromMiddle(float mx, float my, float angle, float halfLength, float* x1, float* y1, float* x2,
                           float* y2);
void ArcEndPoints(float cx, float cy, float start, float radius, float sweep, float* xs, float* ys, float* xe,
                  float* ye);
// The point at parameter angle t (degrees, counted from the major axis); ratio is minor / major.
void EllipsePoint(float cx, float cy, float rotation, float major, float ratio, float t, float* x, float* y);
// start is given in the drawing frame; ratio is minor / major.
void EllipseArcEndPoints(float cx, float cy, float rotation, float major, float sweep, float start, float ratio,
                         float* xs, float* ys, float* xe, float* ye);
void ArcFromCenterAndEnds(float cx, float cy, float x1, float y1, float x2, float y2, float* start, float* sweep,
                          float* radius);

// endMode 0 includes the ends (within tol beyond them), any other value excludes them.
int IsPointOnSegment(float mx, float my, float angle, float halfLength, float px, float py, int endMode, float tol);
// How far from the segment between its ends a point that IsPointOnSegment accepts (ends
// included) can lie: the test takes points within a degree of the segment's direction from its
// middle, so a long segment reaches further aside than tol.
double PointOnSegmentReach(float halfLength, float tol);
// Accepts arcs of either sweep direction. *angle receives the point's angle from the start,
// counter-clockwise, rounded to 0.1 degree (only the direction when the radius test fails).
int IsPointOnArc(float cx, float cy, float start, float radius, float sweep, float px, float py, int endMode, float tol,
                 float* angle);
int DistancePointToLine(float x0, float y0, float angle, float px, float py, float* distance);

// Rounds to a multiple of 10^n for n in 0 .. -3 (an exact half goes toward zero); other n
// return the value unchanged.
float RoundToDecimals(int n, float value);
int RoundToInt(float value);
double MinWithTolerance(double a, double b);
double MaxWithTolerance(double a, double b);
int MinInt(int a, int b);
int MaxInt(int a, int b);
void SwapInt(int* a, int* b);
