#pragma once

#include <Database/BridgeTable.h>
#include <Database/CBdd.h>
#include <Database/CBezierCurve.h>
#include <Geometry/CJovPoint.h>

#include <cstdint>

// A free curve (type code 7): a chain of cubic pieces. The reference point, angle and radius are
// only carried; the geometry is the curve alone. A chain may carry bridges: n pairs (position as a
// fraction of the flattened chain's length, gap length) after the count. Picks, selection and
// lengths work on the flattened chain.
class CBddBezier : public CBdd
{
public:
    using BridgeCallback = int32_t (*)(CBddBezier* curve, float a, float b);

    // Line type CUT, layer and group 0, an empty chain.
    CBddBezier();
    // The base's default fields, then CopyFrom(other); other must be a Bezier chain entity.
    explicit CBddBezier(CBddBezier* other);
    CBddBezier(const CBezierCurve& curve, int32_t hidden, const CListAsso& associations, uint8_t layer,
               LineType lineType, uint8_t group);
    CBddBezier(const CBezierCurve& curve, int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType,
               uint8_t group);
    CBddBezier(const CBezierCurve& curve, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType,
               uint8_t group);
    CBddBezier(int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group);
    CBddBezier(int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType, uint8_t group);
    CBddBezier(int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType, uint8_t group);
    ~CBddBezier() override;

    // The embedded chain, edited in place by the curve tools.
    CBezierCurve& GetCurve() { return m_curve; }
    const CBezierCurve& GetCurve() const { return m_curve; }
    void SetCurve(const CBezierCurve& curve);
    // False for an index outside the chain or a null pointer.
    bool GetSegmentPoints(int32_t i, float* startX, float* startY, float* endX, float* endY, float* c1X, float* c1Y,
                          float* c2X, float* c2Y) const;
    // 0 for an index outside the chain.
    uint8_t SetSegmentPoints(int32_t i, float startX, float startY, float endX, float endY, float c1X, float c1Y,
                             float c2X, float c2Y);
    // Per piece its start, control 1, control 2 and end: 4 x the piece count points in a new array
    // the caller frees with delete[]; 0 and null for an empty chain.
    void GetAllPoints(int32_t& count, CJovPoint*& points) const;
    // The flattened chain's length.
    float GetLength() const;
    uint8_t Translate(float dx, float dy);
    uint8_t Rotate(float cx, float cy, float angle);
    int32_t InvokeBridgeCallback(BridgeCallback callback, float a, float b);

    // The bridge table: element 0 the count, then the pairs; null without bridges.
    const float* GetBridges() const { return m_bridges.Get(); }
    int32_t GetBridgeCount() const { return m_bridges.GetCount(); }
    // A table of count pairs; a negative count removes the table.
    void SetBridges(int32_t count, const float* pairs) { m_bridges.Set(count, pairs); }

    // What the pick position of selection meets first: with controlsShown a control point (kind 2
    // the first of piece index, 5 the second), then a node (1 the start of piece index, 4 the end
    // of the last piece), with controlsShown a handle line (3 from the start of piece index to its
    // first control, 6 from the end to its second), then the curve (7, point the foot of the
    // perpendicular from the pick position). point is the node or control point picked. False,
    // with index and kind -1, when nothing is met, or without engine or selection.
    bool PickControlPoint(CEG* engine, CSelect* selection, int32_t& index, int32_t& kind, CJovPoint& point,
                          bool controlsShown);
    // The direction (degrees) of the first chord of the flattened chain the pick meets; 0 for none.
    float PickDirection(CEG* engine, CSelect* selection);

    // The start of the first piece.
    void GetLabelPoint(float& x, float& y) const override;
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The box of the control polygon, not the tight box of the curve: box becomes the first
    // start, widened by every piece's four points. An empty chain leaves box as it is.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every value but the associations, locks, pattern, number, owner, side marker, tool and
    // candidate flags; this entity's locks apply while its values are set.
    CBddBezier* CopyFrom(CBddBezier* other);

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void ResetReference();
    int32_t ReadPieces(RecordReader& in);
    int32_t PickPoint(CSelect* selection);
    void DrawNormal(CDC* dc, CEG* engine);
    void DrawControls(CDC* dc, CEG* engine) const;

    BridgeTable m_bridges;
    CBezierCurve m_curve;
};
