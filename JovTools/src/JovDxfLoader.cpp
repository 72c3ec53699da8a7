#include <JovTools/JovDxfLoader.h>
#include <JovBasics/AngleMath.h>

#include <JovTools/JovDxfAttributeInterpretor.h>

#include "DxfGeometry.h"

#include <JovFactory/JovArc.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <Journal/CGlobalLog.h>

#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include <initializer_list>

namespace JovTools
{
namespace
{
constexpr const char* kLoaderFunction = "JovTools::JovDxfLoader";
constexpr double kInch = 25.4;
// Nested block copies stop here, so a block that (indirectly) inserts itself cannot recurse
// without end.
constexpr int kMaxBlockDepth = 16;
// DXF stores array counts in 16 bits.
constexpr int kMaxArrayCount = 32767;
// Copies made one by one (turned arrays, nested inserts) stop here unless the caller says else.
constexpr std::size_t kMaxCopies = 250000;

bool Finite(std::initializer_list<double> values)
{
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

void Bypass(const char* what)
{
    JOV_LOG(nsCLog::WARNING, kLoaderFunction, std::string("Bypassing DXF ") + what + " with a non-finite value");
}

// Where copy (row, column) of an INSERT puts a point of its block, as DXF places it: off the
// base point, scaled, turned, moved to the insertion point; the array steps along the turned axes.
Aff_transformation_2 InsertPlacement(const DL_InsertData& data, const Point_3& base, const double& scale,
                                     const int& row, const int& column)
{
    const double radians = data.angle * JovBasics::AngleMath::kPi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Group codes left out of the file read as 0; DXF's default scale is 1.
    const double sx = data.sx == 0.0 ? 1.0 : data.sx;
    const double sy = data.sy == 0.0 ? sx : data.sy;
    const double ox = column * data.colSp * scale;
    const double oy = row * data.rowSp * scale;
    // Composed by hand, not from four transformations (a heap record each): arrays and nested
    // INSERTs build one placement per copy.
    const double m00 = c * sx;
    const double m01 = -s * sy;
    const double m10 = s * sx;
    const double m11 = c * sy;
    const double tx = data.ipx * scale + c * ox - s * oy;
    const double ty = data.ipy * scale + s * ox + c * oy;
    return Aff_transformation_2(m00, m01, tx - (m00 * base.x() + m01 * base.y()), m10, m11,
                                ty - (m10 * base.x() + m11 * base.y()));
}

// Entity kinds dxflib has no callback for, reported when it hands their groups over (it does when
// it reads from a file by name). Only names that never stand for a table entry or an object.
bool UnknownEntity(const std::string& kind)
{
    // Asked of every group 0 of the file: one look-up, not a comparison with every name.
    static const std::unordered_set<std::string_view> kinds = {
        "MESH",         "ACAD_PROXY_ENTITY", "REGION",          "3DSOLID",      "BODY",          "SURFACE",
        "PLANESURFACE", "EXTRUDEDSURFACE",   "REVOLVEDSURFACE", "SWEPTSURFACE", "LOFTEDSURFACE", "NURBSURFACE",
        "WIPEOUT",      "OLE2FRAME",         "OLEFRAME",        "HELIX",        "MLINE",         "TOLERANCE",
        "SHAPE",        "PDFUNDERLAY",       "DWFUNDERLAY",     "DGNUNDERLAY",  "ARC_DIMENSION", "LIGHT",
        "POLYFACE"};
    return kinds.count(kind) != 0;
}

// Colour 7 (white on black) is what an entity with an unresolved BYBLOCK or BYLAYER draws in.
constexpr int kDefaultColour = 7;
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
// One layer id is kept for the entities of every layer past the document's limit.
constexpr std::size_t kLayerIds = 256;
constexpr const char* kOverflowLayer = "OVERFLOW";

int ArrayCount(const int& count) { return count < 1 ? 1 : (count > kMaxArrayCount ? kMaxArrayCount : count); }

void TooManyCopies(const std::string& block)
{
    JOV_LOG(nsCLog::WARNING, kLoaderFunction, "INSERT of block " + block + " left out: too many copies");
}
} // namespace

JovDxfLoader::JovDxfLoader(JovEntities::JovFactory* document, const JovDxfAttributeInterpretor* interpretor,
                           const bool& inch)
    : _pDocument(document), _polylineStarted(false), _previousVertex(0, 0), _polylineLineType(0),
      _pCurrentNurbs(nullptr), _pCurrentBlock(nullptr), _pInterpretor(interpretor), _scale(inch ? kInch : 1.0),
      _begun(false), _polylineClosed(false), _polylineOpen(false), _firstVertex(0, 0), _previousBulge(0.0),
      _copyBudget(kMaxCopies), _nestedWork(0), _nestedStopped(false), _finished(false), _polylineMirrored(false),
      _otherExtrusions(0), _overflowEntities(0), _overflowLayers(0), _splineStart(CGAL::NULL_VECTOR),
      _splineEnd(CGAL::NULL_VECTOR)
{
}

JovDxfLoader::~JovDxfLoader() = default;

void JovDxfLoader::onBegin()
{
    _begun = true;
    if (_pDocument != nullptr)
        _pDocument->Remove2DEntities();
}

unsigned int JovDxfLoader::DL_AttributesToLineType(const DL_Attributes& attributes) const
{
    return _pInterpretor != nullptr ? _pInterpretor->GetLineType(attributes) : 1u;
}

void JovDxfLoader::processCodeValuePair(unsigned int groupCode, const std::string& groupValue)
{
    if (!_begun)
        onBegin();
    if (groupCode != 0)
        return;
    if (groupValue == "EOF")
        Finish();
    else if (UnknownEntity(groupValue))
        ++_notTaken[groupValue];
}

void JovDxfLoader::NotTaken(const char* kind)
{
    FinishPolyline();
    if (!Skipped())
        ++_notTaken[kind];
}

void JovDxfLoader::setVariableInt(const std::string& key, int value, int)
{
    if (key != "$INSUNITS")
        return;
    // 0 (no unit) leaves the caller's choice; units other than inch and millimetre are not drawn
    // in by die-lines.
    if (value == 1)
        _scale = kInch;
    else if (value == 4)
        _scale = 1.0;
    else if (value != 0)
        JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                "DXF unit " + std::to_string(value) + " ($INSUNITS) not taken: read as " +
                    (_scale == kInch ? "inches" : "millimetres"));
}

// The attributes dxflib holds are read in place: a copy per entity costs several strings.
bool JovDxfLoader::Skipped() const { return _pCurrentBlock == nullptr && attributes.isInPaperSpace(); }

bool JovDxfLoader::Mirrored()
{
    const DL_Extrusion* extrusion = getExtrusion();
    if (extrusion == nullptr || extrusion->getDirection() == nullptr)
        return false;
    const double* d = extrusion->getDirection();
    if (!Finite({d[0], d[1], d[2]}))
        return false;
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The arbitrary-axis rule keeps the x axis of a direction this close to z.
    constexpr double kNearZ = 1.0 / 64.0;
    if (length > 0.0 && std::fabs(d[0]) < kNearZ * length && std::fabs(d[1]) < kNearZ * length)
        return d[2] < 0.0;
    if (length > 0.0)
        ++_otherExtrusions;
    return false;
}

unsigned char JovDxfLoader::LineType(const DL_Attributes& written, const std::string& layer, const int& colour) const
{
    if (colour != kByLayer && colour != kByBlock && layer == written.getLayer() && colour == written.getColor())
        return static_cast<unsigned char>(DL_AttributesToLineType(written));
    DL_Attributes resolved = written;
    resolved.setLayer(layer);
    int c = colour;
    if (c == kByLayer)
    {
        const auto known = _layerColours.find(layer);
        c = known != _layerColours.end() ? known->second : kDefaultColour;
    }
    else if (c == kByBlock)
        c = kDefaultColour;
    resolved.setColor(c);
    return static_cast<unsigned char>(DL_AttributesToLineType(resolved));
}

JovEntities::JovFactoryBase* JovDxfLoader::Container() const
{
    if (_pCurrentBlock != nullptr)
        return _pCurrentBlock;
    return _pDocument;
}

const JovEntities::JovLayer* JovDxfLoader::DocumentLayer(const std::string& name)
{
    const auto known = _layers.find(name);
    if (known != _layers.end())
        return known->second;
    const JovEntities::JovLayer* layer = nullptr;
    for (const JovEntities::JovLayer* candidate : _pDocument->GetLayers())
        if (candidate->GetName() == name)
        {
            layer = candidate;
            break;
        }
    if (layer == nullptr && _pDocument->GetLayers().size() + 1 >= kLayerIds && name != kOverflowLayer)
    {
        // The last id is kept for the overflow layer, which takes every layer past the limit.
        ++_overflowLayers;
        layer = DocumentLayer(kOverflowLayer);
    }
    if (layer == nullptr)
    {
        try
        {
            layer = _pDocument->CreateNewLayer(name);
        }
        catch (const std::exception& e)
        {
            JOV_LOG(nsCLog::WARNING, kLoaderFunction, "Layer " + name + " left out: " + e.what());
        }
    }
    _layers.emplace(name, layer);
    return layer;
}

void JovDxfLoader::Place(JovEntities::JovEntity2D* entity, const DL_Attributes& attributes)
{
    if (entity == nullptr)
        return;
    ++_entitiesRead;
    const JovEntities::JovLayer* layer = DocumentLayer(attributes.getLayer());
    entity->SetLayer(layer);
    if (layer != nullptr && layer->GetName() == kOverflowLayer && attributes.getLayer() != kOverflowLayer)
        ++_overflowEntities;
    if (_pCurrentBlock != nullptr)
        _written.emplace(entity, Written{attributes.getLayer(), attributes.getColor()});
}

// dxflib ends a section after every entity, so nothing here may end a polyline or a block.
void JovDxfLoader::endSection() {}

void JovDxfLoader::addLayer(const DL_LayerData& data)
{
    if (_pDocument == nullptr)
        return;
    _layerColours[data.name] = std::abs(getAttributes().getColor());
    DocumentLayer(data.name);
}

void JovDxfLoader::Finish()
{
    if (std::exchange(_finished, true))
        return;
    FinishPolyline();
    _pCurrentBlock = nullptr;
    _pCurrentNurbs = nullptr;
    if (_pDocument != nullptr)
    {
        CopyNestedInserts();
        std::vector<NestedInsert> inserts;
        inserts.swap(_inserts);
        for (const NestedInsert& insert : inserts)
            PlaceInsert(insert);
    }
    for (const auto& [kind, count] : _notTaken)
        JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                "DXF " + kind + " left out: " + std::to_string(count) + " not taken by the loader");
    if (_otherExtrusions != 0)
        JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                std::to_string(_otherExtrusions) +
                    " DXF entities with an extrusion other than (0,0,1) or (0,0,-1) read as seen from above");
    if (_overflowLayers != 0)
        JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                std::to_string(_overflowLayers) + " DXF layers past the limit of " + std::to_string(kLayerIds - 1) +
                    " put on layer " + kOverflowLayer + " (" + std::to_string(_overflowEntities) + " entities)");
}

