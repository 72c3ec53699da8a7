#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <vector>

// Register marks around a whole drawing (type code 72): double marks at the corners of the
// drawing's geometry extents, a circle, a bar and a line at the middle of each side, and ticks in
// the margin in line with every horizontal and vertical crease. The mark holds no geometry of its
// own: every draw reloads the seven sizes from the settings and rebuilds the frame and the crease
// positions from the database it belongs to. Its record carries nothing but its type.
class CBddJapaneseStyleRegisterMark : public CBdd
{
public:
    // The seven sizes, drawing units.
    struct Sizes
    {
        float centreGap = 0.0f;      // Cg
        float centreLength = 0.0f;   // Cl
        float centreWidth = 0.0f;    // Cw
        float centreDiameter = 0.0f; // Cd
        float cornerGap = 0.0f;      // Kg
        float cornerLength = 0.0f;   // Kl
        float creaseLength = 0.0f;   // Crl
    };

    CBddJapaneseStyleRegisterMark();
    // The sizes last until the first update replaces them by the settings.
    CBddJapaneseStyleRegisterMark(const float& centreGap, const float& centreLength, const float& centreWidth,
                                  const float& centreDiameter, const float& cornerGap, const float& cornerLength,
                                  const float& creaseLength);
    ~CBddJapaneseStyleRegisterMark() override;

    // The database whose drawing the marks frame (not owned); none draws nothing.
    void SetSuperBase(CSuperBase* base) { m_base = base; }
    CSuperBase* GetSuperBase() const { return m_base; }
    const Sizes& GetSizes() const { return m_sizes; }
    // xmin, ymin, xmax, ymax of the drawing at the last rebuild.
    const float* GetFrame() const { return m_frame; }
    const std::vector<float>& GetVerticalCreases() const { return m_verticalCreases; }
    const std::vector<float>& GetHorizontalCreases() const { return m_horizontalCreases; }

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The box becomes the drawing's geometry extents grown on every side by the widest margin
    // mark; unchanged without a database or geometry.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Writes tag 1 and the type alone; reads nothing. 0, or 166 without a file.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;
    // The common attributes, the sizes, the frame, the crease lists and the database.
    CBddJapaneseStyleRegisterMark* CopyFrom(CBddJapaneseStyleRegisterMark* other);

    // LoadSettings, then Rebuild.
    void Update(CEG* engine);
    // The seven sizes from the settings ("Preferences", "JapCenterGap" ...).
    void LoadSettings();
    // The frame and the crease positions from the database: segments of line type CREASE that are
    // neither erased nor hidden, horizontal ones by their y, vertical ones by their x.
    void Rebuild(CEG* engine);

private:
    bool HasFrame() const;
    void DrawMarks(CDC* dc, CEG* engine) const;
    int32_t Pick(CSelect* selection) const;

    float m_frame[4];
    std::vector<float> m_verticalCreases;
    std::vector<float> m_horizontalCreases;
    Sizes m_sizes;
    uint8_t m_loadSettings = 1;
    CSuperBase* m_base = nullptr; // not owned
};

// The seven sizes the settings hold ("Preferences": "JapCenterGap", "JapCenterLength",
// "JapCenterWidth", "JapCenterDiameter", "JapCornerGap", "JapCornerLength", "JapCreaseLength"),
// each read as a decimal number, its default when missing, 0 when it is no number.
CBddJapaneseStyleRegisterMark::Sizes LoadRegisterMarkSizes();
// Writes all seven back as "%f" (six decimals); false when the profile refused one. Every mark
// reloads them at its next draw.
bool SaveRegisterMarkSizes(const CBddJapaneseStyleRegisterMark::Sizes& sizes);
