#pragma once

#include <Database/CBdd.h>
#include <Compound/PolygonModel.h>

#include <cstdint>

// A hatch (type code 49): parallel lines filling the region its boundary encloses. The boundary
// is copied, as straight pieces, from the entities the hatch is associated with (kind 1; the
// members of a profile) when the hatch is made or first given associations, and then moves only
// with the hatch's own transformations. Drawing sweeps the boundary by the even-odd rule in the
// frame turned by the hatch angle. The spacing is measured on the output: 2*spacing pixels on
// the screen, spacing millimetres on a printed page, 2*spacing 1024ths of the world window on the
// other devices. The style is attribute 1: 2 and 4 leave out every third line.
class CBddHachure : public CBdd
{
public:
    CBddHachure();
    CBddHachure(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius,
                int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group);
    CBddHachure(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius,
                int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group);
    CBddHachure(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius,
                int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group);
    ~CBddHachure() override;

    float GetHatchAngle() const { return m_hatchAngle; }
    // Also recomputes the sine and cosine of the lines' direction.
    void SetHatchAngle(float angle);
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    float GetSine() const { return m_sine; }
    float GetCosine() const { return m_cosine; }
    const L_Poly& GetBoundary() const { return m_boundary; }
    // The extents of the boundary in the hatch frame (across the lines, then along them) as the
    // last draw, rebuild or record left them.
    const float* GetExtents() const { return m_extents; }
    // The world distance between lines of the last draw that had an output.
    float GetStepCache() const { return m_stepCache; }

    // Replace the associations; a hatch without a boundary yet builds it from them.
    void SetAssoTarget(uint8_t kind, CBdd* target) override;
    void SetAsso(const CAsso& association) override;
    void SetAssoList(const CListAsso& associations) override;
    // Copies the boundary from the targets of associations.
    void RebuildBoundary(const CListAsso& associations);

    // The boundary moves; the hatch angle, the extents and the reference point stay. All true.
    bool Translate(float dx, float dy);
    bool Scale(float sx, float sy);
    bool ScaleAbout(float px, float py, float factor);
    bool Mirror(float px, float py, float angle);
    bool Rotate(float cx, float cy, float angle);

    // Modes 0, 2, 3, 4, 5 draw the lines; 10 picks the boundary, then the lines; 11 to 14 test
    // the boundary pieces against the window (0 when none passes).
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    CBddHachure* CopyFrom(CBddHachure* other);
    // The common tags, then 35 hatch angle, 36 spacing, 37 style, 248 boundary, 249 frame.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void Initialise(int32_t style, float spacing, float hatchAngle, float x, float y, float angle, float radius);
    void ResetExtents();
    void FillLines(CDC* dc, CEG* engine, int32_t mode, CSelect* selection, const FrameEdges& frame);
    int32_t TestWindow(int32_t mode, CSelect* selection);
    template <class Map>
    void MapBoundary(Map&& map);
    int32_t ReadBoundary(RecordReader& in);
    int32_t ReadFrame(RecordReader& in);

    float m_hatchAngle = 0.0f;
    float m_spacing = 0.0f;
    L_Poly m_boundary;
    float m_extents[4];
    float m_sine = 0.0f;
    float m_cosine = 1.0f;
    float m_stepCache = 0.0f;
};