void JovDxfLoader::addBlock(const DL_BlockData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (_pCurrentBlock != nullptr)
    {
        JOV_LOG(nsCLog::ERROR, kLoaderFunction, "Trying to insert block even thought previous block was not closed");
        return;
    }
    if (!Finite({data.bpx, data.bpy, data.bpz}))
        return Bypass("block");
    _pCurrentBlock = _pDocument->CreateNewBlock(data.name, data.flags,
                                                Point_3(data.bpx * _scale, data.bpy * _scale, data.bpz * _scale));
}

void JovDxfLoader::endBlock()
{
    FinishPolyline();
    _pCurrentBlock = nullptr;
}

void JovDxfLoader::addLine(const DL_LineData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.x1, data.y1, data.x2, data.y2}))
        return Bypass("line");
    if (Skipped())
        return;
    JovEntities::JovFactoryBase* container = Container();
    const unsigned char lineType = DxfLineType(attributes);
    // A LINE is written in world coordinates whatever its extrusion.
    Place(container->CreateNewSegment(lineType, container->GetGroupById(0), Point_2(data.x1 * _scale, data.y1 * _scale),
                                      Point_2(data.x2 * _scale, data.y2 * _scale)),
          attributes);
}

void JovDxfLoader::addArc(const DL_ArcData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.cx, data.cy, data.radius, data.angle1, data.angle2}))
        return Bypass("arc");
    if (Skipped())
        return;
    // Seen from below, x runs the other way: the arc runs back from the mirrored end angle.
    const bool mirrored = Mirrored();
    const double a1 = mirrored ? 180.0 - data.angle2 : data.angle1;
    const double a2 = mirrored ? 180.0 - data.angle1 : data.angle2;
    const double sweep = DxfGeometry::NormalizeDegrees(a2 - a1);
    const double start = DxfGeometry::NormalizeDegrees(a1);
    JovEntities::JovFactoryBase* container = Container();
    const unsigned char lineType = DxfLineType(attributes);
    Place(container->CreateNewArc(lineType, container->GetGroupById(0),
                                  Point_2((mirrored ? -data.cx : data.cx) * _scale, data.cy * _scale),
                                  data.radius * _scale, start, start + sweep),
          attributes);
}

