#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <memory>

// A useful surface (type code 91): the axis-parallel rectangle that marks the usable area of a
// drawing, from its lower-left corner (the reference point). Its width is kept in the angle
// field and its height in the radius field, through their setters: a negative width is raised by
// 360, the height made positive, and the angle and radius locks freeze them. Never finite, so
// that the whole-drawing draw paints it before the finite entities.
class CBddSurfUtile : public CBdd
{
public:
    CBddSurfUtile();
    CBddSurfUtile(float x, float y, float width, float height, int32_t hidden, const CListAsso& associations,
                  uint8_t layer, LineType lineType, uint8_t group);
    CBddSurfUtile(float x, float y, float width, float height, int32_t hidden, const CAsso& association, uint8_t layer,
                  LineType lineType, uint8_t group);
    CBddSurfUtile(float x, float y, float width, float height, int32_t hidden, uint8_t kind, CBdd* target,
                  uint8_t layer, LineType lineType, uint8_t group);
    ~CBddSurfUtile() override;

    // The rectangle spanned by two opposite corners, as the construction tool makes it.
    static std::unique_ptr<CBddSurfUtile> FromCorners(float x1, float y1, float x2, float y2, uint8_t layer,
                                                      LineType lineType, uint8_t group);

    float GetWidth() const { return GetAngle(); }
    float GetHeight() const { return GetRadius(); }
    // The height, through the base setter; the surface stays not finite.
    void SetRadius(float r) override;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // Widens box by the rectangle.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every value but the associations, number, owner, side marker, tool and candidate flags;
    // this surface's locks apply while its values are set.
    CBddSurfUtile* CopyFrom(CBddSurfUtile* other);
    // The common record; a surface read is not finite.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

private:
    void InitialiseRectangle(float x, float y, float width, float height);
};
