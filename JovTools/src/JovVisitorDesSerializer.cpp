/*
 * Writes a document to one file as a sequence of records. Converters turn each model object into a
 * plain record, and the visitor methods hand the records to m_writer in an order that lets a
 * reader resolve references: header, groups and layers, images, then the entities as the walk
 * meets them. Shapes are only queued during the walk; Finish writes them sorted by their
 * references, then the assemblies, and closes the file. The first failure stays in m_error and
 * keeps Close from being called. SaveDocument runs the whole sequence for one path.
 */
#include <JovTools/JovVisitorDesSerializer.h>

#include "DesMaterialFields.h"

#include <JovTools/JovAVisitorWriter.h>
#include <JovTools/JovAssetNodeVisitorListNode.h>

#include <JovBasics/JovLoop.h>
#include <JovBasics/JovMesh2D.h>
#include <JovFactory/JovArc.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeRevolution.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovFactory/Facet.h>
#include <JovFactory/Vertex.h>
#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovImageStoreItem.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
namespace
{
// Top-level curves drawn with this pen code are filed on CREASE_LAYER_ID; see
// GetLayerIdFromPenCode.
constexpr unsigned char CREASE_PEN_CODE = 6;
constexpr unsigned char CREASE_LAYER_ID = 1;
constexpr unsigned char OTHER_LAYER_ID = 0;

// The attribute bytes of a 2D entity; a missing pen, group or layer gives 0.
uint8_t PenCode(const JovEntities::JovEntity2D& entity) { return entity.GetPen() ? entity.GetPen()->GetCode() : 0; }
// The record holds the group in one byte, so only ids 0 to 255 come through as they are. The group
// list of the file narrows its ids in the same way, so the numbers in both places match.
uint8_t GroupId(const JovEntities::JovEntity2D& entity)
{
    return entity.GetGroup() ? static_cast<uint8_t>(entity.GetGroup()->GetId()) : 0;
}
// Used for block members, block references and bitmaps, which keep the layer they are on.
// Top-level curves take theirs from the pen code instead.
uint8_t OwnLayerId(const JovEntities::JovEntity& entity) { return entity.GetLayer() ? entity.GetLayer()->GetId() : 0; }

// A segment inside a block is filed by its two end points, while a top-level segment goes as a
// point, a half length and a direction. The two forms use different constructors of the same
// record and must not be swapped.
deslib::DES_Segment MemberSegment(const JovEntities::JovSegment& s)
{
    return deslib::DES_Segment(static_cast<float>(s.Pt0().x()), static_cast<float>(s.Pt0().y()),
                               static_cast<float>(s.Pt1().x()), static_cast<float>(s.Pt1().y()), PenCode(s),
                               OwnLayerId(s), GroupId(s), s.GetLock());
}

// The record takes the sweep as its last argument, after the attribute bytes, not beside the start
// angle. All of these values are floats or small integers, so a wrong order would still compile.
deslib::DES_Arc MemberArc(const JovEntities::JovArc& a)
{
    float x, y, radius, start, sweep;
    a.GetLegacyCoord(x, y, radius, start, sweep);
    return deslib::DES_Arc(x, y, radius, start, PenCode(a), OwnLayerId(a), GroupId(a), a.GetLock(), sweep);
}

// Top-level curves: the layer byte follows the pen code, not the entity's layer.
template <class Record>
void FillTopLevelBytes(const JovEntities::JovEntity2D& entity, Record& record)
{
    // The pen code has to be stored first, because the next line reads it back from the record to
    // choose the layer.
    record.penCode = PenCode(entity);
    record.layer = JovVisitorDesSerializer::GetLayerIdFromPenCode(record.penCode);
    record.group = GroupId(entity);
    record.lock = entity.GetLock();
}

void FillDimensionPoint(const JovEntities::JovDimensionPoint& point, deslib::DES_DimensionPoint& record)
{
    // A point that is tied to no solid gets solid id 0; its sub id, face id, side and coordinates
    // are filed all the same.
    record.solidId = point.GetSolid() ? point.GetSolid()->GetId() : 0;
    const JovEntities::JovPointAdditionalData& data = point.GetAdditionalData();
    record.firstValue = data.SubId();
    record.faceId = data.FaceId();
    record.side = static_cast<int32_t>(data.Side());
    record.coord[0] = point.GetCoord().x();
    record.coord[1] = point.GetCoord().y();
    record.coord[2] = point.GetCoord().z();
}
} // namespace

// Point and rotation are filled for every position, the rest according to the real type behind the
// base reference. A plain JovPositionBase leaves visibility, fold status and link ids at the
// record's defaults.
deslib::DES_Position JovVisitorDesSerializer::JovPositionToDES_Position(const JovEntities::JovPositionBase& position)
{
    deslib::DES_Position record;
    position.getPointQuaternionArrays(record.point, record.rotation);
    if (const auto* placed = dynamic_cast<const JovEntities::JovPosition*>(&position))
    {
        record.visibility = placed->GetVisibilityStatus();
        record.foldStatus = static_cast<float>(placed->GetFoldStatus());
    }
    // This is a separate test and not an else, so a position that passes both casts gets both
    // groups of fields. A position link that has no linkage gets -1 in all four ids, which keeps
    // it apart from a link to id 0.
    if (const auto* linked = dynamic_cast<const JovEntities::JovPositionLink*>(&position))
    {
        const JovEntities::JovLinkage* link = linked->GetLink();
        record.linkBaseSolid = link ? link->GetBaseSolidId() : -1;
        record.linkBaseFace = link ? link->GetBaseFaceId() : -1;
        record.linkAttachedSolid = link ? link->GetAttachedSolidId() : -1;
        record.linkAttachedFace = link ? link->GetAttachedFaceId() : -1;
    }
    return record;
}

// ForEachCarriedMaterialField pairs the fields of material and record, and the lambda copies each
// pair from the first to the second. A field that this walk does not hand out keeps the record's
// default, so a new material field has to be added to the walk to be saved.
deslib::DES_Material JovVisitorDesSerializer::JovMat_2_DES_Mat(const JovEntities::JovMaterial& material)
{
    deslib::DES_Material record;
    ForEachCarriedMaterialField(material, record, [](const auto& from, auto& to) { CopyBits(to, from); });
    return record;
}

// Pen code 6 gives layer 1; any other code gives layer 0, including the 0 that PenCode returns for
// an entity without a pen.
unsigned char JovVisitorDesSerializer::GetLayerIdFromPenCode(const unsigned char& penCode)
{
    return penCode == CREASE_PEN_CODE ? CREASE_LAYER_ID : OTHER_LAYER_ID;
}