void JovDxfLoader::addCircle(const DL_CircleData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.cx, data.cy, data.radius}))
        return Bypass("circle");
    if (Skipped())
        return;
    const bool mirrored = Mirrored();
    JovEntities::JovFactoryBase* container = Container();
    const unsigned char lineType = DxfLineType(attributes);
    Place(container->CreateNewArc(lineType, container->GetGroupById(0),
                                  Point_2((mirrored ? -data.cx : data.cx) * _scale, data.cy * _scale),
                                  data.radius * _scale, 0.0, 360.0),
          attributes);
}

void JovDxfLoader::addEllipse(const DL_EllipseData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.cx, data.cy, data.mx, data.my, data.ratio, data.angle1, data.angle2}))
        return Bypass("ellipse");
    if (Skipped())
        return;
    // Centre and major axis are world coordinates; the minor axis turns from the major one about
    // the extrusion, so seen from below it points the other way.
    const bool mirrored = Mirrored();
    const Vector_2 major(data.mx * _scale, data.my * _scale);
    const Vector_2 minor = (mirrored ? Vector_2(major.y(), -major.x()) : Vector_2(-major.y(), major.x())) * data.ratio;
    if (major == CGAL::NULL_VECTOR || !(data.ratio > 0.0))
        return;
    constexpr double kTurn = 2.0 * JovBasics::AngleMath::kPi;
    double t0 = data.angle1;
    double t1 = data.angle2;
    // A parameter range of a whole turn or none is the full ellipse.
    double sweep = std::fmod(t1 - t0, kTurn);
    if (sweep <= 0.0)
        sweep += kTurn;
    if (std::fabs(t1 - t0) >= kTurn || sweep < 1e-12)
        sweep = kTurn;
    t1 = t0 + sweep;
    JovEntities::JovFactoryBase* container = Container();
    const unsigned char lineType = DxfLineType(attributes);
    const Point_2 centre(data.cx * _scale, data.cy * _scale);
    Place(MakeConic(container, lineType, DxfGeometry::EllipticArc(centre, major, minor, t0, t1)), attributes);
}

JovEntities::JovNurbs* JovDxfLoader::MakeConic(JovEntities::JovFactoryBase* container, const unsigned char& pen,
                                               const DxfGeometry::RationalCurve& conic)
{
    JovEntities::JovNurbs* curve = container->CreateNewNurbs(pen, container->GetGroupById(0), 2);
    for (std::size_t i = 0; i < conic.points.size(); ++i)
        curve->AddControlPoint(conic.points[i], conic.weights[i]);
    for (const double& k : conic.knots)
        curve->AddKnot(k);
    return curve;
}

