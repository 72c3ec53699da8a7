#pragma once

#include <Compound/CBddImposedFormat.h>

#include <string>

// The board sheet on which designs are imposed (type code 18): drawn as its frame with a size
// label on the screen, or, on layer 16, as marks at its four corners only.
class CBddCartImpose : public CBddImposedFormatOf<des99::kTypeBoardSheetFormat, des99::kTagBoardSheetFormatFirst>
{
public:
    // The layer of the formats drawn as corner marks.
    static constexpr uint8_t kCornerMarkLayer = 16;
    // The layer of the formats labelled height first.
    static constexpr uint8_t kHeightFirstLayer = 13;

    using CBddImposedFormatOf::CBddImposedFormatOf;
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
