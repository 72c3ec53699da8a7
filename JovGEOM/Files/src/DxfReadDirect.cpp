/*
 * Reads a DXF file straight into the current drawing base. DxfReadDirectBytes sets up the
 * expansion budget, the layer map and a DirectSink, then runs dxf::Scan, which calls the sink once
 * for each entity. The sink records block contents, lets its Placer expand insertions and draws
 * the rest; both ways end in Draw and then Add, which writes to the base. Geometry is worked out
 * in file units and scaled only when an entity is created. The shared layer map must already be
 * set for the entity being drawn.
 */
#include <Files/DxfReader.h>

#include "DxfBlocks.h"
#include "DxfParse.h"
#include "TextImportCommon.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddNurbs.h>
#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CListNoeud.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Files/CFicDes99.h>
#include <Services/TraceLog.h>

#include <memory>

namespace
{
// Creates each recognised entity of the model space in the current base, and every entity an
// insertion places there.
class DirectSink final : public dxf::Sink, public dxf::SpanSink
{
public:
    DirectSink(dxf::LayerMap& map, bool byLayer, float scale)
        : m_map(map), m_byLayer(byLayer), m_scale(scale), m_placer(*this)
    {
    }

    // VIEWPORT and ATTDEF count as read although Draw has no branch for them, so they are not
    // reported as unread.
    bool Reads(const std::string& name) const override { return dxf::CommonKind(name) || name == "3DFACE"; }

    void OnEntity(dxf::Entity& e) override
    {
        // Recorded before anything is decided, because Recording() is asked right after and a
        // block's contents must not be drawn where they are defined.
        m_blocks.Record(e);
        // Block definitions are drawn where they are inserted.
        if (m_blocks.Recording() || e.name == "ENDBLK")
            return;
        if (e.name == "INSERT")
            m_placer.Insert(e, dxf::Placement());
        else
            Draw(e);
    }

    int64_t LeftOut() const { return m_placer.LeftOut(); }

    void Straight(float x1, float y1, float x2, float y2) override
    {
        float angle = 0.0f;
        float length = 0.0f;
        GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
        // A segment is stored as its middle, angle and half length: (0,0) to (10,0) at scale 2
        // gives the middle (10,0) and half length 10.
        Add(std::make_unique<CBddSeg>((x1 + x2) / 2.0f * m_scale, (y1 + y2) / 2.0f * m_scale, angle,
                                      length / 2.0f * m_scale, 0, CListAsso(), Layer(), LineTypeOf(), 1, -1, -1));
    }

    // Called through Span for a bulge other than 0. MakeBulgeArc may still find it too flat, and
    // then a segment is written.
    void Bulge(float x1, float y1, float x2, float y2, float bulge) override
    {
        const dxf::BulgeArc arc = dxf::MakeBulgeArc(x1, y1, x2, y2, bulge);
        if (arc.straight)
            Straight(x2, y2, x1, y1);
        else
            AddArc(arc.cx, arc.cy, arc.radius, arc.start, arc.sweep);
    }

private:
    // Each entity an insertion places is mapped by its own layer or colour and counts against
    // the expansion budget.
    class Placer final : public dxf::BlockPlacer
    {
    public:
        explicit Placer(DirectSink& sink) : BlockPlacer(sink.m_blocks), m_sink(sink) {}

    private:
        // The map is set again for the placed entity, because it held the values of the INSERT or
        // of the entity placed before. Scan sets it anew before the next entity, so nothing needs
        // restoring.
        void Place(dxf::Entity& placed) override
        {
            m_sink.m_map.Map(placed, m_sink.m_byLayer);
            // Tells Add to charge the budget, and is cleared afterwards so that entities standing
            // directly in the model space stay free of charge.
            m_sink.m_placing = true;
            m_sink.Draw(placed);
            m_sink.m_placing = false;
        }
        // The count belongs to the budget object in DxfReadDirectBytes, which stays in scope for
        // the whole scan.
        bool Stopped() const override { return SubDrawingExpansionBudget::Spent(); }

        DirectSink& m_sink;
    };