deslib::DES_GroupLayerSet
JovVisitorDesSerializer::JovGroupsLayersToDES_GroupLayerSet(const JovEntities::JovFactoryBase& document)
{
    deslib::DES_GroupLayerSet record;
    // Ids are cut to one byte here as in GroupId, so an entity's group byte finds its entry in
    // this list.
    for (const JovEntities::JovGroup* group : document.GetGroups())
        record.groups.emplace_back(static_cast<uint8_t>(group->GetId()), group->GetName());
    for (const JovEntities::JovLayer* layer : document.GetLayers())
        record.layers.emplace_back(layer->GetId(), layer->GetName());
    return record;
}

deslib::DES_Segment JovVisitorDesSerializer::JovSegmentToDES_Segment(const JovEntities::JovSegment& segment)
{
    deslib::DES_Segment record;
    // GetLegacyCoord writes straight into the record's fields through references, so the types of
    // these fields must stay those of its parameters.
    segment.GetLegacyCoord(record.x, record.y, record.halfLength, record.direction);
    FillTopLevelBytes(segment, record);
    return record;
}

deslib::DES_Arc JovVisitorDesSerializer::JovArcToDES_Arc(const JovEntities::JovArc& arc)
{
    deslib::DES_Arc record;
    // The arc is filled in place, so the order of the arguments is all that ties each value to its
    // field: centre values first, then radius, start angle and sweep.
    arc.GetLegacyCoord(record.x, record.y, record.radius, record.startAngle, record.sweep);
    FillTopLevelBytes(arc, record);
    return record;
}

// Control points, knots and weights go over in the model's order and without a check of their
// lengths. They must already agree with each other and with the degree when they get here.
deslib::DES_Nurb JovVisitorDesSerializer::JovNurbsToDES_Nurb(const JovEntities::JovNurbs& nurbs)
{
    deslib::DES_Nurb record;
    FillTopLevelBytes(nurbs, record);
    record.degree = static_cast<int32_t>(nurbs.GetDegree());
    for (const Point_2& p : nurbs.CtrlPoints())
        record.controlPoints.emplace_back(p.x(), p.y());
    record.knots = nurbs.Knots();
    record.weights = nurbs.Weights();
    return record;
}

deslib::DES_Block JovVisitorDesSerializer::JovBlockToDES_Block(const JovEntities::JovBlock& block)
{
    deslib::DES_Block record;
    record.name = block.GetName();
    record.x = static_cast<float>(block.GetBasePoint().x());
    record.y = static_cast<float>(block.GetBasePoint().y());
    record.flags = block.GetFlags();
    for (const JovEntities::JovEntity* member : block.GetEntities())
    {
        // The code picks the cast, so an entity's code must match its class. Only segments and
        // arcs become members; a member with another code is passed over and does not fail the
        // save.
        if (member->GetCode() == JovEntities::JovEntity::CODE_SEGMENT)
            record.members.emplace_back(MemberSegment(static_cast<const JovEntities::JovSegment&>(*member)));
        else if (member->GetCode() == JovEntities::JovEntity::CODE_ARC)
            record.members.emplace_back(MemberArc(static_cast<const JovEntities::JovArc&>(*member)));
    }
    return record;
}

// The block is named and not copied, so the reference depends on a block record with the same
// name. Rows, columns and spacings describe the repeated insertion and are filed without being
// expanded into single references.
deslib::DES_BlockRef JovVisitorDesSerializer::JovBlockRefToDES_BlockRef(const JovEntities::JovBlockRef& ref)
{
    deslib::DES_BlockRef record;
    record.blockName = ref.GetBlockName();
    record.x = static_cast<float>(ref.InsertPoint().x());
    record.y = static_cast<float>(ref.InsertPoint().y());
    record.angle = static_cast<float>(ref.Angle());
    record.scaleX = static_cast<float>(ref.ScaleV().x());
    record.scaleY = static_cast<float>(ref.ScaleV().y());
    record.rows = ref.GetRowsCount();
    record.columns = ref.GetColsCount();
    record.rowSpacing = static_cast<float>(ref.GetRowSpacing());
    record.columnSpacing = static_cast<float>(ref.GetColSpacing());
    record.layer = OwnLayerId(ref);
    record.group = GroupId(ref);
    record.lock = ref.GetLock();
    return record;
}

deslib::DES_Bitmap2 JovVisitorDesSerializer::JovBitmapToDES_Bitmap2(const JovEntities::JovBitmap& bitmap)
{
    deslib::DES_Bitmap2 record;
    record.x = static_cast<float>(bitmap.GetPosition().x());
    // The file holds the position raised by the picture's height: a bitmap at y 10 with height 5
    // is filed at y 15. A reader has to take the height off again to get the model's position.
    record.y = static_cast<float>(bitmap.GetPosition().y() + bitmap.GetHeight());
    record.unused = 0.0f;
    // The loader reads the angle back, so a rotated picture survives a save.
    record.angle = bitmap.GetAngle();
    record.layer = OwnLayerId(bitmap);
    record.group = GroupId(bitmap);
    record.lock = bitmap.GetLock();
    // The pixels are not part of this record. The GUID refers to the image store record, which
    // Initialize has written before any bitmap arrives.
    record.guid = bitmap.GetImage() ? bitmap.GetImage()->GetGuid() : std::string();
    record.width = bitmap.GetWidth();
    record.height = bitmap.GetHeight();
    return record;
}

// Only id and name are filed here. The solids and the points of view follow as records of their
// own, which Finish writes after this one.
deslib::DES_Assembly JovVisitorDesSerializer::JovAssemblyToDES_Assembly(const JovEntities::JovAssembly& assembly)
{
    return deslib::DES_Assembly(assembly.GetId(), assembly.GetName());
}

deslib::DES_Solid JovVisitorDesSerializer::JovSolidToDES_Solid(const JovEntities::JovSolid& solid)
{
    deslib::DES_Solid record;
    record.solidId = solid.GetId();
    // Shape id 0 means that the solid has no shape. Otherwise the id refers to a shape record,
    // which is already in the file because Finish writes the shapes before the assemblies.
    record.shapeId = solid.GetShape() ? solid.GetShape()->GetId() : 0;
    record.assemblyId = solid.GetAssemblyId();
    record.name = solid.GetName();
    int32_t step = 0;
    // Steps are numbered by place in the list, starting at 0: three positions are filed as steps
    // 0, 1 and 2. The order of StepPositions is therefore part of the saved data.
    for (const JovEntities::JovPositionLink& position : solid.StepPositions())
        record.positions.push_back({step++, JovPositionToDES_Position(position)});
    record.folded = 0;
    return record;
}