void JovDxfLoader::addPolyline(const DL_PolylineData& data)
{
    FinishPolyline();
    _polylineStarted = false;
    if (Skipped())
        return;
    _polylineOpen = true;
    _polylineClosed = (data.flags & 1) != 0;
    _previousBulge = 0.0;
    _polylineMirrored = Mirrored();
    _polylineAttributes = getAttributes();
    _polylineLineType = DxfLineType(_polylineAttributes);
}

void JovDxfLoader::addVertex(const DL_VertexData& data)
{
    if (!_polylineOpen)
        return;
    if (!Finite({data.x, data.y, data.bulge}))
        return Bypass("polyline vertex");
    const Point_2 vertex((_polylineMirrored ? -data.x : data.x) * _scale, data.y * _scale);
    if (_polylineStarted)
        AddPolylinePiece(_previousVertex, vertex, _previousBulge);
    else
    {
        _polylineStarted = true;
        _firstVertex = vertex;
    }
    _previousVertex = vertex;
    // Mirroring turns every bulge the other way.
    _previousBulge = _polylineMirrored ? -data.bulge : data.bulge;
}

void JovDxfLoader::endSequence() { FinishPolyline(); }

void JovDxfLoader::AddPolylinePiece(const Point_2& from, const Point_2& to, const double& bulge)
{
    if (_pDocument == nullptr)
        return;
    JovEntities::JovFactoryBase* container = Container();
    // A polyline piece has no group until it is placed, as the other entities of the drawing.
    JovEntities::JovEntity2D* piece = nullptr;
    if (bulge != 0.0 && from != to)
    {
        const DxfGeometry::Arc arc = DxfGeometry::ArcFromBulge(from, to, bulge);
        piece = container->CreateNewArc(_polylineLineType, nullptr, arc.center, arc.radius, arc.angle0, arc.angle1);
    }
    else
        piece = container->CreateNewSegment(_polylineLineType, nullptr, from, to);
    piece->SetGroup(container->GetGroupById(0));
    Place(piece, _polylineAttributes);
}

void JovDxfLoader::FinishSpline()
{
    JovEntities::JovNurbs* nurbs = std::exchange(_pCurrentNurbs, nullptr);
    std::vector<Point_2> fit;
    fit.swap(_fitPoints);
    if (nurbs == nullptr || !nurbs->CtrlPoints().empty() || fit.empty())
        return;
    // Given by its fit points only: the curve through them, as CAD programs draw it.
    const bool start = _splineStart != CGAL::NULL_VECTOR;
    const bool end = _splineEnd != CGAL::NULL_VECTOR;
    const DxfGeometry::RationalCurve curve =
        DxfGeometry::InterpolateFitPoints(fit, start ? &_splineStart : nullptr, end ? &_splineEnd : nullptr);
    for (const Point_2& p : curve.points)
        nurbs->AddControlPoint(p);
    for (const double& k : curve.knots)
        nurbs->AddKnot(k);
}

void JovDxfLoader::FinishPolyline()
{
    FinishSpline();
    if (!_polylineOpen)
        return;
    _polylineOpen = false;
    // The closing piece leaves the last vertex with that vertex's bulge.
    if (_polylineClosed && _polylineStarted && _previousVertex != _firstVertex)
        AddPolylinePiece(_previousVertex, _firstVertex, _previousBulge);
}

void JovDxfLoader::addSpline(const DL_SplineData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    _pCurrentNurbs = nullptr;
    if (Skipped())
        return;
    JovEntities::JovFactoryBase* container = Container();
    const unsigned char lineType = DxfLineType(attributes);
    // A spline given by fit points only is a cubic, whatever degree it states.
    const bool fitOnly = data.nControl == 0 && data.nFit > 0;
    _pCurrentNurbs = container->CreateNewNurbs(lineType, container->GetGroupById(0), fitOnly ? 3u : data.degree);
    Place(_pCurrentNurbs, attributes);
    const bool tangents = Finite({data.tangentStartX, data.tangentStartY, data.tangentEndX, data.tangentEndY});
    _splineStart = tangents ? Vector_2(data.tangentStartX, data.tangentStartY) : CGAL::NULL_VECTOR;
    _splineEnd = tangents ? Vector_2(data.tangentEndX, data.tangentEndY) : CGAL::NULL_VECTOR;
}

void JovDxfLoader::addControlPoint(const DL_ControlPointData& data)
{
    if (_pDocument == nullptr || _pCurrentNurbs == nullptr)
        return;
    if (!Finite({data.x, data.y, data.w}))
        return Bypass("spline control point");
    // A weight left out reads as 0: DXF's default is 1. A negative one draws nothing sound.
    const double weight = data.w == 0.0 ? 1.0 : data.w;
    if (weight < 0.0)
    {
        JOV_LOG(nsCLog::WARNING, kLoaderFunction, "Spline control point with a negative weight read with weight 1");
        _pCurrentNurbs->AddControlPoint(Point_2(data.x * _scale, data.y * _scale));
        return;
    }
    _pCurrentNurbs->AddControlPoint(Point_2(data.x * _scale, data.y * _scale), weight);
}

void JovDxfLoader::addFitPoint(const DL_FitPointData& data)
{
    if (_pDocument == nullptr || _pCurrentNurbs == nullptr)
        return;
    if (!Finite({data.x, data.y}))
        return Bypass("spline fit point");
    _fitPoints.emplace_back(data.x * _scale, data.y * _scale);
}

