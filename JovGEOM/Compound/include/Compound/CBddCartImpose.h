#pragma once

#include <Compound/CBddImposedFormat.h>

#include <string>

// The board sheet on which designs are imposed (type code 18): drawn as its frame with a size
// label on the screen, or, on layer 16, as marks at its four corners only.
class CBddCartImpose : public CBddImposedFormat
{
public:
    // The layer of the formats drawn as corner marks.
    static constexpr uint8_t kCornerMarkLayer = 16;
    // The layer of the formats labelled height first.
    static constexpr uint8_t kHeightFirstLayer = 13;

    CBddCartImpose();
    CBddCartImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                   float value6, float value7, int32_t hidden, const CListAsso& associations, uint8_t layer,
                   LineType lineType, uint8_t group);
    CBddCartImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                   float value6, float value7, int32_t hidden, const CAsso& association, uint8_t layer,
                   LineType lineType, uint8_t group);
    CBddCartImpose(float x, float y, float sizeX, float sizeY, float contentX, float contentY, float value5,
                   float value6, float value7, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
                   LineType lineType, uint8_t group);
    ~CBddCartImpose() override;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    CBddCartImpose* CopyFrom(CBddCartImpose* other);

    // The size label last drawn by any board format (one text for the program), which erasing
    // a format wipes.
    static const std::string& GetBoardFormatLabel();

private:
    // The label of message 3069 with the two sizes, height first when asked.
    std::string MakeLabel(bool heightFirst) const;
    void DrawCornerMarks(CDC* dc, CEG* engine, bool crosses, bool screenCircles) const;
    void DrawLabel(CDC* dc, CEG* engine, const std::string& label) const;
};
