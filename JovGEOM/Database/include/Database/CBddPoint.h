#pragma once

#include <Database/CBdd.h>

#include <cstdint>

// A marked point (type code 2), shown as a cross: the base's reference point, angle (the first
// stroke's direction) and radius (each stroke's half length; below 0.001 the cross is upright
// and of a fixed size on the screen).
class CBddPoint : public CBdd
{
public:
    CBddPoint();
    CBddPoint(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations, uint8_t layer,
              LineType lineType, uint8_t group);
    CBddPoint(float x, float y, float angle, float radius, int32_t hidden, const CAsso& association, uint8_t layer,
              LineType lineType, uint8_t group);
    CBddPoint(float x, float y, float angle, float radius, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
              LineType lineType, uint8_t group);
    ~CBddPoint() override;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The point itself, never its cross.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every value but the associations, number, owner, side marker, tool and candidate flags; the
    // pattern follows the line type. this point's locks apply while its values are set.
    CBddPoint* CopyFrom(CBddPoint* other);

private:
    void InitialisePosition(float x, float y, float angle, float radius);
};
