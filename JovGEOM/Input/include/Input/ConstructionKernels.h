#pragma once

#include <cstdint>

class CBdd;
class CEG;
class CSuperBase;

// The construction kernels: straight auxiliary lines (CalcDrt*) and circles (CalcCrcl*) computed
// from picked lines, circles and points, put as candidates into a scratch database the calling
// command owns (AddEntity, in the order told), never drawn. A line input is any entity whose
// centre and direction give its line, a circle input any entity whose centre and radius give
// its circle; where a kernel checks kinds, a line must be a segment (type 1) and a circle an arc
// (type 5).
//
// Every kernel takes the engine first and the candidates, layer, group and line type last, and
// answers 0 when the engine or the candidates are missing, an input is missing or of the wrong
// kind, or a needed crossing does not exist (each kernel says which); otherwise 1, also when no
// candidate exists. A 0 layer, group or line type stands for the engine's current one.
//
// Line candidates are segments of half length 500, or infinite construction lines (the largest
// float) when the line type is CONSTRUCTION and "Construction" / "Segment droite" is 0. Circle
// candidates are whole circles (start 0, sweep 360). A candidate that would not be finite, or a
// circle without a positive radius, is left out.

// Whether a new line of the line type is infinite: a construction line, while "Construction" /
// "Segment droite" is 0 (read on every call: the setting may change between two commands).
bool IsInfiniteNewLine(int32_t lineType);

// ----- lines -----

int32_t CalcDrtHorizontale(CEG* engine, float x, float y, CSuperBase* candidates, int32_t layer, int32_t group,
                           int32_t lineType);
// Direction 270.
int32_t CalcDrtVerticale(CEG* engine, float x, float y, CSuperBase* candidates, int32_t layer, int32_t group,
                         int32_t lineType);
// Through the segment's centre at its direction + 90; 0 for another kind than a segment.
int32_t CalcDrtMediatrice(CEG* engine, const CBdd* segment, CSuperBase* candidates, int32_t layer, int32_t group,
                          int32_t lineType);
// The parallel at signed distance (positive on the left of the line's direction); with
// bothSides also the one at -distance.
int32_t CalcDrtParallDist(CEG* engine, const CBdd* line, float distance, int32_t bothSides, CSuperBase* candidates,
                          int32_t layer, int32_t group, int32_t lineType);
int32_t CalcDrtParallPt(CEG* engine, const CBdd* line, float x, float y, CSuperBase* candidates, int32_t layer,
                        int32_t group, int32_t lineType);
int32_t CalcDrtPerpPt(CEG* engine, const CBdd* line, float x, float y, CSuperBase* candidates, int32_t layer,
                      int32_t group, int32_t lineType);
// Through the point at the line's direction + angle, then - angle.
int32_t CalcDrtAnglePt(CEG* engine, const CBdd* line, float x, float y, float angle, CSuperBase* candidates,
                       int32_t layer, int32_t group, int32_t lineType);
// At the mean of the two directions and at that + 90, through the lines' crossing; 0 for
// parallel lines.
int32_t CalcDrtBissectrices(CEG* engine, const CBdd* line1, const CBdd* line2, CSuperBase* candidates, int32_t layer,
                            int32_t group, int32_t lineType);
// 2 count lines through the crossing dividing both angles between the lines into count + 1
// parts; 0 for parallel lines.
int32_t CalcDrtDivAngle(CEG* engine, const CBdd* line1, const CBdd* line2, int32_t count, CSuperBase* candidates,
                        int32_t layer, int32_t group, int32_t lineType);
// The tangents from the point to the circle (none from inside).
int32_t CalcDrtTgCrclPt(CEG* engine, const CBdd* circle, float x, float y, CSuperBase* candidates, int32_t layer,
                        int32_t group, int32_t lineType);
int32_t CalcDrtTgCrclParall(CEG* engine, const CBdd* circle, const CBdd* line, CSuperBase* candidates, int32_t layer,
                            int32_t group, int32_t lineType);
// The crossing tangents, then the outer ones, those that exist.
int32_t CalcDrtTg2Crcls(CEG* engine, const CBdd* circle1, const CBdd* circle2, CSuperBase* candidates, int32_t layer,
                        int32_t group, int32_t lineType);
// count - 1 perpendiculars dividing P1 P2 into count equal parts.
int32_t CalcDrtDivSegment(CEG* engine, float x1, float y1, float x2, float y2, int32_t count, CSuperBase* candidates,
                          int32_t layer, int32_t group, int32_t lineType);

// ----- circles through points and on lines -----

// Radius rho through P, from the line (the centres as the routine has always placed them).
int32_t CalcCrclPtDrtRay(CEG* engine, float x, float y, const CBdd* line, float rho, CSuperBase* candidates,
                         int32_t layer, int32_t group, int32_t lineType);
int32_t CalcCrcl2PtsRay(CEG* engine, float x1, float y1, float x2, float y2, float rho, CSuperBase* candidates,
                        int32_t layer, int32_t group, int32_t lineType);
