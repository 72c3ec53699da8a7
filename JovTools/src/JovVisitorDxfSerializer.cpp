/*
 * Writes the 2D entities of a factory to a DXF file through dxflib, with creases on one layer and
 * everything else, pen or no pen, on another. Initialize opens the writer and emits the header,
 * tables and blocks, leaving the entities section open; Process then adds records to it, and
 * Finish closes the section and commits the file. The calls must keep that order because the
 * records are written in sequence. Block references are expanded recursively by WriteEntity, with
 * _depth counting the open levels. Without a live _pWriter, Process and Finish do nothing.
 */
#include <JovTools/JovVisitorDxfSerializer.h>

#include "DxfFileWriter.h"
#include "DxfGeometry.h"

#include <JovFactory/JovArc.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <Journal/CGlobalLog.h>

#include <dl_dxf.h>

#include <filesystem>
#include <stdexcept>

namespace JovTools
{
namespace
{
constexpr const char* kSerializerFunction = "JovTools::JovVisitorDxfSerializer";
constexpr const char* kCutLayer = "10";
constexpr const char* kCreaseLayer = "20";
// Nested references are exploded to this depth; deeper ones would only come from a cycle.
constexpr int kMaxBlockDepth = 16;

const char* const kLinetypes[] = {"BYBLOCK",        "BYLAYER",        "CONTINUOUS", "ACAD_ISO02W100", "ACAD_ISO03W100",
                                  "ACAD_ISO04W100", "ACAD_ISO05W100", "BORDER",     "BORDER2",        "BORDERX2",
                                  "CENTER",         "CENTER2",        "CENTERX2",   "DASHDOT",        "DASHDOT2",
                                  "DASHDOTX2",      "DASHED",         "DASHED2",    "DASHEDX2",       "DIVIDE",
                                  "DIVIDE2",        "DIVIDEX2",       "DOT",        "DOT2",           "DOTX2"};

bool IsCrease(const JovEntities::JovEntity2D* entity)
{
    return entity->GetPen() != nullptr && entity->GetPen()->GetCode() == JovEntities::JovPen::PENFOLD;
}

DL_Attributes EntityAttributes(const JovEntities::JovEntity2D* entity)
{
    // Colour 256 and BYLAYER leave the look to the layer record, so restyling a layer in
    // Initialize restyles the entities on it.
    return DL_Attributes(IsCrease(entity) ? kCreaseLayer : kCutLayer, 256, -1, "BYLAYER", 1.0);
}

std::string SourceFileName() { return std::filesystem::path(__FILE__).filename().string(); }

// A spline DXF readers accept: degree at least 1, more control points than the degree and one
// knot per control point plus degree plus one.
bool IsWritableSpline(const JovEntities::JovNurbs* nurbs)
{
    // A cubic with 4 control points needs 4 + 3 + 1 = 8 knots; with 3 control points it is
    // refused, because their number does not exceed the degree.
    const std::size_t degree = nurbs->GetDegree();
    const std::size_t points = nurbs->CtrlPoints().size();
    return degree >= 1 && points > degree && nurbs->Knots().size() == points + degree + 1;
}
} // namespace

JovVisitorDxfSerializer::JovVisitorDxfSerializer(const std::string& path)
    : JovEntities::JovFactoryVisitorConst(nullptr), _path(path), _pFactory(nullptr), _depth(0)
{
}

JovVisitorDxfSerializer::~JovVisitorDxfSerializer()
{
    // Finish never ran: the writer removes the partial file, the target stays as it was.
}

// Opens the output and writes what comes before the entities. On a failed open it throws with both
// writer objects released, so later Process and Finish calls return at once.
void JovVisitorDxfSerializer::Initialize(const JovEntities::JovFactoryBase* factory)
{
    _pFactory = factory;
    _depth = 0;
    // DL_Dxf writes AC1015 records unless its own out() asks for another version.
    _pDxf = std::make_unique<DL_Dxf>();
    _pWriter = std::make_unique<DxfFileWriter>(DL_Codes::AC1015);
    if (!_pWriter->Open(_path))
    {
        _error = _pWriter->GetError();
        _pDxf.reset();
        _pWriter.reset();
        throw std::runtime_error("Exception in JovVisitorDxfSerializer::JovVisitorDxfSerializer() : File " +
                                 SourceFileName() + " ( Line : " + std::to_string(__LINE__) +
                                 " ) : " + "Unable to open file " + _path + "\n");
    }
    DL_Dxf& dxf = *_pDxf;
    DL_WriterA& dw = *_pWriter;

    dxf.writeHeader(dw);
    // $INSUNITS 4 declares the drawing units as millimetres. These variables join the header
    // section that writeHeader leaves open, until sectionEnd closes it.
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 4);
    dw.dxfString(9, "$DIMEXE");
    dw.dxfReal(40, 1.25);
    dw.dxfString(9, "$TEXTSTYLE");
    dw.dxfString(7, "Standard");
    dw.dxfString(9, "$LIMMIN");
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    // The table announces its entry count up front; std::size keeps that in step with the loop
    // when a name is added to the list.
    dw.tableLinetypes(static_cast<int>(std::size(kLinetypes)));
    for (const char* name : kLinetypes)
        dxf.writeLinetype(dw, DL_LinetypeData(name, "", 0, 0, 0.0));
    dw.tableEnd();