void JovDxfLoader::addKnot(const DL_KnotData& data)
{
    if (_pDocument == nullptr || _pCurrentNurbs == nullptr)
        return;
    if (!Finite({data.k}))
        return Bypass("spline knot");
    _pCurrentNurbs->AddKnot(data.k);
}

void JovDxfLoader::addInsert(const DL_InsertData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.ipx, data.ipy, data.ipz, data.sx, data.sy, data.sz, data.angle, data.colSp, data.rowSp}))
        return Bypass("insert");
    if (Skipped())
        return;
    DL_InsertData placed = data;
    // Seen from below: mirrored in x, which turns the angle, the x scale and the column steps.
    if (Mirrored())
    {
        placed.ipx = -data.ipx;
        placed.sx = -(data.sx == 0.0 ? 1.0 : data.sx);
        placed.sy = data.sy == 0.0 ? (data.sx == 0.0 ? 1.0 : data.sx) : data.sy;
        placed.angle = -data.angle;
        placed.colSp = -data.colSp;
    }
    // A block holds no blocks to refer to, and a block may be defined after it is inserted: every
    // INSERT waits until the whole file is read.
    if (_pCurrentBlock != nullptr)
        _nestedInserts.push_back(NestedInsert{_pCurrentBlock, placed, getAttributes()});
    else
        _inserts.push_back(NestedInsert{nullptr, placed, getAttributes()});
}

void JovDxfLoader::PlaceInsert(const NestedInsert& insert)
{
    const DL_InsertData& data = insert.data;
    const JovEntities::JovBlock* block = _pDocument->GetBlockByName(data.name);
    if (block == nullptr)
    {
        JOV_LOG(nsCLog::WARNING, kLoaderFunction, "INSERT of unknown block " + data.name + " left out");
        return;
    }
    const int rows = ArrayCount(data.rows);
    const int columns = ArrayCount(data.cols);
    const double sx = data.sx == 0.0 ? 1.0 : data.sx;
    const double sy = data.sy == 0.0 ? sx : data.sy;
    // A reference scales uniformly and takes its members as they are: a mirrored or stretched
    // INSERT, or one whose members take its layer or colour, is placed as copies. So is one of a
    // block holding a spline (an ellipse too): a design's block records and a block's copies
    // carry lines and arcs only, and the curve would be lost once the design is saved.
    bool asCopies = sx != sy;
    for (const JovEntities::JovEntity* member : block->GetEntities())
    {
        const auto written = _written.find(member);
        if (written != _written.end() && (written->second.layer == "0" || written->second.colour == kByBlock))
            asCopies = true;
        if (member->GetCode() == JovEntities::JovEntity::CODE_NURBS)
            asCopies = true;
    }
    if (asCopies)
    {
        const Written via{insert.attributes.getLayer(), insert.attributes.getColor()};
        const std::vector<const JovEntities::JovEntity*> members = block->GetEntities();
        std::size_t weight = 0;
        for (const JovEntities::JovEntity* entity : members)
        {
            const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(entity);
            weight += 1 + (nurbs != nullptr ? nurbs->CtrlPoints().size() + nurbs->Knots().size() : 0);
        }
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                if (_nestedStopped || !SpendCopies(1 + weight, data.name))
                    return;
                const Aff_transformation_2 placement =
                    InsertPlacement(data, block->GetBasePoint(), _scale, row, column);
                for (const JovEntities::JovEntity* member : members)
                    CopyPlaced(_pDocument, member, placement, via, insert.attributes);
            }
        return;
    }
    const Vector_3 scaleV(data.sx, data.sy, data.sz);
    const double rowSpacing = data.rowSp * _scale;
    const double columnSpacing = data.colSp * _scale;
    const double turn = DxfGeometry::NormalizeDegrees(data.angle);
    JovEntities::JovGroup* group = _pDocument->GetGroupById(0);
    if (rows * columns == 1 || turn == 0.0 || turn == 360.0)
    {
        // A DXF array steps its columns along x and its rows along y; a block reference steps
        // its rows along x and its columns along y.
        Place(_pDocument->CreateNewBlockRef(group, data.name,
                                            Point_3(data.ipx * _scale, data.ipy * _scale, data.ipz * _scale), scaleV,
                                            data.angle, columns, rows, columnSpacing, rowSpacing),
              insert.attributes);
        return;
    }
    // A turned DXF array steps along its turned axes, which a block reference does not: one
    // reference per copy.
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > _copyBudget)
        return TooManyCopies(data.name);
    const double radians = data.angle * JovBasics::AngleMath::kPi / 180.0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const double ox = column * columnSpacing;
            const double oy = row * rowSpacing;
            const Point_3 at(data.ipx * _scale + std::cos(radians) * ox - std::sin(radians) * oy,
                             data.ipy * _scale + std::sin(radians) * ox + std::cos(radians) * oy, data.ipz * _scale);
            Place(_pDocument->CreateNewBlockRef(group, data.name, at, scaleV, data.angle, 1, 1, 0.0, 0.0),
                  insert.attributes);
        }
}

bool JovDxfLoader::SpendCopies(const std::size_t& amount, const std::string& block)
{
    _nestedWork += amount;
    if (_nestedWork <= _copyBudget)
        return true;
    _nestedStopped = true;
    JOV_LOG(nsCLog::WARNING, kLoaderFunction,
            "Nested INSERTs stopped at block " + block + ": more than " + std::to_string(_copyBudget) +
                " placements and copies, the rest left out");
    return false;
}