// Through the points, centre on the line; 0 when the bisector of the points is parallel to it.
int32_t CalcCrcl2PtsCentreDrt(CEG* engine, float x1, float y1, float x2, float y2, const CBdd* line,
                              CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// 0 for collinear points.
int32_t CalcCrcl3Pts(CEG* engine, float x1, float y1, float x2, float y2, float x3, float y3, CSuperBase* candidates,
                     int32_t layer, int32_t group, int32_t lineType);
// Tangent to both segments through P; 0 for parallel segments.
int32_t CalcCrclTg2DrtsPt(CEG* engine, const CBdd* segment1, const CBdd* segment2, float x, float y,
                          CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// The inscribed and escribed circles of the three segments' lines; 0 when all are parallel.
int32_t CalcCrclTg3Drts(CEG* engine, const CBdd* segment1, const CBdd* segment2, const CBdd* segment3,
                        CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// Tangent to the segment through P1 and P2; 0 for points closer than 0.01 and when the line of
// the points meets the segment's line nearer to P1 than P2 is.
int32_t CalcCrclTgDrt2Pts(CEG* engine, const CBdd* segment, float x1, float y1, float x2, float y2,
                          CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);

// ----- tangent circles -----

int32_t CalcCrclTgDrtCentre(CEG* engine, float x, float y, const CBdd* segment, CSuperBase* candidates, int32_t layer,
                            int32_t group, int32_t lineType);
int32_t CalcCrclTgDrtPtRay(CEG* engine, float x, float y, float radius, const CBdd* segment, CSuperBase* candidates,
                           int32_t layer, int32_t group, int32_t lineType);
// 0 for parallel segments.
int32_t CalcCrclTg2DrtsRay(CEG* engine, const CBdd* segment1, const CBdd* segment2, float radius,
                           CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
int32_t CalcCrclTg2CrclsRay(CEG* engine, const CBdd* circle1, const CBdd* circle2, float radius, CSuperBase* candidates,
                            int32_t layer, int32_t group, int32_t lineType);
// The circles are not checked for their kind.
int32_t CalcCrclTg2CrclsPt(CEG* engine, const CBdd* circle1, const CBdd* circle2, float x, float y,
                           CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// At most eight.
int32_t CalcCrclTg3Crcls(CEG* engine, const CBdd* circle1, const CBdd* circle2, const CBdd* circle3,
                         CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// 0 for points closer than 0.001 and when no tangent exists (one point inside, one outside).
int32_t CalcCrclTgCrcl2Pts(CEG* engine, const CBdd* circle, float x1, float y1, float x2, float y2,
                           CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
int32_t CalcCrclTgCrclCentre(CEG* engine, const CBdd* circle, float x, float y, CSuperBase* candidates, int32_t layer,
                             int32_t group, int32_t lineType);
// The circle is not checked for its kind.
int32_t CalcCrclTgCrclPtRay(CEG* engine, float x, float y, float radius, const CBdd* circle, CSuperBase* candidates,
                            int32_t layer, int32_t group, int32_t lineType);
int32_t CalcCrclTgDrt2Crcls(CEG* engine, const CBdd* segment, const CBdd* circle1, const CBdd* circle2,
                            CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
int32_t CalcCrclTgDrtCrclPt(CEG* engine, float x, float y, const CBdd* segment, const CBdd* circle,
                            CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// 0 when the circle's radius plus or minus radius is exactly 0.
int32_t CalcCrclTgDrtCrclRay(CEG* engine, const CBdd* segment, const CBdd* circle, float radius, CSuperBase* candidates,
                             int32_t layer, int32_t group, int32_t lineType);
// Tangent to segment1 and the circle, centres on segment2's line; 0 for parallel segments.
int32_t CalcCrclTgDrtCrclCentreDrt(CEG* engine, const CBdd* segment1, const CBdd* circle, const CBdd* segment2,
                                   CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);
// 0 for parallel segments.
int32_t CalcCrclTg2DrtsCrcl(CEG* engine, const CBdd* segment1, const CBdd* segment2, const CBdd* circle,
                            CSuperBase* candidates, int32_t layer, int32_t group, int32_t lineType);

// ----- small linear algebra -----

// m by rows; 1 when |m0 m3 - m1 m2| < 1e-4 (inverse untouched), else 0 with the inverse.
int32_t Inverse2x2(const float m[4], float inverse[4]);
void MulMat2x2Vec(const float m[4], float a, float b, float* out1, float* out2);
// a x^2 + b x + c = 0: 0 without a real root; else 1 with r1 = (sqrt(delta) - b) / 2a and
// r2 = (-b - sqrt(delta)) / 2a (both -b / 2a for delta 0, both -c / b for a 0; 0 when b is 0 too),
// the smaller in magnitude taken as c / (a x the larger) so that it keeps its digits.
int32_t SolveQuadratic(float a, float b, float c, float* r1, float* r2);
