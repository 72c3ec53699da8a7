#include <JovTools/JovVisitorDesSerializer.h>

#include "DesMaterialFields.h"

#include <JovFactory/JovArc.h>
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
constexpr unsigned char CREASE_PEN_CODE = 6;
constexpr unsigned char CREASE_LAYER_ID = 1;
constexpr unsigned char OTHER_LAYER_ID = 0;

// The attribute bytes of a 2D entity; a missing pen, group or layer gives 0.
uint8_t PenCode(const JovEntities::JovEntity2D& entity)
{
    return entity.GetPen() ? entity.GetPen()->GetCode() : 0;
}
uint8_t GroupId(const JovEntities::JovEntity2D& entity)
{
    return entity.GetGroup() ? static_cast<uint8_t>(entity.GetGroup()->GetId()) : 0;
}
uint8_t OwnLayerId(const JovEntities::JovEntity& entity)
{
    return entity.GetLayer() ? entity.GetLayer()->GetId() : 0;
}

deslib::DES_Segment MemberSegment(const JovEntities::JovSegment& s)
{
    return deslib::DES_Segment(static_cast<float>(s.Pt0().x()), static_cast<float>(s.Pt0().y()),
                               static_cast<float>(s.Pt1().x()), static_cast<float>(s.Pt1().y()), PenCode(s),
                               OwnLayerId(s), GroupId(s), s.GetLock());
}

deslib::DES_Arc MemberArc(const JovEntities::JovArc& a)
{
    float x, y, radius, start, sweep;
    a.GetLegacyCoord(x, y, radius, start, sweep);
    return deslib::DES_Arc(x, y, radius, start, PenCode(a), OwnLayerId(a), GroupId(a), a.GetLock(), sweep);
}

// Top-level curves: the layer byte follows the pen code, not the entity's layer.
template <class Record> void FillTopLevelBytes(const JovEntities::JovEntity2D& entity, Record& record)
{
    record.penCode = PenCode(entity);
    record.layer = JovVisitorDesSerializer::GetLayerIdFromPenCode(record.penCode);
    record.group = GroupId(entity);
    record.lock = entity.GetLock();
}

void FillDimensionPoint(const JovEntities::JovDimensionPoint& point, deslib::DES_DimensionPoint& record)
{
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

deslib::DES_Position JovVisitorDesSerializer::JovPositionToDES_Position(const JovEntities::JovPositionBase& position)
{
    deslib::DES_Position record;
    position.getPointQuaternionArrays(record.point, record.rotation);
    if (const auto* placed = dynamic_cast<const JovEntities::JovPosition*>(&position))
    {
        record.visibility = placed->GetVisibilityStatus();
        record.foldStatus = static_cast<float>(placed->GetFoldStatus());
    }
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

deslib::DES_Material JovVisitorDesSerializer::JovMat_2_DES_Mat(const JovEntities::JovMaterial& material)
{
    deslib::DES_Material record;
    ForEachCarriedMaterialField(material, record, [](const auto& from, auto& to) { CopyBits(to, from); });
    return record;
}

unsigned char JovVisitorDesSerializer::GetLayerIdFromPenCode(const unsigned char& penCode)
{
    return penCode == CREASE_PEN_CODE ? CREASE_LAYER_ID : OTHER_LAYER_ID;
}

deslib::DES_GroupLayerSet
JovVisitorDesSerializer::JovGroupsLayersToDES_GroupLayerSet(const JovEntities::JovFactoryBase& document)
{
    deslib::DES_GroupLayerSet record;
    for (const JovEntities::JovGroup* group : document.GetGroups())
        record.groups.emplace_back(static_cast<uint8_t>(group->GetId()), group->GetName());
    for (const JovEntities::JovLayer* layer : document.GetLayers())
        record.layers.emplace_back(layer->GetId(), layer->GetName());
    return record;
}

deslib::DES_Segment JovVisitorDesSerializer::JovSegmentToDES_Segment(const JovEntities::JovSegment& segment)
{
    deslib::DES_Segment record;
    segment.GetLegacyCoord(record.x, record.y, record.halfLength, record.direction);
    FillTopLevelBytes(segment, record);
    return record;
}

deslib::DES_Arc JovVisitorDesSerializer::JovArcToDES_Arc(const JovEntities::JovArc& arc)
{
    deslib::DES_Arc record;
    arc.GetLegacyCoord(record.x, record.y, record.radius, record.startAngle, record.sweep);
    FillTopLevelBytes(arc, record);
    return record;
}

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
        if (member->GetCode() == JovEntities::JovEntity::CODE_SEGMENT)
            record.members.emplace_back(MemberSegment(static_cast<const JovEntities::JovSegment&>(*member)));
        else if (member->GetCode() == JovEntities::JovEntity::CODE_ARC)
            record.members.emplace_back(MemberArc(static_cast<const JovEntities::JovArc&>(*member)));
    }
    return record;
}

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
    record.y = static_cast<float>(bitmap.GetPosition().y() + bitmap.GetHeight());
    record.unused = 0.0f;
    // The loader reads the angle back, so a rotated picture survives a save.
    record.angle = bitmap.GetAngle();
    record.layer = OwnLayerId(bitmap);
    record.group = GroupId(bitmap);
    record.lock = bitmap.GetLock();
    record.guid = bitmap.GetImage() ? bitmap.GetImage()->GetGuid() : std::string();
    record.width = bitmap.GetWidth();
    record.height = bitmap.GetHeight();
    return record;
}

deslib::DES_Assembly JovVisitorDesSerializer::JovAssemblyToDES_Assembly(const JovEntities::JovAssembly& assembly)
{
    return deslib::DES_Assembly(assembly.GetId(), assembly.GetName());
}

deslib::DES_Solid JovVisitorDesSerializer::JovSolidToDES_Solid(const JovEntities::JovSolid& solid)
{
    deslib::DES_Solid record;
    record.solidId = solid.GetId();
    record.shapeId = solid.GetShape() ? solid.GetShape()->GetId() : 0;
    record.assemblyId = solid.GetAssemblyId();
    record.name = solid.GetName();
    int32_t step = 0;
    for (const JovEntities::JovPositionLink& position : solid.StepPositions())
        record.positions.push_back({step++, JovPositionToDES_Position(position)});
    record.folded = 0;
    return record;
}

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
    for (const auto& [step, look] : assembly.GetLookPositions())
    {
        deslib::DES_CameraPosition camera;
        camera.centreX = static_cast<float>(look.centre.x());
        camera.centreY = static_cast<float>(look.centre.y());
        camera.width = static_cast<float>(look.width);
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