    // Scan also passes kinds this route does not read, and they fall through without effect. Since
    // each VERTEX and SEQEND is mapped on its own, a polyline span takes the layer and line type
    // of the entity that completes it.
    void Draw(dxf::Entity& e)
    {
        const std::string& n = e.name;
        if (n == "LWPOLYLINE")
            dxf::LwPolylineSpans(e, *this);
        else if (n == "POLYLINE" || n == "VERTEX" || n == "SEQEND")
            m_polyline.Step(e, *this);
        else if (n == "SPLINE")
            AddSpline(e);
        else if (n == "LINE" || n == "3DLINE")
            Straight(e.x[0], e.y[0], e.x[1], e.y[1]);
        else if (n == "POINT")
            Add(std::make_unique<CBddPoint>(e.x[0] * m_scale, e.y[0] * m_scale, 0.0f, 0.0f, 0, CListAsso(), Layer(),
                                            LineTypeOf(), 1));
        else if (n == "CIRCLE")
            AddArc(e.x[0], e.y[0], e.Real(40), 0.0f, 360.0f);
        else if (n == "ARC")
            AddArc(e.x[0], e.y[0], e.Real(40), e.Real(50), static_cast<float>(dxf::ArcSweep(e.startAngle, e.endAngle)));
        else if (n == "ELLIPSE")
            AddEllipse(e);
        else if (n == "TRACE" || n == "SOLID")
            dxf::OutlineSpans(e, *this);
        else if (n == "TEXT" || n == "MTEXT")
            AddText(e);
        else if (n == "3DFACE")
            AddFacet(e);
        else if (n == "DIMENSION")
            AddDimension(e);
    }

    uint8_t Layer() const { return static_cast<uint8_t>(m_map.layer); }
    LineType LineTypeOf() const { return static_cast<LineType>(m_map.lineType); }

    // When the base accepts the entity, the pointer is released so that it is not deleted here; if
    // it refuses, the unique_ptr frees it.
    void Add(std::unique_ptr<CBdd> entity)
    {
        // Once the budget is spent, a placed entity is discarded before it reaches the base. An
        // LWPOLYLINE with ten spans is charged ten times, as each span comes through here.
        if (m_placing && !SubDrawingExpansionBudget::Spend(1))
            return;
        if (BddEcrireEntite(entity.get()))
            entity.release();
    }

    void AddArc(float cx, float cy, float radius, float start, float sweep)
    {
        Add(std::make_unique<CBddArc>(cx * m_scale, cy * m_scale, start, radius * m_scale, 0, CListAsso(), Layer(),
                                      LineTypeOf(), 1, -1, -1, sweep));
    }

    // A spline with neither a valid control polygon nor two fit points writes nothing. Knots and
    // weights are not scaled, as they do not depend on the drawing's units.
    void AddSpline(const dxf::Entity& e)
    {
        dxf::SplineCurve curve;
        if (!dxf::MakeSpline(e, curve))
            return;
        std::vector<CJovPoint> points;
        points.reserve(curve.xy.size() / 2);
        for (std::size_t i = 0; i + 1 < curve.xy.size(); i += 2)
            points.emplace_back(curve.xy[i] * m_scale, curve.xy[i + 1] * m_scale);
        Add(std::make_unique<CBddNurbs>(curve.degree, points, curve.knots, curve.weights, 0, CListAsso(), Layer(),
                                        LineTypeOf(), 1));
    }

    void AddEllipse(const dxf::Entity& e)
    {
        // Only the centre and the axis length are scaled; the ratio and the angles hold at any
        // scale.
        const dxf::EllipseShape shape = dxf::MakeEllipse(e, 0.0f, 0.0f);
        Add(std::make_unique<CBddEllipse>(shape.sweep, shape.start, shape.ratio, shape.cx * m_scale, shape.cy * m_scale,
                                          shape.angle, shape.length * m_scale, 0, CListAsso(), Layer(), LineTypeOf(),
                                          1));
    }

    void AddText(const dxf::Entity& e)
    {
        const dxf::TextPlacement t = dxf::PlaceText(e);
        if (!t.shown)
            return;
        Add(std::make_unique<CBddText>(t.x * m_scale, t.y * m_scale, t.angle, t.height * m_scale, 0, CListAsso(),
                                       Layer(), LineTypeOf(), 1, 0.0f, static_cast<uint8_t>(t.justification), 0,
                                       dxf::TextUtf8(e.text), std::string(), 400, 0));
    }