void JovDxfLoader::CopyPlaced(JovEntities::JovFactoryBase* target, const JovEntities::JovEntity* entity,
                              const Aff_transformation_2& placement, const Written& via,
                              const DL_Attributes& attributes)
{
    const auto* source = dynamic_cast<const JovEntities::JovEntity2D*>(entity);
    if (source == nullptr)
        return;
    // Layer 0 and BYBLOCK stand for the INSERT's own; anything else stays as the member has it.
    const auto found = _written.find(source);
    Written written = found != _written.end()
                          ? found->second
                          : Written{source->GetLayer() != nullptr ? source->GetLayer()->GetName() : "0", kByLayer};
    const bool inherits = written.layer == "0" || written.colour == kByBlock;
    if (written.layer == "0")
        written.layer = via.layer;
    if (written.colour == kByBlock)
        written.colour = via.colour;
    const unsigned char pen = inherits ? LineType(attributes, written.layer, written.colour)
                                       : (source->GetPen() != nullptr ? source->GetPen()->GetCode() : 0);
    JovEntities::JovGroup* group = target->GetGroupById(0);
    JovEntities::JovEntity2D* made = nullptr;
    if (const auto* segment = dynamic_cast<const JovEntities::JovSegment*>(source))
        made = target->CreateNewSegment(pen, group, placement(segment->Pt0()), placement(segment->Pt1()));
    else if (const auto* arc = dynamic_cast<const JovEntities::JovArc*>(source))
    {
        if (DxfGeometry::IsSimilarity(placement))
        {
            const DxfGeometry::Arc placed = DxfGeometry::TransformArc(
                placement, DxfGeometry::Arc{arc->Center(), arc->Radius(), arc->Angle0(), arc->Angle1()});
            made = target->CreateNewArc(pen, group, placed.center, placed.radius, placed.angle0, placed.angle1);
        }
        else
        {
            // Stretched, a circle is an ellipse: the arc's two radii, placed, are its conjugate axes.
            const double toRadians = JovBasics::AngleMath::kPi / 180.0;
            made = MakeConic(target, pen,
                             DxfGeometry::EllipticArc(placement(arc->Center()), placement(Vector_2(arc->Radius(), 0.0)),
                                                      placement(Vector_2(0.0, arc->Radius())),
                                                      arc->Angle0() * toRadians, arc->Angle1() * toRadians));
        }
    }
    else if (const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(source))
    {
        // Control points and weights of a rational curve follow any affine placement.
        JovEntities::JovNurbs* curve = target->CreateNewNurbs(pen, group, nurbs->GetDegree());
        for (std::size_t i = 0; i < nurbs->CtrlPoints().size(); ++i)
            curve->AddControlPoint(placement(nurbs->CtrlPoints()[i]), nurbs->Weights()[i]);
        for (const double& k : nurbs->Knots())
            curve->AddKnot(k);
        made = curve;
    }
    if (made == nullptr)
        return;
    made->SetLayer(inherits ? DocumentLayer(written.layer) : source->GetLayer());
    if (target != _pDocument)
        _written.emplace(made, written);
}

