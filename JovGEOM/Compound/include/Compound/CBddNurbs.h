#pragma once

#include <Database/CBdd.h>
#include <Geometry/CJovPoint.h>

#include <cstdint>
#include <vector>

class CDC;
class CEG;
class CSelect;

// A free-form curve by degree, control points, weights and its full knot vector (control
// point count + degree + 1 values, as DXF gives it). Drawing, picking, extents and length work
// on a polyline evaluated once and kept until the control points change. The base x and y stay
// 0: SetX and SetY move the curve. An entity angle of exactly 180 sends the curve to the
// writers from its last point to its first.
class CBddNurbs : public CBdd
{
public:
    static constexpr EntityTypeCode kType = 1000;

    CBddNurbs();
    // Point i gets weight i; there must be at least as many weights as points (the missing ones
    // leave the curve undrawable, as any malformed definition).
    CBddNurbs(int32_t degree, const std::vector<CJovPoint>& controlPoints, const std::vector<double>& knots,
              const std::vector<double>& weights, int32_t hidden, const CListAsso& associations, uint8_t layer,
              LineType lineType, uint8_t group);
    CBddNurbs(int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group);
    CBddNurbs(int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group);
    CBddNurbs(int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group);

    void SetX(float dx) override;
    void SetY(float dy) override;
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    void UpdateExtents(CEG* engine, float box[4]) override;
    CListe* Explode(int32_t perforation, int32_t bridgedOnly) override;
    void CopyFrom(const CBddNurbs& other);

    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void ScaleAbout(const CJovPoint& point, float factor);
    void Mirror(const CJovPoint& point, float angle);
    void Rotate(float cx, float cy, float angle);

    // The cached polyline, computed for the current output device when missing: 10 points per
    // control point, at least 100 on the screen and 20 elsewhere. Null (count 0) with fewer than
    // two control points or a malformed definition (logged).
    const CJovPoint* GetPolyline(int32_t& count);
    // The entity-number label: the middle of the polyline (a curve's own x and y stay 0).
    void GetLabelPoint(float& x, float& y) const override;
    float GetLength();

    bool PickControlPoint(CEG* engine, CSelect* selection, int32_t& index, CJovPoint& point, bool enabled);
    // Index outside the points: std::invalid_argument.
    void MoveControlPoint(int32_t index, const CJovPoint& from, const CJovPoint& to);
    int32_t GetControlPointCount() const { return static_cast<int32_t>(m_points.size()); }
    void GetControlPoints(std::vector<CJovPoint>& points, std::vector<double>& weights) const;
    void SetControlPoints(const std::vector<CJovPoint>& points, const std::vector<double>& weights);
    int32_t GetDegree() const { return m_degree; }
    const std::vector<double>& GetKnots() const { return m_knots; }
    const std::vector<double>& GetWeights() const { return m_weights; }
    // Element 0 the count n, then n pairs; empty without bridges.
    const std::vector<float>& GetBridges() const { return m_bridges; }
    void SetBridges(const std::vector<float>& bridges) { m_bridges = bridges; }

    // The preview while control point index is dragged by (to - from).
    void DrawDragPreview(CDC* dc, CEG* engine, int32_t index, const CJovPoint& from, const CJovPoint& to);
    // max(control point count, 100) points of the curve; empty for a malformed definition (logged).
    static std::vector<CJovPoint> EvaluateNurbs(int32_t degree, const std::vector<CJovPoint>& controlPoints,
                                                const std::vector<double>& knots, const std::vector<double>& weights);

    void DrawNurbsPolyline(CDC* dc, CEG* engine);
    void DrawNurbs(CDC* dc, CEG* engine);
    void DrawControlPolygon(CDC* dc, CEG* engine, const std::vector<CJovPoint>& points);

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void DropPolyline() { m_polyline.clear(); }
    int32_t Select(CEG* engine, int32_t mode, CSelect* selection);

    std::vector<float> m_bridges;
    std::vector<CJovPoint> m_points;
    std::vector<double> m_knots;
    std::vector<double> m_weights;
    int32_t m_degree = 0;
    std::vector<CJovPoint> m_polyline;
};
