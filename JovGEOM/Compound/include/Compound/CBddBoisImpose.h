#pragma once

#include <Compound/CBddImposedFormat.h>

// The wooden die board that carries the cutting rules (type code 67): drawn as its outline with
// three notches on every side.
class CBddBoisImpose : public CBddImposedFormat
{
public:
    CBddBoisImpose();
    CBddBoisImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                   float value6, float value7, int32_t hidden, const CListAsso& associations, uint8_t layer,
                   LineType lineType, uint8_t group);
    CBddBoisImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                   float value6, float value7, int32_t hidden, const CAsso& association, uint8_t layer,
                   LineType lineType, uint8_t group);
    CBddBoisImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                   float value6, float value7, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
                   LineType lineType, uint8_t group);
    ~CBddBoisImpose() override;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    CBddBoisImpose* CopyFrom(CBddBoisImpose* other);

    // The notched outline (DieBoardOutline) with its bottom middle at (cx, bottom).
    static void DrawDieBoardOutline(CDC* dc, CEG* engine, float cx, float bottom, float width, float height);
};