    // A face has three or four nodes. The fourth corner is left out when it is all zeros, as when
    // the file did not give it, or when it repeats the third.
    void AddFacet(const dxf::Entity& e)
    {
        CListNoeud nodes;
        for (std::size_t k = 0; k < 3; ++k)
            nodes.AddNamed("1", e.x[k] * m_scale, e.y[k] * m_scale, e.z[k] * m_scale);
        const bool zero = e.x[3] == 0.0f && e.y[3] == 0.0f && e.z[3] == 0.0f;
        const bool repeat = e.x[3] == e.x[2] && e.y[3] == e.y[2] && e.z[3] == e.z[2];
        if (!zero && !repeat)
            nodes.AddNamed("1", e.x[3] * m_scale, e.y[3] * m_scale, e.z[3] * m_scale);
        int32_t type = m_map.lineType;
        // A face whose layer name is not found in the remembered one gets a line type that differs
        // from the mapped one: 5 where the map says 1, otherwise 1. Later faces of that layer keep
        // the mapped type.
        if (m_lastFaceLayer.find(e.layer) == std::string::npos)
        {
            m_lastFaceLayer = e.layer;
            type = m_map.lineType == 1 ? 5 : 1;
        }
        Add(std::make_unique<CBddIACELFacet>(0, 1, static_cast<LineType>(type), 1, 0, 0, "1", "PLAQ4", nodes));
    }

    void AddDimension(const dxf::Entity& e)
    {
        // Passing true makes vertical win when the dimension point falls on the second measured
        // point.
        const dxf::DimensionPlacement d = dxf::PlaceDimension(e, true);
        if (!d.shown)
            return;
        // The line type is fixed for dimensions, so the map decides only the layer.
        Add(std::make_unique<CBddCoteDistance>(d.x * m_scale, d.y * m_scale, d.direction, d.halfLength * m_scale, 0,
                                               CListAsso(), Layer(), LineTypes::Dimension, 1, d.offset, 1.0f, 0.0f,
                                               0.0f, 0, 0, 0, 0, 1, dxf::TextUtf8(e.text),
                                               static_cast<uint8_t>(d.orientation)));
    }

    dxf::LayerMap& m_map;
    bool m_byLayer;
    float m_scale;
    // Must stay declared before m_placer, whose constructor passes this table to its base class.
    dxf::BlockTable m_blocks;
    Placer m_placer;
    bool m_placing = false;
    // Kept between calls, since a POLYLINE, its vertices and its SEQEND arrive as separate
    // entities.
    dxf::PolylineState m_polyline;
    std::string m_lastFaceLayer;
};
} // namespace

// Returns 1 when the scan finishes and 0 when block expansion used up the budget. Entities written
// before that point are not taken back here.
int32_t DxfReadDirectBytes(std::string_view bytes, int32_t mapByLayer, float scale)
{
    // Written as a negation so that NaN, as well as 0 and negative values, falls back to 1.
    if (!(scale > 0.0f))
        scale = 1.0f;
    // Both results outlive the call, so those of an earlier read are cleared first.
    dxf::LastOverBudget() = false;
    dxf::LastUnread().clear();
    const SubDrawingExpansionBudget budget(dxf::ExpansionBudgetOf(bytes.size()));
    dxf::LayerMap map;
    // The comparison is exact: only a scale equal to 25.4f selects the PostScript settings file.
    map.Load(dxf::SettingsName(scale == 25.4f, mapByLayer != 0));
    DirectSink sink(map, mapByLayer != 0, scale);
    dxf::UnreadKinds unread;
    dxf::Scan(bytes, map, mapByLayer != 0, sink, unread);
    // Scan does not count these, because INSERT is a kind the sink reads; the placer's own count
    // is added under a description.
    if (sink.LeftOut() > 0)
        unread["INSERT of a block undefined, inside itself or nested too deep"] += sink.LeftOut();
    dxf::LastUnread() = dxf::DescribeUnread(unread);
    // Read while the budget object still exists, as its state is what Spent() reports.
    dxf::LastOverBudget() = SubDrawingExpansionBudget::Spent();
    if (dxf::LastOverBudget())
    {
        TraceLog("Import DXF arrete, ses blocs imbriques se developpent trop");
        return 0;
    }
    return 1;
}

// A file that cannot be read also gives 0, and the read results are then left untouched. The
// string must live through the call, since the scan only holds a view of it.
int32_t DxfReadDirect(const std::string& path, int32_t mapByLayer, float scale)
{
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    return DxfReadDirectBytes(bytes, mapByLayer, scale);
}