// Every nested INSERT becomes copies of the inserted block's lines, arcs and splines inside the
// block that holds it, through any depth of nesting. The copies are listed first and made
// afterwards, so no block is read while it grows.
//
// dxflib ends a section after every entity, so an INSERT is usually copied as soon as it is read,
// with what its block holds by then; inserts that wait together are expanded through each other.
//
// The work is bounded by what is visited, not only by what is copied: arrays of empty blocks
// nested a few levels deep ask for billions of placements while adding nothing. Every placement
// and every copy (a spline by its points) of the whole read counts against the budget; at the
// budget the expansion stops for good and keeps what it listed. An INSERT that closes a cycle of
// blocks is refused before anything is visited.
void JovDxfLoader::CopyNestedInserts()
{
    if (_nestedInserts.empty() || _pDocument == nullptr)
        return;
    std::vector<NestedInsert> nestedInserts;
    nestedInserts.swap(_nestedInserts);
    if (_nestedStopped)
        return;

    // Each name is looked up once per read (blocks are only added while reading, so a block found
    // stays the first of its name); each block lists the inserts it holds.
    auto blockNamed = [&](const std::string& name) {
        const auto known = _blocksByName.find(name);
        if (known != _blocksByName.end())
            return known->second;
        const JovEntities::JovBlock* block = _pDocument->GetBlockByName(name);
        if (block != nullptr)
            _blocksByName.emplace(name, block);
        return block;
    };
    struct Edge
    {
        JovEntities::JovBlock* container;
        const NestedInsert* insert;
        const JovEntities::JovBlock* block;
    };
    // An edge whose insert is null was refused.
    std::vector<Edge> edges;
    std::unordered_map<const JovEntities::JovBlock*, std::vector<std::size_t>> insertsOf;
    for (const NestedInsert& nested : nestedInserts)
    {
        const JovEntities::JovBlock* block = blockNamed(nested.data.name);
        if (block == nullptr)
        {
            JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                    "Nested INSERT of unknown block " + nested.data.name + " left out");
            continue;
        }
        insertsOf[nested.container].push_back(edges.size());
        edges.push_back(Edge{nested.container, &nested, block});
    }

    // A depth-first walk over the blocks; an insert that reaches a block still on the walk's
    // path closes a cycle and is refused. Iterative: a chain of blocks can be as long as the file.
    {
        enum class Mark
        {
            Open,
            Done
        };
        std::unordered_map<const JovEntities::JovBlock*, Mark> marks;
        struct Step
        {
            const JovEntities::JovBlock* block;
            std::size_t next;
        };
        std::vector<Step> path;
        for (const Edge& root : edges)
        {
            if (marks.count(root.container) != 0)
                continue;
            marks[root.container] = Mark::Open;
            path.push_back(Step{root.container, 0});
            while (!path.empty())
            {
                Step& step = path.back();
                const auto found = insertsOf.find(step.block);
                const std::vector<std::size_t>* list = found != insertsOf.end() ? &found->second : nullptr;
                if (list == nullptr || step.next >= list->size())
                {
                    marks[step.block] = Mark::Done;
                    path.pop_back();
                    continue;
                }
                Edge& edge = edges[(*list)[step.next++]];
                const JovEntities::JovBlock* to = edge.block;
                const auto mark = marks.find(to);
                if (mark == marks.end())
                {
                    marks[to] = Mark::Open;
                    path.push_back(Step{to, 0});
                }
                else if (mark->second == Mark::Open)
                {
                    std::string cycle;
                    bool on = false;
                    for (const Step& s : path)
                    {
                        on = on || s.block == to;
                        if (on)
                            cycle += s.block->GetName() + " -> ";
                    }
                    JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                            "Nested INSERT of block " + edge.insert->data.name +
                                " left out: the block inserts itself through " + cycle + to->GetName());
                    edge.insert = nullptr;
                }
            }
        }
    }

    struct Copy
    {
        JovEntities::JovBlock* target;
        const JovEntities::JovEntity* source;
        Aff_transformation_2 placement;
        Written via;
        const DL_Attributes* attributes;
    };
    std::vector<Copy> copies;
    bool tooDeep = false;
    std::function<void(JovEntities::JovBlock*, const Edge&, const Aff_transformation_2&, const Written&, int)> expand =
        [&](JovEntities::JovBlock* target, const Edge& edge, const Aff_transformation_2& outer, const Written& via,
            int depth) {
            const DL_InsertData& data = edge.insert->data;
            if (depth > kMaxBlockDepth)
            {
                if (std::exchange(tooDeep, true))
                    return;
                JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                        "Nested INSERT of block " + data.name + " left out: nesting too deep");
                return;
            }
            const JovEntities::JovBlock* block = edge.block;
            std::vector<const Edge*> inner;
            const auto found = insertsOf.find(block);
            if (found != insertsOf.end())
                for (const std::size_t next : found->second)
                    if (edges[next].insert != nullptr)
                        inner.push_back(&edges[next]);
            // A spline's copy costs its points and knots.
            const std::vector<const JovEntities::JovEntity*> members = block->GetEntities();
            std::size_t weight = 0;
            for (const JovEntities::JovEntity* entity : members)
            {
                const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(entity);
                weight += 1 + (nurbs != nullptr ? nurbs->CtrlPoints().size() + nurbs->Knots().size() : 0);
            }
            const int rows = ArrayCount(data.rows);
            const int columns = ArrayCount(data.cols);
            // An array of a block with nothing to copy is counted, not walked.
            if (weight == 0 && inner.empty())
            {
                SpendCopies(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), data.name);
                return;
            }
            const Point_3& base = block->GetBasePoint();
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                {
                    if (_nestedStopped || !SpendCopies(1 + weight, data.name))
                        return;
                    const Aff_transformation_2 placement = outer * InsertPlacement(data, base, _scale, row, column);
                    for (const JovEntities::JovEntity* entity : members)
                        copies.push_back(Copy{target, entity, placement, via, &edge.insert->attributes});
                    for (const Edge* next : inner)
                    {
                        // The inner INSERT's layer 0 and BYBLOCK are those of this one.
                        Written through{next->insert->attributes.getLayer(), next->insert->attributes.getColor()};
                        if (through.layer == "0")
                            through.layer = via.layer;
                        if (through.colour == kByBlock)
                            through.colour = via.colour;
                        expand(target, *next, placement, through, depth + 1);
                    }
                }
        };
    for (const Edge& edge : edges)
        if (edge.insert != nullptr && !_nestedStopped)
            expand(edge.container, edge, Aff_transformation_2(CGAL::IDENTITY),
                   Written{edge.insert->attributes.getLayer(), edge.insert->attributes.getColor()}, 0);

    for (const Copy& copy : copies)
        CopyPlaced(copy.target, copy.source, copy.placement, copy.via, *copy.attributes);
}
DxfReadResult ReadDxfFile(const std::string& path, JovDxfLoader& loader)
{
    // dxflib's own path form leaves its file open when a group throws, and its stream form never
    // hands the loader the code/value pairs (no clearing of the old drawing, no count of the kinds
    // not taken): read the file form's groups from a handle we close ourselves.
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr)
    {
        // A file cut short of its EOF still gets its inserts placed; so does one never opened.
        loader.Finish();
        return DxfReadResult::Unreadable;
    }
    return ReadDxfFile(file.get(), loader);
}

