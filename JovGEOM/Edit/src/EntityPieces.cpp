/*
 * Cuts a piece out of a segment by sliding a clone's centre along its direction: from 2 to 6 puts
 * it 4 along, with radius 2.
 */
#include "EntityPieces.h"

#include <Geometry/MathFunctions.h>

std::unique_ptr<CBdd> SegmentPiece(CBdd& segment, double from, double to)
{
    const double c = CosDegF(segment.GetAngle());
    const double s = SinDegF(segment.GetAngle());
    const double mid = (from + to) / 2.0;
    const double x = segment.GetX() + mid * c;
    const double y = segment.GetY() + mid * s;
    return Piece(segment, [&](CBdd& p) {
        p.SetX(static_cast<float>(x));
        p.SetY(static_cast<float>(y));
        p.SetRadius(static_cast<float>((to - from) / 2.0));
    });
}
