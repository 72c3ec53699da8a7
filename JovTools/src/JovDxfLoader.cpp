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

#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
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
    const double radians = data.angle * JovBasics::AngleMath::kPi / 180.0;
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
      _begun(false), _polylineClosed(false), _polylineOpen(false), _firstVertex(0, 0), _previousBulge(0.0),
      _nestedWork(0), _nestedStopped(false)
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
    const double radians = data.angle * JovBasics::AngleMath::kPi / 180.0;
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
//
// dxflib ends a section after every entity, so an INSERT is usually copied as soon as it is read,
// with what its block holds by then; inserts that wait together are expanded through each other.
//
// The work is bounded by what is visited, not only by what is copied: arrays of empty blocks
// nested a few levels deep ask for billions of placements while adding nothing. Every placement
// and every copy (a spline by its points) of the whole read counts against kMaxCopies; at the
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
            JOV_LOG(nsCLog::WARNING, kLoaderFunction, "Nested INSERT of unknown block " + nested.data.name + " left out");
            continue;
        }
        insertsOf[nested.container].push_back(edges.size());
        edges.push_back(Edge{nested.container, &nested, block});
    }

    // A depth-first walk over the blocks; an insert that reaches a block still on the walk's
    // path closes a cycle and is refused. Iterative: a chain of blocks can be as long as the file.
    {
        enum class Mark { Open, Done };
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
    };
    std::vector<Copy> copies;
    bool tooDeep = false;
    // Counts work against the budget; false (and one warning) once it is spent.
    auto spend = [&](const std::size_t& amount, const std::string& block) {
        _nestedWork += amount;
        if (_nestedWork <= kMaxCopies)
            return true;
        _nestedStopped = true;
        JOV_LOG(nsCLog::WARNING, kLoaderFunction,
                "Nested INSERTs stopped at block " + block + ": more than " + std::to_string(kMaxCopies) +
                    " placements and copies, the rest left out");
        return false;
    };
    std::function<void(JovEntities::JovBlock*, const Edge&, const Aff_transformation_2&, int)> expand =
        [&](JovEntities::JovBlock* target, const Edge& edge, const Aff_transformation_2& outer, int depth) {
            const DL_InsertData& data = edge.insert->data;
            if (depth > kMaxBlockDepth)
            {
                if (std::exchange(tooDeep, true))
                    return;
                JOV_LOG(nsCLog::WARNING, kLoaderFunction, "Nested INSERT of block " + data.name + " left out: nesting too deep");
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
            std::size_t weight = 0;
            for (const JovEntities::JovEntity* entity : block->GetEntities())
            {
                const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(entity);
                weight += 1 + (nurbs != nullptr ? nurbs->CtrlPoints().size() + nurbs->Knots().size() : 0);
            }
            const int rows = ArrayCount(data.rows);
            const int columns = ArrayCount(data.cols);
            // An array of a block with nothing to copy is counted, not walked.
            if (weight == 0 && inner.empty())
            {
                spend(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), data.name);
                return;
            }
            const Point_3& base = block->GetBasePoint();
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                {
                    if (_nestedStopped || !spend(1 + weight, data.name))
                        return;
                    const Aff_transformation_2 placement = outer * InsertPlacement(data, base, _scale, row, column);
                    for (const JovEntities::JovEntity* entity : block->GetEntities())
                        copies.push_back(Copy{target, entity, placement});
                    for (const Edge* next : inner)
                        expand(target, *next, placement, depth + 1);
                }
        };
    for (const Edge& edge : edges)
        if (edge.insert != nullptr && !_nestedStopped)
            expand(edge.container, edge, Aff_transformation_2(CGAL::IDENTITY), 0);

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