    // The two names must be the ones EntityAttributes hands out, and the count passed here must
    // match the records written.
    dw.tableLayers(2);
    dxf.writeLayer(dw, DL_LayerData(kCutLayer, 0), DL_Attributes("", 1, 100, "CONTINUOUS", 1.0));
    dxf.writeLayer(dw, DL_LayerData(kCreaseLayer, 0), DL_Attributes("", 5, 100, "CONTINUOUS", 1.0));
    dw.tableEnd();

    // dxflib writes the style record only; the table around it is ours.
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dw.tableAppidEntry(0x12);
    dw.dxfString(2, "ACAD");
    dw.dxfInt(70, 0);
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    // writeBlockRecord leaves its table open, so this call closes it.
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"})
    {
        dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, name);
    }
    dw.sectionEnd();

    // Stays open for the records from Process; Finish closes it.
    dw.sectionEntities();
}

bool JovVisitorDxfSerializer::Process(const JovEntities::JovEntity* entity)
{
    if (!_pWriter || entity == nullptr || !entity->Is2D())
        return true;
    WriteEntity(static_cast<const JovEntities::JovEntity2D*>(entity), Aff_transformation_2(CGAL::IDENTITY));
    return true;
}

// Each entity under placement, the block transformation that puts it in the drawing (identity at
// the top level).
void JovVisitorDxfSerializer::WriteEntity(const JovEntities::JovEntity2D* entity, const Aff_transformation_2& placement)
{
    DL_Dxf& dxf = *_pDxf;
    DL_WriterA& dw = *_pWriter;
    // The code alone picks the concrete type for the static casts below, so a code and its class
    // have to agree.
    switch (entity->GetCode())
    {
    case JovEntities::JovEntity::CODE_SEGMENT:
    {
        const auto* segment = static_cast<const JovEntities::JovSegment*>(entity);
        const Point_2 p0 = placement(segment->Pt0());
        const Point_2 p1 = placement(segment->Pt1());
        dxf.writeLine(dw, DL_LineData(p0.x(), p0.y(), 0.0, p1.x(), p1.y(), 0.0), EntityAttributes(entity));
        break;
    }
    case JovEntities::JovEntity::CODE_ARC:
    {
        const auto* arc = static_cast<const JovEntities::JovArc*>(entity);
        // Centre, radius and both angles are transformed together, since moving the centre alone
        // would lose a rotation or mirror in the placement.
        const DxfGeometry::Arc placed = DxfGeometry::TransformArc(
            placement, DxfGeometry::Arc{arc->Center(), arc->Radius(), arc->Angle0(), arc->Angle1()});
        dxf.writeArc(dw,
                     DL_ArcData(placed.center.x(), placed.center.y(), 0.0, placed.radius, placed.angle0, placed.angle1),
                     EntityAttributes(entity));
        break;
    }
    case JovEntities::JovEntity::CODE_NURBS:
    {
        const auto* nurbs = static_cast<const JovEntities::JovNurbs*>(entity);
        if (IsWritableSpline(nurbs))
        {
            const auto points = static_cast<int>(nurbs->CtrlPoints().size());
            // One weight other than exactly 1.0 makes the spline rational: the flags become 8 + 4
            // = 12 and each control point is followed by its weight.
            bool rational = false;
            for (const double& w : nurbs->Weights())
                rational = rational || w != 1.0;
            // Flag 8: planar; 4: rational.
            dxf.writeSpline(dw,
                            DL_SplineData(static_cast<int>(nurbs->GetDegree()), static_cast<int>(nurbs->Knots().size()),
                                          points, 0, rational ? 12 : 8),
                            EntityAttributes(entity));
            // Mapping the control points maps the whole curve, as NURBS are invariant under affine
            // transformations; weights and knots go out unchanged.
            for (std::size_t i = 0; i < nurbs->CtrlPoints().size(); ++i)
            {
                const Point_2 q = placement(nurbs->CtrlPoints()[i]);
                dxf.writeControlPoint(dw, DL_ControlPointData(q.x(), q.y(), 0.0, nurbs->Weights()[i]));
                // dxflib writes the point only; the weight follows its point.
                if (rational)
                    dw.dxfReal(41, nurbs->Weights()[i]);
            }
            for (const double& k : nurbs->Knots())
                dxf.writeKnot(dw, DL_KnotData(k));
            break;
        }
        // A curve no reader could evaluate still reaches the file as its drawn polyline.
        JOV_LOG(nsCLog::WARNING, kSerializerFunction,
                "NURBS " + std::to_string(entity->GetId()) + " written as lines (inconsistent knots)");
        const std::vector<Point_2>& drawn = nurbs->GetPoints();
        // Each point after the first ends one line, so 5 points give 4 lines, and an empty or
        // single-point list gives none.
        for (std::size_t i = 1; i < drawn.size(); ++i)
        {
            const Point_2 p0 = placement(drawn[i - 1]);
            const Point_2 p1 = placement(drawn[i]);
            dxf.writeLine(dw, DL_LineData(p0.x(), p0.y(), 0.0, p1.x(), p1.y(), 0.0), EntityAttributes(entity));
        }
        break;
    }
    case JovEntities::JovEntity::CODE_BLOCK_REF:
    {
        // Exploded: each copy of the array as plain entities, nested references included.
        const auto* ref = static_cast<const JovEntities::JovBlockRef*>(entity);
        const JovEntities::JovBlock* block =
            _pFactory != nullptr ? _pFactory->GetBlockByName(ref->GetBlockName()) : nullptr;
        // _depth is 0 for a top-level reference, so 16 nested levels are expanded and a reference
        // met inside the sixteenth is logged and dropped. A missing factory or an unknown name
        // ends the same way.
        if (block == nullptr || _depth >= kMaxBlockDepth)
        {
            JOV_LOG(nsCLog::WARNING, kSerializerFunction, "Block reference to " + ref->GetBlockName() + " not written");
            break;
        }
        ++_depth;
        for (int row = 0; row < ref->GetRowsCount(); ++row)
            for (int col = 0; col < ref->GetColsCount(); ++col)
            {
                // The copy's own transformation applies first, then the placement of the enclosing
                // reference, so nested blocks accumulate theirs. A 2 by 3 array writes the block's
                // content 6 times.
                const Aff_transformation_2 copy = placement * ref->GetTransformation(row, col);
                for (const JovEntities::JovEntity* inner : block->GetEntities())
                    if (inner->Is2D() && !inner->IsDeleted())
                        WriteEntity(static_cast<const JovEntities::JovEntity2D*>(inner), copy);
            }
        // Restored after the whole array, so sibling references start from the same depth.
        --_depth;
        break;
    }
    default:
        // Bitmaps carry no die line.
        break;
    }
}

// Completes the file and commits it, throwing if the commit fails. A call without an open writer,
// such as a second one, returns quietly.
void JovVisitorDxfSerializer::Finish()
{
    if (!_pWriter)
        return;
    DL_WriterA& dw = *_pWriter;
    dw.sectionEnd();
    _pDxf->writeObjects(dw);
    _pDxf->writeObjectsEnd(dw);
    dw.dxfEOF();
    const bool written = _pWriter->Commit();
    // Read before the reset, because the exception text below still needs it. Both objects are
    // released before the throw, so a failed commit cannot be retried on them.
    const std::string why = _pWriter->GetError();
    _error = why;
    _pWriter.reset();
    _pDxf.reset();
    if (!written)
        throw std::runtime_error("Unable to write file " + _path + ": " + why);
}

void JovVisitorDxfSerializer::ConvertPenToColorAndLayerId(const JovEntities::JovPen* pen, int& colour,
                                                          std::string& layer)
{
    const bool crease = pen != nullptr && pen->GetCode() == JovEntities::JovPen::PENFOLD;
    colour = crease ? 1 : 250;
    layer = crease ? kCreaseLayer : kCutLayer;
}
} // namespace JovTools
