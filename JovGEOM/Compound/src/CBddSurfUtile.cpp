#include <Compound/CBddSurfUtile.h>

#include <Compound/OutlineLooks.h>
#include <Compound/RectanglePick.h>
#include <Database/EntityCopy.h>
#include <Database/NotFiniteRecord.h>
#include <Des99Format/Des99Format.h>
#include <Output/DrawPrimitives.h>
#include <Output/WhiteBackgroundFlag.h>

#include <algorithm>

CBddSurfUtile::CBddSurfUtile() : CBdd(des99::kTypeUsefulSurface) { InitialiseRectangle(0.0f, 0.0f, 0.0f, 0.0f); }

CBddSurfUtile::CBddSurfUtile(float x, float y, float width, float height, int32_t hidden, const CListAsso& associations,
                             uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeUsefulSurface, hidden, associations, layer, lineType, group)
{
    InitialiseRectangle(x, y, width, height);
}

CBddSurfUtile::CBddSurfUtile(float x, float y, float width, float height, int32_t hidden, const CAsso& association,
                             uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeUsefulSurface, hidden, association, layer, lineType, group)
{
    InitialiseRectangle(x, y, width, height);
}

CBddSurfUtile::CBddSurfUtile(float x, float y, float width, float height, int32_t hidden, uint8_t kind, CBdd* target,
                             uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeUsefulSurface, hidden, kind, target, layer, lineType, group)
{
    InitialiseRectangle(x, y, width, height);
}

CBddSurfUtile::~CBddSurfUtile() = default;

std::unique_ptr<CBddSurfUtile> CBddSurfUtile::FromCorners(float x1, float y1, float x2, float y2, uint8_t layer,
                                                          LineType lineType, uint8_t group)
{
    return std::make_unique<CBddSurfUtile>(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) - std::min(x1, x2),
                                           std::max(y1, y2) - std::min(y1, y2), 0, CListAsso(), layer, lineType, group);
}

void CBddSurfUtile::InitialiseRectangle(float x, float y, float width, float height)
{
    SetX(x);
    SetY(y);
    SetAngle(width);
    SetRadius(height);
    SetFinite(0);
}

void CBddSurfUtile::SetRadius(float r)
{
    CBdd::SetRadius(r);
    SetFinite(0);
}

void CBddSurfUtile::UpdateExtents(CEG* /*engine*/, float box[4])
{
    const float x = GetX();
    const float y = GetY();
    const float x2 = x + GetWidth();
    const float y2 = y + GetHeight();
    box[0] = std::min({box[0], x, x2});
    box[1] = std::min({box[1], y, y2});
    box[2] = std::max({box[2], x, x2});
    box[3] = std::max({box[3], y, y2});
}

CBddSurfUtile* CBddSurfUtile::CopyFrom(CBddSurfUtile* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetFinite(0);
    SetLocks(other->GetLocks());
    return this;
}

int32_t CBddSurfUtile::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    return ReadWriteDesNotFinite(*this, file, mode, end, pending);
}

int32_t CBddSurfUtile::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const RectangleCorners c = MakeRectangleCorners(GetX(), GetY(), GetWidth(), GetHeight());
    if (DrawOutlineLook(dc, *this, mode, GetLineType(), WhiteBackgroundFlag != 0,
                        [&](OutlineLook) { DrawRectangleSides(dc, engine, c); }))
        return 1;
    return PickRectangle(*this, selection, mode, c);
}