std::string BoundDxfCounts(std::string bytes)
{
    // One pass over the text, without a copy of it or of a line (the file is read on every open,
    // and most files need no change), that sees the code/value pairs dxflib sees: it reads each
    // line with fgets into DL_DXF_MAXLINE bytes, so a longer line is several reads.
    const std::size_t size = bytes.size();
    const char* const text = bytes.data();
    const auto readEnd = [&](std::size_t at) {
        const void* newline = std::memchr(text + at, '\n', std::min<std::size_t>(DL_DXF_MAXLINE - 1, size - at));
        return newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - text) + 1
                                  : std::min<std::size_t>(at + DL_DXF_MAXLINE - 1, size);
    };
    // A read is a C string to dxflib: it ends at a NUL. The library strips the blanks around it.
    const auto stripped = [&](std::size_t at, std::size_t end) {
        if (const void* nul = std::memchr(text + at, '\0', end - at))
            end = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
        const auto blank = [&](std::size_t i) {
            return text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n';
        };
        while (at < end && blank(at))
            ++at;
        while (end > at && blank(end - 1))
            --end;
        return std::string_view(text + at, end - at);
    };
    // Group codes and counts as dxflib reads them: strtol, kept in an int. Nearly all are a few
    // plain digits, read here without the terminated copy strtol needs (a copy for every group).
    const auto number = [](std::string_view digits) {
        if (!digits.empty() && digits.size() <= 9 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            int value = 0;
            for (const char c : digits)
                value = value * 10 + (c - '0');
            return value;
        }
        char terminated[DL_DXF_MAXLINE + 1];
        digits.copy(terminated, digits.size());
        terminated[digits.size()] = '\0';
        return static_cast<int>(std::strtol(terminated, nullptr, 10));
    };
    struct Count
    {
        std::size_t at, end; // the read that holds it
        int items;
    };
    std::vector<Count> counts;
    std::size_t reads = 0;
    // A read that starts with a NUL leaves the code or the value it would have replaced as it was.
    int code = 0;
    std::size_t valueAt = 0, valueEnd = 0; // the last read that gave a value
    std::size_t nameAt = 0, nameEnd = 0;   // the value that began the object
    for (std::size_t at = 0; at < size;)
    {
        const std::size_t codeEnd = readEnd(at);
        ++reads;
        if (codeEnd == size)
            break; // a code without a value is no group
        const std::size_t end = readEnd(codeEnd);
        ++reads;
        if (text[at] != '\0')
            code = number(stripped(at, codeEnd));
        if (text[codeEnd] != '\0')
        {
            valueAt = codeEnd;
            valueEnd = end;
        }
        at = end;
        // The library starts a new object at code 0 and at code 9 alike.
        if (code == 0 || code == 9)
        {
            nameAt = valueAt;
            nameEnd = valueEnd;
            continue;
        }
        const auto is = [&](std::string_view name) { return stripped(nameAt, nameEnd) == name; };
        const bool sized = ((code == 72 || code == 73 || code == 74) && is("SPLINE")) ||
                           (code == 90 && is("LWPOLYLINE")) || (code == 76 && is("LEADER")) ||
                           (code == 73 && is("LTYPE"));
        if (sized)
            counts.push_back(Count{valueAt, valueEnd, number(stripped(valueAt, valueEnd))});
    }
    // No entity can hold more items than the file has groups. A count the library keeps for a
    // later group (its value read starts with a NUL) is the same read, lowered once.
    // The lowest int is the one count the library's item check wraps on (it takes an item while
    // its index is below the count less one), so it stored items through an array it never made:
    // it becomes -1, which the library and the loader take as they take any other negative count.
    const long most = static_cast<long>(reads / 2);
    const std::string mostText = std::to_string(most);
    const std::string negativeText = "-1";
    struct Patch
    {
        std::size_t at, length;
        const std::string* text;
    };
    std::vector<Patch> patches; // in file order
    for (const Count& count : counts)
    {
        const bool wraps = count.items == std::numeric_limits<int>::min();
        if ((count.items > most || wraps) && (patches.empty() || patches.back().at != count.at))
            patches.push_back(Patch{count.at, count.end - count.at, wraps ? &negativeText : &mostText});
    }
    for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch)
    {
        std::size_t kept = patch->length;
        while (kept > 0 && (bytes[patch->at + kept - 1] == '\n' || bytes[patch->at + kept - 1] == '\r'))
            --kept;
        bytes.replace(patch->at, kept, *patch->text);
    }
    return bytes;
}

DxfReadResult ReadDxfFile(std::FILE* file, JovDxfLoader& loader)
{
    // As dxflib's path form does: numbers are read in the C locale.
    struct GlobalLocaleScope
    {
        std::locale earlier = std::locale::global(std::locale::classic());
        ~GlobalLocaleScope() { std::locale::global(earlier); }
    };
    // dxflib allocates an entity's arrays from the counts it states, before any item is read: a
    // damaged count would ask for gigabytes. Counts above what the file can hold are lowered to
    // that, which changes nothing in a sound file.
    std::string bytes;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.append(chunk, got);
    bytes = BoundDxfCounts(std::move(bytes));
    struct FileCloser
    {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const std::unique_ptr<std::FILE, FileCloser> bounded(bytes.empty() ? nullptr
                                                                       : fmemopen(bytes.data(), bytes.size(), "rb"));
    {
        const GlobalLocaleScope classic;
        DL_Dxf dxf;
        while (bounded != nullptr && dxf.readDxfGroups(bounded.get(), &loader))
        {
        }
    }
    // A file cut short of its EOF still gets its inserts placed.
    loader.Finish();
    // An empty file or one without entities reads without error, yet gives nothing to draw.
    return loader.GetNoEntitiesRead() == 0 ? DxfReadResult::NoDrawing : DxfReadResult::Read;
}

} // namespace JovTools
