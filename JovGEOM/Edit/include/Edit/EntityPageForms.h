#pragma once

#include <cstdint>

class CBdd;

// The rules of the entity property sheet's pages that need no widgets.

// The lock bits the pages guard their fields with.
namespace EntityLocks
{
constexpr uint8_t Angle = 0x01;
constexpr uint8_t Size = 0x02;
constexpr uint8_t Centre = 0x04;
constexpr uint8_t Sweep = 0x08;
constexpr uint8_t TextX = 0x10;
constexpr uint8_t TextY = 0x20;
} // namespace EntityLocks

// The general page: the perforation pattern belongs to perforated segments, arcs and ellipses.
bool TakesPerforationPattern(int32_t entityType, int32_t lineType);

// What the general page writes: the line type, group and layer ids whose marks are set (-1 for
// the others) and the pattern's lengths; a sub-drawing's contents take them too.
struct GeneralAttributes
{
    int32_t lineType = -1;
    int32_t group = -1;
    int32_t layer = -1;
    int32_t perfoSkip = 0;
    int32_t perfoCut = 0;
};
// False when nothing is to change.
bool ApplyGeneralAttributes(CBdd& entity, const GeneralAttributes& attributes);

// The segment page's fields. The length is twice the half length; the angle runs from the end
// towards the start.
struct SegmentFields
{
    float length = 0.0f;
    float angle = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float endX = 0.0f, endY = 0.0f;

    // The ends from the centre, length and angle; all four 0 for a negative or infinite length.
    void ComputeEnds();
    // The centre, length and angle from the ends, the angle brought into [0, 180).
    void ComputeCentre();
};
// The length as a segment of lineType can take it: a finite length stays, a negative one turns
// positive, except on a construction line, where it means infinite (FLT_MAX). False when the
// result is infinite.
bool SegmentLengthInRange(float& length, int32_t lineType);

// The ellipse page's axis ratio, minor over major; false (ratio unchanged) for a major axis of 0.
bool EllipseAxisRatio(float major, float minor, float& ratio);

class CBezierCurve;
class CBddCote;
class CJovPoint;

// The Bezier page moves the free ends of a chain, each carrying its neighbouring control point
// by the same displacement. An empty chain is left as it is.
void MoveChainEnds(CBezierCurve& chain, const CJovPoint& start, const CJovPoint& end);

// What a dimension measures: twice its half length, projected on x for the horizontal direction
// (0) and on y for the vertical one (1).
float DimensionMeasuredLength(const CBddCote& dimension);

class CSuperBase;

// The text made the other kind in base (a text a title-block text, a title-block text a text):
// the new entity takes the old one's values, node and number, and also its lock byte, erase and
// mark states and the associations of other entities that named the old one, which is deleted.
// Null, nothing changed, for an entity that is no text or that base does not hold.
CBdd* ConvertTextKind(CSuperBase& base, CBdd& text);