// A dimension hangs on two points, and each keeps the solid and face it belongs to beside its
// coordinates. The order of the two points is kept, GetPt0 in slot 0 and GetPt1 in slot 1.
deslib::DES_Dimension JovVisitorDesSerializer::JovDimensionToDES_Dimension(const JovEntities::JovDimension& dimension)
{
    deslib::DES_Dimension record;
    record.id = dimension.GetId();
    record.name = dimension.GetName();
    FillDimensionPoint(dimension.GetPt0(), record.points[0]);
    FillDimensionPoint(dimension.GetPt1(), record.points[1]);
    record.type = dimension.GetType();
    record.colour = static_cast<uint32_t>(dimension.GetColor());
    record.textOffsetX = static_cast<float>(dimension.GetOffset().x());
    record.textOffsetY = static_cast<float>(dimension.GetOffset().y());
    record.visibility = dimension.GetVisibilityVector();
    record.textType = dimension.GetTextType();
    record.decimals = dimension.ShowDecimals() ? 1 : 0;
    return record;
}

deslib::DES_CameraPositions
JovVisitorDesSerializer::JovAssemblyToDES_CameraPositions(const JovEntities::JovAssembly& assembly)
{
    deslib::DES_CameraPositions record(assembly.GetId());
    // Every view keeps the step it is stored under, so gaps survive: views for steps 0 and 3 are
    // filed as 0 and 3 and are not renumbered.
    for (const auto& [step, look] : assembly.GetLookPositions())
    {
        deslib::DES_CameraPosition camera;
        camera.centreX = static_cast<float>(look.centre.x());
        camera.centreY = static_cast<float>(look.centre.y());
        camera.width = static_cast<float>(look.width);
        // The rotation is stored as x, y, z, w, with the scalar part last.
        camera.rotation[0] = static_cast<float>(look.rotation.x());
        camera.rotation[1] = static_cast<float>(look.rotation.y());
        camera.rotation[2] = static_cast<float>(look.rotation.z());
        camera.rotation[3] = static_cast<float>(look.rotation.w());
        record.cameras.emplace_back(step, camera);
    }
    return record;
}

deslib::DES_ImageStore JovVisitorDesSerializer::JovImageStoreToDES_ImageStore(const JovEntities::JovImageStore& store)
{
    deslib::DES_ImageStore record;
    // Only the images that GetUsedImages returns are filed, so that set has to cover each GUID
    // named by a bitmap or a texture record.
    for (const auto& [key, item] : store.GetUsedImages())
    {
        // An item that holds no pixels is filed without size, which the loader skips.
        const unsigned int* pixels = item->GetPixelBuffer();
        if (pixels)
            record.items.emplace_back(key, item->GetWidth(), item->GetHeight(), pixels);
        else
            record.items.emplace_back(key, 0, 0, nullptr);
    }
    return record;
}
} // namespace JovTools

// ---------------------------------------------------------------------------------------------
// Shape records and the writing pass.

