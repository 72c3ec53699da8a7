#include <JovTools/JovDxfLoader.h>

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

#include <cmath>
#include <exception>
#include <functional>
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
// Copies made one by one (turned arrays, nested inserts) stop here: a file of a few bytes could
// otherwise ask for billions.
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
    const double radians = data.angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Group codes left out of the file read as 0; DXF's default scale is 1.
    const double sx = data.sx == 0.0 ? 1.0 : data.sx;
    const double sy = data.sy == 0.0 ? sx : data.sy;
    const double ox = column * data.colSp * scale;
    const double oy = row * data.rowSp * scale;
    const Aff_transformation_2 offBase(CGAL::TRANSLATION, Vector_2(-base.x(), -base.y()));
    const Aff_transformation_2 scaling(sx, 0.0, 0.0, sy);
    const Aff_transformation_2 rotation(c, -s, s, c);
    const Aff_transformation_2 placing(CGAL::TRANSLATION, Vector_2(data.ipx * scale + c * ox - s * oy,
                                                                   data.ipy * scale + s * ox + c * oy));
    return placing * (rotation * (scaling * offBase));
}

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
      _begun(false), _polylineClosed(false), _polylineOpen(false), _firstVertex(0, 0), _previousBulge(0.0)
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

void JovDxfLoader::processCodeValuePair(unsigned int, const std::string&)
{
    if (!_begun)
        onBegin();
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

void JovDxfLoader::Place(JovEntities::JovEntity2D* entity, const std::string& layerName)
{
    if (entity != nullptr)
    {
        entity->SetLayer(DocumentLayer(layerName));
        ++_entitiesRead;
    }
}

void JovDxfLoader::endSection()
{
    FinishPolyline();
    CopyNestedInserts();
}

void JovDxfLoader::addLayer(const DL_LayerData& data)
{
    if (_pDocument != nullptr)
        DocumentLayer(data.name);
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
    JovEntities::JovFactoryBase* container = Container();
    const DL_Attributes attributes = getAttributes();
    const unsigned char lineType = static_cast<unsigned char>(DL_AttributesToLineType(attributes));
    Place(container->CreateNewSegment(lineType, container->GetGroupById(0),
                                      Point_2(data.x1 * _scale, data.y1 * _scale),
                                      Point_2(data.x2 * _scale, data.y2 * _scale)),
          attributes.getLayer());
}

void JovDxfLoader::addArc(const DL_ArcData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.cx, data.cy, data.radius, data.angle1, data.angle2}))
        return Bypass("arc");
    const double sweep = DxfGeometry::NormalizeDegrees(data.angle2 - data.angle1);
    const double start = DxfGeometry::NormalizeDegrees(data.angle1);
    JovEntities::JovFactoryBase* container = Container();
    const DL_Attributes attributes = getAttributes();
    const unsigned char lineType = static_cast<unsigned char>(DL_AttributesToLineType(attributes));
    Place(container->CreateNewArc(lineType, container->GetGroupById(0), Point_2(data.cx * _scale, data.cy * _scale),
                                  data.radius * _scale, start, start + sweep),
          attributes.getLayer());
}

void JovDxfLoader::addCircle(const DL_CircleData& data)
{
    FinishPolyline();
    if (_pDocument == nullptr)
        return;
    if (!Finite({data.cx, data.cy, data.radius}))
        return Bypass("circle");
    JovEntities::JovFactoryBase* container = Container();
    const DL_Attributes attributes = getAttributes();
    const unsigned char lineType = static_cast<unsigned char>(DL_AttributesToLineType(attributes));
    Place(container->CreateNewArc(lineType, container->GetGroupById(0), Point_2(data.cx * _scale, data.cy * _scale),
                                  data.radius * _scale, 0.0, 360.0),
          attributes.getLayer());
}

void JovDxfLoader::addPolyline(const DL_PolylineData& data)
{
    FinishPolyline();
    _polylineStarted = false;
    _polylineOpen = true;
    _polylineClosed = (data.flags & 1) != 0;
    _previousBulge = 0.0;
    const DL_Attributes attributes = getAttributes();
    _polylineLayer = attributes.getLayer();
    _polylineLineType = static_cast<unsigned char>(DL_AttributesToLineType(attributes));
}

void JovDxfLoader::addVertex(const DL_VertexData& data)
{
    if (!_polylineOpen)
        return;
    if (!Finite({data.x, data.y, data.bulge}))
        return Bypass("polyline vertex");
    const Point_2 vertex(data.x * _scale, data.y * _scale);
    if (_polylineStarted)
        AddPolylinePiece(_previousVertex, vertex, _previousBulge);
    else
    {
        _polylineStarted = true;
        _firstVertex = vertex;
    }
    _previousVertex = vertex;
    _previousBulge = data.bulge;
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
    Place(piece, _polylineLayer);
}

void JovDxfLoader::FinishPolyline()
{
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
    JovEntities::JovFactoryBase* container = Container();
    const DL_Attributes attributes = getAttributes();
    const unsigned char lineType = static_cast<unsigned char>(DL_AttributesToLineType(attributes));
    _pCurrentNurbs = container->CreateNewNurbs(lineType, container->GetGroupById(0), data.degree);
    Place(_pCurrentNurbs, attributes.getLayer());
}

