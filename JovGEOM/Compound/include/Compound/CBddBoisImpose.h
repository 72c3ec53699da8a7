#pragma once

#include <Compound/CBddImposedFormat.h>

// The wooden die board that carries the cutting rules (type code 67): drawn as its outline with
// three notches on every side.
class CBddBoisImpose : public CBddImposedFormatOf<des99::kTypeDieBoardFormat, des99::kTagDieBoardFormatFirst>
{
public:
    using CBddImposedFormatOf::CBddImposedFormatOf;
    ~CBddBoisImpose() override;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    CBddBoisImpose* CopyFrom(CBddBoisImpose* other);

    // The notched outline (DieBoardOutline) with its bottom middle at (cx, bottom).
    static void DrawDieBoardOutline(CDC* dc, CEG* engine, float cx, float bottom, float width, float height);
};