namespace JovTools
{
namespace
{
constexpr const char* kSerializerFunction = "JovVisitorDesSerializer";

deslib::DES_Vertex2D V2(const Point_2& p)
{
    deslib::DES_Vertex2D v;
    v.x = p.x();
    v.y = p.y();
    return v;
}

deslib::DES_Vertex3D V3(const Point_3& p)
{
    deslib::DES_Vertex3D v;
    v.x = p.x();
    v.y = p.y();
    v.z = p.z();
    return v;
}

// A loop entry pairs a point with a flag. The flag goes into the vertex as fold, which is why
// these vertices have a record type of their own and are not made by V2.
deslib::DES_Loop LoopRecord(const JovBasics::JovLoop& loop)
{
    deslib::DES_Loop record;
    for (const JovBasics::JovLoop::Entry& e : loop)
    {
        deslib::DES_Vertex2DT v;
        v.x = e.first.x();
        v.y = e.first.y();
        v.fold = e.second;
        record.vertices.push_back(v);
    }
    return record;
}

// Each segment keeps its direction from source to target, and the list keeps its order. Segments
// are not joined, so a point shared by two neighbours is filed twice. Revolution and extrusion
// shapes both store their profile this way.
std::vector<deslib::DES_ProfileSegment> ProfileRecords(const std::vector<Segment_2>& segments)
{
    std::vector<deslib::DES_ProfileSegment> out;
    for (const Segment_2& s : segments)
    {
        deslib::DES_ProfileSegment r;
        r.start = V2(s.source());
        r.end = V2(s.target());
        out.push_back(r);
    }
    return out;
}

deslib::DES_SideTexture SideTextureRecord(const JovEntities::JovTextureWrapperBase* base)
{
    deslib::DES_SideTexture record;
    const auto* wrapper = dynamic_cast<const JovEntities::JovTextureWrapperMulti*>(base);
    // A null pointer fails the cast just as another wrapper type does, so a side without a
    // multi-image texture gives a record with its default values and no items.
    if (wrapper == nullptr)
        return record;
    record.textureType = wrapper->GetTextureType();
    record.pixelWidth = wrapper->GetPixelWidth();
    record.pixelHeight = wrapper->GetPixelHeight();
    record.width = static_cast<float>(wrapper->GetWidth());
    record.height = static_cast<float>(wrapper->GetHeight());
    record.originX = wrapper->GetOrigin().x();
    record.originY = wrapper->GetOrigin().y();
    wrapper->GetBackgroundColor(record.background);
    for (unsigned int i = 0; i < wrapper->GetItemCount(); ++i)
    {
        const JovEntities::JovTextureItem* item = wrapper->GetItemAtIndex(i);
        deslib::DES_TextureItem r;
        // An item whose image is missing is still filed with its place and size, so the number and
        // order of the items stay those of the wrapper.
        r.guid = item->GetImage() ? item->GetImage()->GetGuid() : std::string();
        r.position = V2(item->GetPosition());
        r.angle = static_cast<float>(item->GetAngle());
        r.width = static_cast<float>(item->GetWidth());
        r.height = static_cast<float>(item->GetHeight());
        r.mirroredX = item->InversedX();
        r.mirroredY = item->InversedY();
        r.fixedProportion = item->UseProportionFixed();
        record.items.push_back(r);
    }
    return record;
}

// The shapes a shape refers to and that must be read before it.
std::vector<const JovEntities::JovShape*> References(const JovEntities::JovShape* shape)
{
    std::vector<const JovEntities::JovShape*> out;
    if (const auto* repetition = dynamic_cast<const JovEntities::JovShapeRepetition*>(shape))
    {
        // A missing inner shape is left out here, while its owner's record gets 0 as the id. The
        // caller therefore has no null pointer to deal with.
        if (repetition->GetInnerShape())
            out.push_back(repetition->GetInnerShape());
    }
    else if (const auto* composite = dynamic_cast<const JovEntities::JovShapeComposite*>(shape))
    {
        for (unsigned int i = 0; i < composite->GetNoItems(); ++i)
            if (composite->GetItem(i).GetShape())
                out.push_back(composite->GetItem(i).GetShape());
    }
    else if (const auto* assembly = dynamic_cast<const JovEntities::JovShapeAssembly*>(shape))
    {
        // An assembly shape depends on the shapes of the solids in its assembly. The assembly's
        // own record is not counted, since Finish writes the assemblies after all the shapes.
        if (assembly->GetAssembly())
            for (const JovEntities::JovSolid* solid : assembly->GetAssembly()->GetSolids())
                if (solid->GetShape())
                    out.push_back(solid->GetShape());
    }
    return out;
}
} // namespace

// Files only point and rotation. Because the offset is copied into a plain JovPositionBase,
// visibility, fold status and link ids keep the record's defaults even if the offset is of a
// derived type; JovPositionToDES_Position would fill them.
deslib::DES_Position JovVisitorDesSerializer::JovOffsetToDES_Position(const JovEntities::JovPositionBase& offset)
{
    deslib::DES_Position record;
    JovEntities::JovPositionBase copy(offset);
    copy.getPointQuaternionArrays(record.point, record.rotation);
    return record;
}

// A record can name only shapes that a reader has already met, so each shape has to follow the
// ones it refers to. With the input C, A, B, where C is a composite of B and A, placing C first
// places B and then A, and the result is B, A, C; A and B are skipped when the loop reaches them.
std::vector<const JovEntities::JovShape*>
JovVisitorDesSerializer::OrderByReferences(const std::vector<const JovEntities::JovShape*>& shapes)
{
    // Depth first from each shape in the given order: its references first, then itself. A shape
    // met again on the current path (a ring, which the model does not allow) is taken as it comes.
    std::vector<const JovEntities::JovShape*> ordered;
    // The set kept limits the result to the given shapes, done lets each appear once even if it is
    // listed or referred to several times, and onPath holds the shapes whose references are still
    // being placed.
    std::set<const JovEntities::JovShape*> kept(shapes.begin(), shapes.end()), done, onPath;
    std::function<void(const JovEntities::JovShape*)> place = [&](const JovEntities::JovShape* s) {
        // The onPath test ends the recursion on a ring. If A and B refer to each other and A comes
        // first, B finds A on the path and is placed at once, giving B, A.
        if (done.count(s) || onPath.count(s))
            return;
        onPath.insert(s);
        // A reference outside the given list is passed over, so this function never adds a shape
        // that the caller did not ask for.
        for (const JovEntities::JovShape* r : References(s))
            if (kept.count(r))
                place(r);
        onPath.erase(s);
        done.insert(s);
        // The shape is added only after the loop over its references has ended; adding it earlier
        // would put it in front of them.
        ordered.push_back(s);
    };
    for (const JovEntities::JovShape* s : shapes)
        place(s);
    return ordered;
}

deslib::DES_ShapeFoldable JovVisitorDesSerializer::JovShapeFoldableToDES(const JovEntities::JovShapeFoldable& shape)
{
    deslib::DES_ShapeFoldable record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    record.thickness = shape.GetThickness();
    record.foldRelativePosition = shape.GetFoldRelativePosition();
    // Id 0 stands for no anchored face, as it does below for a fold that lacks one of its two
    // faces.
    record.anchoredFaceId = shape.GetAnchoredFace() ? shape.GetAnchoredFace()->GetId() : 0;
    record.fluteDirection = shape.GetFluteDir();
    // The slots are fixed: 0 interior, 1 exterior, 2 edge. The textures further down have an order
    // of their own, with the exterior in slot 0 and the interior in slot 1, so an index cannot be
    // carried from one array to the other.
    record.materials[0] = JovMat_2_DES_Mat(shape.GetMaterial(CGAL::eSide::INTERIOR));
    record.materials[1] = JovMat_2_DES_Mat(shape.GetMaterial(CGAL::eSide::EXTERIOR));
    record.materials[2] = JovMat_2_DES_Mat(shape.GetMaterial(CGAL::eSide::EDGE));
    for (const JovEntities::JovFace* face : shape.GetFaces())
    {
        deslib::DES_FFace f;
        f.id = face->GetId();
        // All loops of a face are filed in index order, so a reader can rely on the same loop
        // numbers as the model.
        for (std::size_t i = 0; i < face->GetNoLoops(); ++i)
            f.loops.push_back(LoopRecord(*face->GetLoop(i)));
        record.faces.push_back(f);
    }
    for (const JovEntities::JovFold* fold : shape.GetFolds())
    {
        deslib::DES_FFold f;
        f.id = fold->GetId();
        f.firstFaceId = fold->GetFace1() ? fold->GetFace1()->GetId() : 0;
        f.secondFaceId = fold->GetFace2() ? fold->GetFace2()->GetId() : 0;
        for (const JovEntities::JovFoldCurve& curve : fold->GetFoldCurves())
        {
            deslib::DES_FFoldCurve c;
            for (const Point_2& p : curve.GetPoints())
                c.points.push_back(V2(p));
            f.curves.push_back(c);
        }
        f.angles.assign(fold->GetAngleSteps().begin(), fold->GetAngleSteps().end());
        // Angles may be missing when the fold follows its rule. Without either, the fold is logged
        // by the ids of its two faces and still written; this is a warning and does not fail the
        // save.
        if (f.angles.empty() && !fold->IsObeyingFoldRule())
            Journal::CGlobalLog::writeLog(__FILE__, __LINE__, kSerializerFunction, nsCLog::WARNING,
                                          "Fold " + std::to_string(f.firstFaceId) + "/" +
                                              std::to_string(f.secondFaceId) + " has no fold step.");
        // The rule part is marked present only here. For a fold without a rule the other rule
        // fields keep their defaults and carry no meaning.
        if (const JovEntities::JovFoldRule* rule = fold->GetFoldRule())
        {
            f.rule.present = true;
            f.rule.type = rule->GetType();
            // The rule refers to its faces by index value alone, in the order of its face loop.
            for (unsigned int id : rule->GetFaceLoop().FaceIndexes())
                f.rule.faceIds.push_back(id);
            f.rule.mode = static_cast<int32_t>(rule->GetMode());
            f.rule.defaultAngle = rule->GetDefaultAngle();
        }
        record.folds.push_back(f);
    }
    record.textures[0] = SideTextureRecord(shape.GetTextureWrapper(CGAL::eSide::EXTERIOR));
    record.textures[1] = SideTextureRecord(shape.GetTextureWrapper(CGAL::eSide::INTERIOR));
    // The edge has a single texture and not a list of items. Its type is filed whenever the
    // wrapper exists, but the image GUID only if that type is not 0 and an image is set.
    if (const JovEntities::JovTextureWrapperSingle* edge = shape.GetTextureWrapperEdge())
    {
        record.olderTextureTypes[2] = edge->GetTextureType();
        if (edge->GetTextureType() != 0 && edge->GetImage() != nullptr)
            record.edgeImageGuid = edge->GetImage()->GetGuid();
    }
    record.offset = JovPositionToDES_Position(shape.GetOffsetPosition());
    // The locked steps up to the last one, ascending, each once. The last step takes a walk over
    // the faces: once, not once per step (10 001 walks for a table of the largest length).
    const int last = shape.GetMaxStep();
    // Steps outside 0 to last are dropped. With last 3 and the locked steps 5, 1, 3, 1 and -1,
    // this loop keeps 1, 3, 1, and the two statements after it make that 1, 3.
    for (const int step : shape.GetLockedSteps())
        if (step >= 0 && step <= last)
            record.lockedSteps.push_back(step);
    std::sort(record.lockedSteps.begin(), record.lockedSteps.end());
    // std::unique removes only equal neighbours, so it depends on the sort before it, and it
    // leaves the surplus at the end for erase to cut off.
    record.lockedSteps.erase(std::unique(record.lockedSteps.begin(), record.lockedSteps.end()),
                             record.lockedSteps.end());
    return record;
}

deslib::DES_ShapeTessellated
JovVisitorDesSerializer::JovShapeTessellatedToDES(const JovEntities::JovShapeTessellated& shape)
{
    deslib::DES_ShapeTessellated record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    record.material = JovMat_2_DES_Mat(shape.GetMaterial());
    // Vertices are filed in the order of the shape's own list, which must not change here because
    // the facets refer to them by id.
    for (const auto& v : shape._vertices)
        record.vertices.push_back(V3(v->Point()));
    // A facet is stored as three vertex ids and no coordinates, so vertices shared between facets
    // are filed once.
    for (const auto& f : shape.GetFacets())
        record.facets.push_back({f->GetVertexId(0), f->GetVertexId(1), f->GetVertexId(2)});
    record.offset = JovOffsetToDES_Position(shape.GetOffsetPosition());
    return record;
}

// The kernel's points are plain doubles in order, as the file's points are: a mesh can lend them.
static_assert(sizeof(Point_3) == 3 * sizeof(double) && sizeof(Vector_3) == 3 * sizeof(double) &&
              sizeof(Point_2) == 2 * sizeof(double) && std::is_trivially_copyable_v<Point_3> &&
              std::is_trivially_copyable_v<Vector_3> && std::is_trivially_copyable_v<Point_2>);

// Builds the record in one of two ways. With lend set, the record only points at the mesh's
// arrays, so the shape must outlive it and must not change until it has been written. Without it,
// points, normals and texture coordinates are copied and the record stands alone. Faces, materials
// and nodes are copied in both cases.
deslib::DES_ShapeAsset JovVisitorDesSerializer::JovShapeAssetToDES(const JovEntities::JovShapeAsset& shape, bool lend)
{
    deslib::DES_ShapeAsset record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    for (uint32_t m = 0; m < shape.GetNoMeshes(); ++m)
    {
        const JovEntities::JovAssetMesh& mesh = *shape.GetMesh(m);
        // The kind of each texture channel is read once and then decides, in both branches,
        // whether the channel has coordinates to file.
        int32_t kinds[deslib::DES_AssetMesh::kChannels];
        for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
            kinds[c] = static_cast<int32_t>(mesh.GetTextureCoordDimension(c));
        const uint32_t vertexCount = mesh.GetNoVertices();
        deslib::DES_AssetMesh r;
        r.faces.resize(mesh.GetNoTriangles());
        for (uint32_t i = 0; i < mesh.GetNoTriangles(); ++i)
        {
            const JovEntities::JovAssetFace& face = mesh.GetFace(i);
            // A face keeps as many indexes as it reports, so the record is not tied to three per
            // face.
            r.faces[i].indexes.assign(face.GetIndices(), face.GetIndices() + face.GetCount());
        }
        for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
            r.channelKinds[c] = kinds[c];
        if (lend)
        {
            // The count travels with the pointers because they carry no length. It is the same
            // number for points, normals and texture coordinates.
            r.lent.count = vertexCount;
            r.lent.vertices = mesh.GetPoints();
            r.lent.normals = mesh.GetNormals();
            // A channel of another kind gets no pointer and keeps the default of the record, so
            // its kind has to be looked at before its coordinates.
            for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
                if (kinds[c] == deslib::DES_AssetMesh::kChannelWithCoordinates)
                    r.lent.channels[c] = mesh.GetTextureCoords(c);
        }
        else
        {
            r.vertices.resize(vertexCount);
            r.normals.resize(vertexCount);
            for (uint32_t i = 0; i < vertexCount; ++i)
            {
                r.vertices[i] = V3(mesh.GetPoint(i));
                const Vector_3& n = mesh.GetNormal(i);
                // V3 takes a point, so the normal is rewrapped as one; its three components do not
                // change.
                r.normals[i] = V3(Point_3(n.x(), n.y(), n.z()));
            }
            for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
                if (kinds[c] == deslib::DES_AssetMesh::kChannelWithCoordinates)
                {
                    r.channels[c].resize(vertexCount);
                    for (uint32_t i = 0; i < vertexCount; ++i)
                        r.channels[c][i] = V2(mesh.GetTextureCoord(c, i));
                }
        }
        r.materialIndex = mesh.GetMaterialIndex();
        // Moving the mesh record avoids copying its arrays. It must be the last use of r in the
        // loop.
        record.meshes.push_back(std::move(r));
    }
    for (uint32_t i = 0; i < shape.GetNoMaterials(); ++i)
        record.materials.push_back(JovAssetMat_2_DES_AssetMat(shape.GetAssetMaterial(i)));
    JovAssetNodeVisitorListNode nodes;
    // Starting the node walk from the identity brings no outer transformation into the collected
    // nodes. The shape's own offset is filed separately below.
    shape.ProcessNodeVisitor(&nodes, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    record.nodes = nodes.GetNodes();
    record.normalsInverted = shape.AreNormalsInversed();
    // The scale is filed as 1 for every shape, next to the dimensions as the shape reports them.
    record.scale = 1.0f;
    record.dimX = static_cast<float>(shape.DimX());
    record.dimY = static_cast<float>(shape.DimY());
    record.dimZ = static_cast<float>(shape.DimZ());
    record.offset = JovPositionToDES_Position(shape.GetOffsetPosition());
    return record;
}

deslib::DES_AssetMaterial
JovVisitorDesSerializer::JovAssetMat_2_DES_AssetMat(const JovEntities::JovAssetMaterial& material)
{
    deslib::DES_AssetMaterial record;
    record.material = JovMat_2_DES_Mat(material.GetMaterial());
    // A material has four texture slots. An empty one keeps the record's default GUID, so the slot
    // numbers of the others do not shift.
    for (int layer = 0; layer < 4; ++layer)
        if (const JovEntities::JovTextureWrapperSingle* t = material.GetTexture(layer))
            record.textureGuids[layer] = t->GetGuid();
    record.useTextures = material.UseTextures();
    record.mirroredX = material.HasTextureXInversed();
    record.mirroredY = material.HasTextureYInversed();
    return record;
}

// Files what the shape is made from, namely axis, profile, angle and number of steps, and none of
// the surface that results. A change to how the surface is generated therefore also affects shapes
// that are read back.
deslib::DES_ShapeRevolution
JovVisitorDesSerializer::JovShapeRevolutionToDES(const JovEntities::JovShapeRevolution& shape)
{
    deslib::DES_ShapeRevolution record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    record.material = JovMat_2_DES_Mat(shape.GetMaterial());
    record.axisPoint[0] = shape.GetPointAxisRevolution().x();
    record.axisPoint[1] = shape.GetPointAxisRevolution().y();
    record.axisDirection = shape.GetDirAxisRevolution();
    record.segments = ProfileRecords(shape.GetSegments());
    record.angle = shape.GetAngleRevolution();
    record.steps = shape.GetNoSteps();
    record.offset = JovOffsetToDES_Position(shape.GetOffsetPosition());
    return record;
}

deslib::DES_ShapeExtrusion JovVisitorDesSerializer::JovShapeExtrusionToDES(const JovEntities::JovShapeExtrusion& shape)
{
    deslib::DES_ShapeExtrusion record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    record.material = JovMat_2_DES_Mat(shape.GetMaterial());
    record.length = shape.GetLength();
    record.steps = shape.GetNoSteps();
    record.extremitiesClosed = shape.AreExtremityClosed();
    record.segments = ProfileRecords(shape.GetSegments());
    // The triangles of the 2D mesh are filed with full coordinates and not as indexes. A shape
    // without a mesh gives an empty list, and its profile segments are filed all the same.
    if (const JovBasics::JovMesh2D* mesh = shape.GetMesh2D())
        for (unsigned int i = 0; i < mesh->GetNoTriangles(); ++i)
        {
            const Triangle_2 t = mesh->GetTriangleFull(i);
            record.triangles.push_back({V2(t[0]), V2(t[1]), V2(t[2])});
        }
    // Loops stay grouped by set, so the nesting of the record is set, loop, vertex. A set without
    // polygons is still filed as an empty one, which keeps the set numbers.
    for (unsigned int s = 0; s < shape.GetNoLoopSets(); ++s)
    {
        std::vector<deslib::DES_Loop> loops;
        for (const auto& polygon : shape.GetLoopSet(s))
        {
            deslib::DES_Loop loop;
            for (auto v = polygon->vertices_begin(); v != polygon->vertices_end(); ++v)
            {
                deslib::DES_Vertex2DT p;
                p.x = v->x();
                p.y = v->y();
                // The polygon supplies coordinates only, so the fold flag that this vertex type
                // carries is set to false.
                p.fold = false;
                loop.vertices.push_back(p);
            }
            loops.push_back(loop);
        }
        record.loopSets.push_back(loops);
    }
    record.offset = JovOffsetToDES_Position(shape.GetOffsetPosition());
    return record;
}

deslib::DES_ShapeRepetition
JovVisitorDesSerializer::JovShapeRepetitionToDES(const JovEntities::JovShapeRepetition& shape)
{
    deslib::DES_ShapeRepetition record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    // Number, spacing and offset are filed per direction, with the same index 0 to 2 in all three
    // arrays.
    for (unsigned int d = 0; d < 3; ++d)
    {
        record.numbers[d] = shape.GetNumberInDirection(d);
        record.spacing[d] = static_cast<float>(shape.GetSpacing()[d]);
        record.offsetVector[d] = static_cast<float>(shape.GetOffset()[d]);
    }
    record.offsetDirection = shape.GetOffsetDir();
    // The repeated shape is filed by id only, with 0 for none. References reports the same shape,
    // which puts its record in front of this one.
    record.innerShapeId = shape.GetInnerShape() ? shape.GetInnerShape()->GetId() : 0;
    record.fixedFolding = shape.IsUsingFixedFoldPercentage();
    // The percentage counts only while the flag is set. Otherwise 0 is filed and the shape's value
    // is not asked for.
    record.fixedFoldingPercentage = record.fixedFolding ? shape.GetFixedFoldingPercentage() : 0.0;
    record.offset = JovOffsetToDES_Position(shape.GetOffsetPosition());
    return record;
}

deslib::DES_ShapeComposite JovVisitorDesSerializer::JovShapeCompositeToDES(const JovEntities::JovShapeComposite& shape)
{
    deslib::DES_ShapeComposite record;
    record.id = shape.GetId();
    record.name = shape.GetName();
    for (unsigned int i = 0; i < shape.GetNoItems(); ++i)
    {
        const JovEntities::JovShapeCompositeItem item = shape.GetItem(i);
        deslib::DES_CompositeItem r;
        // An item without a shape stays in the list with id 0, so the item numbers do not change.
        // References leaves such items out, as there is nothing to place before them.
        r.shapeId = item.GetShape() ? item.GetShape()->GetId() : 0;
        // Items use the fuller conversion, which keeps visibility, fold status and link ids if the
        // position has them. The offset of the whole composite, below, gets point and rotation
        // only.
        r.position = JovPositionToDES_Position(item.GetPosition());
        record.items.push_back(r);
    }
    record.fixedFolding = shape.IsUsingFixedFoldPercentage();
    record.fixedFoldingPercentage = record.fixedFolding ? shape.GetFixedFoldingPercentage() : 0.0;
    record.offset = JovOffsetToDES_Position(shape.GetOffsetPosition());
    return record;
}

// The record ties a shape to an assembly by id, and the assembly's own record comes later in the
// file. Only the shapes of its solids are sure to be read by then.
deslib::DES_ShapeAssembly JovVisitorDesSerializer::JovShapeAssemblyToDES(const JovEntities::JovShapeAssembly& shape)
{
    deslib::DES_ShapeAssembly record;
    record.shapeId = shape.GetId();
    record.assemblyId = shape.GetAssembly() ? shape.GetAssembly()->GetId() : 0;
    record.offset = JovOffsetToDES_Position(shape.GetOffsetPosition());
    return record;
}

// ---- the writing pass

JovVisitorDesSerializer::JovVisitorDesSerializer(const std::string& path)
    : JovEntities::JovFactoryVisitorConst(nullptr), m_writer(std::make_unique<deslib::DES_Writer>())
{
    // Header records go out at construction, before any visit. If the file cannot be opened, the
    // reason is kept in m_error, and since the first error stays, later failed writes do not hide
    // it.
    if (!m_writer->Open(path, deslib::DES_Header()))
        m_error = "Failed to open " + path + WriterReason();
    else
        Written(m_writer->WriteSuperBaseHeader(deslib::DES_SuperBaseHeader()), "header");
}

// Without Close the writer leaves the target as it was.
JovVisitorDesSerializer::~JovVisitorDesSerializer() = default;

// Returns false and fills error if any step of the save failed. The serializer lives for this one
// call; on an early return it is destroyed without Close, so the target keeps its old content.
bool JovVisitorDesSerializer::SaveDocument(const JovEntities::JovFactory& document, const std::string& path,
                                           std::string& error)
{
    JovVisitorDesSerializer serializer(path);
    try
    {
        document.ProcessVisitor(&serializer, JovEntities::JovFilter());
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    // Finish sets m_finished as its last act. This test catches a walk that came back without
    // reaching that point and without leaving an error, which would otherwise pass for a complete
    // save.
    if (!serializer.m_finished && serializer.m_error.empty())
        serializer.m_error = "The save did not finish";
    error = serializer.GetLastError();
    return serializer.Succeeded();
}

// Every write result goes through here. Only the first failure is recorded, since later ones are
// often just its consequence, and a recorded error makes Finish skip Close.
bool JovVisitorDesSerializer::Written(bool ok, const char* record)
{
    if (!ok && m_error.empty())
        m_error = std::string("Failed to write the ") + record + " record" + WriterReason();
    return ok;
}

// Gives the writer's own message in brackets, with a leading space so it can be appended to a
// sentence, or nothing if the writer has no message.
std::string JovVisitorDesSerializer::WriterReason() const
{
    const std::string why = m_writer->GetError();
    return why.empty() ? std::string() : " (" + why + ")";
}

// Runs before the entities are visited and writes what they refer to. An image store record is
// written in any case, empty if the document has no store, so the sequence of records stays the
// same.
void JovVisitorDesSerializer::Initialize(const JovEntities::JovFactoryBase* document)
{
    // The cast gives null for a document that is not a JovFactory. Groups, layers and images are
    // still written through the base type, but Finish then has no assemblies to write.
    m_document = dynamic_cast<const JovEntities::JovFactory*>(document);
    if (document == nullptr)
        return;
    Written(m_writer->WriteGroupLayerSet(JovGroupsLayersToDES_GroupLayerSet(*document)), "group and layer");
    // The images go before every record that names one: the loader looks each GUID up as the
    // bitmap or texture arrives, and an image read later would be lost to them.
    if (const JovEntities::JovImageStore* store = document->GetImageStore())
        Written(m_writer->WriteImageStore(JovImageStoreToDES_ImageStore(*store)), "image store");
    else
        Written(m_writer->WriteImageStore(deslib::DES_ImageStore()), "image store");
}

bool JovVisitorDesSerializer::Process(const JovEntities::JovEntity* entity)
{
    using Code = JovEntities::JovEntity::enuCode;
    const auto write = [&]() -> bool {
        // Code 2 names no entity kind of the model: nothing to write.
        switch (static_cast<int>(entity->GetCode()))
        {
        case Code::CODE_SEGMENT:
            return ProcessSegment(static_cast<const JovEntities::JovSegment*>(entity));
        case Code::CODE_ARC:
            return ProcessArc(static_cast<const JovEntities::JovArc*>(entity));
        case 2:
            return true;
        case Code::CODE_NURBS:
            return ProcessNurb(static_cast<const JovEntities::JovNurbs*>(entity));
        case Code::CODE_SHAPE_FOLDABLE:
        case Code::CODE_SHAPE_TESSELLATED:
        case Code::CODE_SHAPE_ASSET:
        case Code::CODE_SHAPE_REVOLUTION:
        case Code::CODE_SHAPE_EXTRUSION:
        case Code::CODE_SHAPE_REPETITION:
        case Code::CODE_SHAPE_COMPOSITE:
        case Code::CODE_SHAPE_ASSEMBLY:
            // Shapes wait until Finish because a shape may refer to one the walk has not met yet.
            // Only the pointer is kept, so the shapes must stay alive and unchanged until the walk
            // has ended.
            m_shapes.push_back(static_cast<const JovEntities::JovShape*>(entity));
            return true;
        case Code::CODE_BITMAP:
            return ProcessBitmap(static_cast<const JovEntities::JovBitmap*>(entity));
        case Code::CODE_BLOCK:
            return ProcessBlock(static_cast<const JovEntities::JovBlock*>(entity));
        case Code::CODE_BLOCK_REF:
            return ProcessBlockRef(static_cast<const JovEntities::JovBlockRef*>(entity));
        default:
            // An unknown code must not be skipped silently. The exception passes through the
            // handler below, which turns it into a failed save.
            throw std::runtime_error("Bypassing entity with unknown code = " + std::to_string(entity->GetCode()) +
                                     "\n");
        }
    };
    // The walk logs an entity that throws and goes on; the file would lack it, so the failure is
    // kept and fails the whole save.
    try
    {
        return write();
    }
    catch (const std::exception& e)
    {
        // An earlier error is kept, since it is nearer to the cause. The exception is thrown on,
        // so the walk still sees it.
        if (m_error.empty())
            m_error = e.what();
        throw;
    }
    catch (...)
    {
        if (m_error.empty())
            m_error = "Unknown exception";
        throw;
    }
}

// Returns true even after a failed write, like the other writing methods below. The failure is
// kept by Written and shows up at the end of the save, so the return value must not be read as
// success.
bool JovVisitorDesSerializer::ProcessSegment(const JovEntities::JovSegment* segment)
{
    Written(m_writer->WriteSegment(JovSegmentToDES_Segment(*segment)), "segment");
    return true;
}
bool JovVisitorDesSerializer::ProcessArc(const JovEntities::JovArc* arc)
{
    Written(m_writer->WriteArc(JovArcToDES_Arc(*arc)), "arc");
    return true;
}
bool JovVisitorDesSerializer::ProcessNurb(const JovEntities::JovNurbs* nurbs)
{
    Written(m_writer->WriteNurb(JovNurbsToDES_Nurb(*nurbs)), "NURBS");
    return true;
}
bool JovVisitorDesSerializer::ProcessBlock(const JovEntities::JovBlock* block)
{
    Written(m_writer->WriteBlock(JovBlockToDES_Block(*block)), "block");
    return true;
}
bool JovVisitorDesSerializer::ProcessBlockRef(const JovEntities::JovBlockRef* ref)
{
    Written(m_writer->WriteBlockRef(JovBlockRefToDES_BlockRef(*ref)), "block reference");
    return true;
}
bool JovVisitorDesSerializer::ProcessBitmap(const JovEntities::JovBitmap* bitmap)
{
    Written(m_writer->WriteBitmap(JovBitmapToDES_Bitmap2(*bitmap)), "bitmap");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeFoldable(const JovEntities::JovShapeFoldable* shape)
{
    Written(m_writer->WriteShapeFoldable(JovShapeFoldableToDES(*shape)), "foldable shape");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeTessellated(const JovEntities::JovShapeTessellated* shape)
{
    Written(m_writer->WriteShapeTessellated(JovShapeTessellatedToDES(*shape)), "tessellated shape");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeAsset(const JovEntities::JovShapeAsset* shape)
{
    // The mesh lends its points to the record, which goes before the shape does.
    Written(m_writer->WriteShapeAsset(JovShapeAssetToDES(*shape, true)), "imported mesh");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeExtruded(const JovEntities::JovShapeExtrusion* shape)
{
    Written(m_writer->WriteShapeExtrusion(JovShapeExtrusionToDES(*shape)), "extrusion shape");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeRepetition(const JovEntities::JovShapeRepetition* shape)
{
    Written(m_writer->WriteShapeRepetition(JovShapeRepetitionToDES(*shape)), "repetition shape");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeComposite(const JovEntities::JovShapeComposite* shape)
{
    Written(m_writer->WriteShapeComposite(JovShapeCompositeToDES(*shape)), "composite shape");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeAssembly(const JovEntities::JovShapeAssembly* shape)
{
    Written(m_writer->WriteShapeAssembly(JovShapeAssemblyToDES(*shape)), "assembly shape");
    return true;
}
bool JovVisitorDesSerializer::ProcessShapeRevolution(const JovEntities::JovShapeRevolution* shape)
{
    Written(m_writer->WriteShapeRevolution(JovShapeRevolutionToDES(*shape)), "revolution shape");
    return true;
}
// Process has no case that leads here or to ProcessDimension. Finish passes this serializer to a
// JovAVisitorWriter for each assembly, after the shape records a solid refers to have been
// written.
bool JovVisitorDesSerializer::ProcessSolid(const JovEntities::JovSolid* solid)
{
    Written(m_writer->WriteSolid(JovSolidToDES_Solid(*solid)), "solid");
    return true;
}
bool JovVisitorDesSerializer::ProcessDimension(const JovEntities::JovDimension* dimension)
{
    Written(m_writer->WriteDimension(JovDimensionToDES_Dimension(*dimension)), "dimension");
    return true;
}

// Picks the writing method by code, and the casts rely on each code belonging to one class.
// Process queues exactly the codes listed here, so a new shape kind needs a case in both switches;
// one added only there would end in the exception.
void JovVisitorDesSerializer::WriteShape(const JovEntities::JovShape* shape)
{
    using Code = JovEntities::JovEntity::enuCode;
    switch (shape->GetCode())
    {
    case Code::CODE_SHAPE_FOLDABLE:
        ProcessShapeFoldable(static_cast<const JovEntities::JovShapeFoldable*>(shape));
        break;
    case Code::CODE_SHAPE_TESSELLATED:
        ProcessShapeTessellated(static_cast<const JovEntities::JovShapeTessellated*>(shape));
        break;
    case Code::CODE_SHAPE_ASSET:
        ProcessShapeAsset(static_cast<const JovEntities::JovShapeAsset*>(shape));
        break;
    case Code::CODE_SHAPE_REVOLUTION:
        ProcessShapeRevolution(static_cast<const JovEntities::JovShapeRevolution*>(shape));
        break;
    case Code::CODE_SHAPE_EXTRUSION:
        ProcessShapeExtruded(static_cast<const JovEntities::JovShapeExtrusion*>(shape));
        break;
    case Code::CODE_SHAPE_REPETITION:
        ProcessShapeRepetition(static_cast<const JovEntities::JovShapeRepetition*>(shape));
        break;
    case Code::CODE_SHAPE_COMPOSITE:
        ProcessShapeComposite(static_cast<const JovEntities::JovShapeComposite*>(shape));
        break;
    case Code::CODE_SHAPE_ASSEMBLY:
        ProcessShapeAssembly(static_cast<const JovEntities::JovShapeAssembly*>(shape));
        break;
    default:
        throw std::runtime_error("Invalid shape type");
    }
}

// Completes the save in a fixed order: shapes first, because solids name them by id, then each
// assembly with its content, then Close. An exception on the way leaves m_finished false, and
// SaveDocument reports the save as failed.
void JovVisitorDesSerializer::Finish()
{
    for (const JovEntities::JovShape* shape : OrderByReferences(m_shapes))
        WriteShape(shape);
    if (m_document != nullptr)
    {
        // For each assembly its own record comes first, then what the walk over it writes, then
        // its points of view, which name the assembly by id.
        for (JovEntities::JovAssembly* assembly : m_document->GetAssemblies())
        {
            Written(m_writer->WriteAssembly(JovAssemblyToDES_Assembly(*assembly)), "assembly");
            // The writer gets this serializer, so records from the assembly's walk go to the same
            // file and their failures to the same m_error.
            JovAVisitorWriter writer(this);
            assembly->ProcessVisitor(&writer);
            Written(m_writer->WriteCameraPositions(JovAssemblyToDES_CameraPositions(*assembly)), "points of view");
        }
    }
    // A file with a failed record is never put in place of the target.
    if (m_error.empty() && !m_writer->Close())
        m_error = "Failed to complete the file" + WriterReason();
    // Set even if an error was recorded: it says that the sequence ran to its end, while m_error
    // says whether it succeeded.
    m_finished = true;
}
} // namespace JovTools