void JovDxfLoader::addControlPoint(const DL_ControlPointData& data)
{
    if (_pDocument == nullptr || _pCurrentNurbs == nullptr)
        return;
    if (!Finite({data.x, data.y}))
        return Bypass("spline control point");
    _pCurrentNurbs->AddControlPoint(Point_2(data.x * _scale, data.y * _scale));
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
    const std::string layer = getAttributes().getLayer();
    if (_pCurrentBlock != nullptr)
    {
        // A block holds no blocks to refer to: the copy waits until every block is known.
        _nestedInserts.push_back(NestedInsert{_pCurrentBlock, data, layer});
        return;
    }
    const JovEntities::JovBlock* block = _pDocument->GetBlockByName(data.name);
    if (block == nullptr)
    {
        JOV_LOG(nsCLog::WARNING, kLoaderFunction, "INSERT of unknown block " + data.name + " left out");
        return;
    }
    const Vector_3 scaleV(data.sx, data.sy, data.sz);
    const int rows = ArrayCount(data.rows);
    const int columns = ArrayCount(data.cols);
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
              layer);
        return;
    }
    // A turned DXF array steps along its turned axes, which a block reference does not: one
    // reference per copy.
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > kMaxCopies)
        return TooManyCopies(data.name);
    const double radians = data.angle * 3.14159265358979323846 / 180.0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const double ox = column * columnSpacing;
            const double oy = row * rowSpacing;
            const Point_3 at(data.ipx * _scale + std::cos(radians) * ox - std::sin(radians) * oy,
                             data.ipy * _scale + std::sin(radians) * ox + std::cos(radians) * oy, data.ipz * _scale);
            Place(_pDocument->CreateNewBlockRef(group, data.name, at, scaleV, data.angle, 1, 1, 0.0, 0.0), layer);
        }
}

// Every nested INSERT becomes copies of the inserted block's lines, arcs and splines inside the
// block that holds it, through any depth of nesting. The copies are listed first and made
// afterwards, so no block is read while it grows.
void JovDxfLoader::CopyNestedInserts()
{
    if (_nestedInserts.empty() || _pDocument == nullptr)
        return;
    struct Copy
    {
        JovEntities::JovBlock* target;
        const JovEntities::JovEntity* source;
        Aff_transformation_2 placement;
    };
    std::vector<Copy> copies;
    std::function<void(JovEntities::JovBlock*, const DL_InsertData&, const Aff_transformation_2&, int)> expand =
        [&](JovEntities::JovBlock* target, const DL_InsertData& data, const Aff_transformation_2& outer, int depth) {
            const JovEntities::JovBlock* block = _pDocument->GetBlockByName(data.name);
            if (block == nullptr || depth > kMaxBlockDepth)
            {
                JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                        "Nested INSERT of block " + data.name + " left out (unknown block or nesting too deep)");
                return;
            }
            const Point_3& base = block->GetBasePoint();
            for (int row = 0; row < ArrayCount(data.rows); ++row)
                for (int column = 0; column < ArrayCount(data.cols); ++column)
                {
                    if (copies.size() > kMaxCopies)
                        return TooManyCopies(data.name);
                    const Aff_transformation_2 placement = outer * InsertPlacement(data, base, _scale, row, column);
                    for (const JovEntities::JovEntity* entity : block->GetEntities())
                        copies.push_back(Copy{target, entity, placement});
                    for (const NestedInsert& inner : _nestedInserts)
                        if (inner.container == block)
                            expand(target, inner.data, placement, depth + 1);
                }
        };
    for (const NestedInsert& nested : _nestedInserts)
        expand(nested.container, nested.data, Aff_transformation_2(CGAL::IDENTITY), 0);
    _nestedInserts.clear();

    for (const Copy& copy : copies)
    {
        const auto* source = dynamic_cast<const JovEntities::JovEntity2D*>(copy.source);
        if (source == nullptr)
            continue;
        const unsigned char pen = source->GetPen() != nullptr ? source->GetPen()->GetCode() : 0;
        JovEntities::JovGroup* group = copy.target->GetGroupById(0);
        JovEntities::JovEntity2D* made = nullptr;
        if (const auto* segment = dynamic_cast<const JovEntities::JovSegment*>(source))
            made = copy.target->CreateNewSegment(pen, group, copy.placement(segment->Pt0()),
                                                 copy.placement(segment->Pt1()));
        else if (const auto* arc = dynamic_cast<const JovEntities::JovArc*>(source))
        {
            const DxfGeometry::Arc placed = DxfGeometry::TransformArc(
                copy.placement, DxfGeometry::Arc{arc->Center(), arc->Radius(), arc->Angle0(), arc->Angle1()});
            made = copy.target->CreateNewArc(pen, group, placed.center, placed.radius, placed.angle0, placed.angle1);
        }
        else if (const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(source))
        {
            JovEntities::JovNurbs* curve = copy.target->CreateNewNurbs(pen, group, nurbs->GetDegree());
            for (const Point_2& p : nurbs->CtrlPoints())
                curve->AddControlPoint(copy.placement(p));
            for (const double& k : nurbs->Knots())
                curve->AddKnot(k);
            made = curve;
        }
        if (made != nullptr)
            made->SetLayer(source->GetLayer());
    }
}
} // namespace JovTools
