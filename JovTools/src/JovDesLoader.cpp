#include <JovTools/JovDesLoader.h>

#include "DesMaterialFields.h"

#include <JovFactory/JovFactoryBase.h>


namespace JovTools
{
namespace
{
enum PositionForm : int32_t
{
    OLDER_FORM = 0,
    CURRENT_FORM = 1
};

Point_3 OlderPoint(const deslib::DES_Position& p) { return Point_3(p.oldPoint[0], p.oldPoint[1], p.oldPoint[2]); }
Vector_3 OlderAngles(const deslib::DES_Position& p) { return Vector_3(p.oldEuler[0], p.oldEuler[1], p.oldEuler[2]); }
Point_3 CurrentPoint(const deslib::DES_Position& p) { return Point_3(p.point[0], p.point[1], p.point[2]); }
_3dmath::unitquaternion CurrentRotation(const deslib::DES_Position& p)
{
    return _3dmath::unitquaternion(_3dmath::quaternion(p.rotation[0], p.rotation[1], p.rotation[2], p.rotation[3]));
}
} // namespace

JovEntities::JovMaterial JovDesLoader::DES_Mat_2_JovMat(const deslib::DES_Material& record)
{
    JovEntities::JovMaterial material;
    ForEachCarriedMaterialField(material, record, [](auto& to, const auto& from) { CopyBits(to, from); });
    return material;
}

JovEntities::JovPositionBase JovDesLoader::DES_PositionToJovPositionBase(const deslib::DES_Position& position)
{
    switch (position.form)
    {
    case OLDER_FORM:
        return JovEntities::JovPositionBase(OlderPoint(position), OlderAngles(position));
    case CURRENT_FORM:
        return JovEntities::JovPositionBase(CurrentPoint(position), CurrentRotation(position));
    default:
        return JovEntities::JovPositionBase();
    }
}

JovEntities::JovPositionBase JovDesLoader::DES_PositionToJovPositionBaseOffset(const deslib::DES_Position& position)
{
    if (position.form == OLDER_FORM)
        return JovEntities::JovPositionBase::PointEulerToPositionOffset(OlderPoint(position), OlderAngles(position));
    return DES_PositionToJovPositionBase(position);
}

JovEntities::JovPositionLink JovDesLoader::DES_PositionToJovPosition(const deslib::DES_Position& position)
{
    const auto visibility = static_cast<JovEntities::JovPosition::eVisibilityStatus>(position.visibility);
    switch (position.form)
    {
    case OLDER_FORM:
        return JovEntities::JovPositionLink(
            JovEntities::JovPosition(OlderPoint(position), OlderAngles(position), visibility, position.foldStatus));
    case CURRENT_FORM:
    {
        JovEntities::JovPositionLink result(
            JovEntities::JovPosition(CurrentPoint(position), CurrentRotation(position), visibility, position.foldStatus));
        if (position.linkAttachedSolid != -1 && position.linkBaseSolid != -1)
            result.SetLink(position.linkAttachedSolid, position.linkBaseSolid, position.linkAttachedFace,
                           position.linkBaseFace);
        return result;
    }
    default:
        return JovEntities::JovPositionLink();
    }
}

JovEntities::JovLookPosition JovDesLoader::DES_CameraPositionToJovLookPosition(const deslib::DES_CameraPosition& camera)
{
    JovEntities::JovLookPosition look;
    look.centre = Point_2(camera.centreX, camera.centreY);
    look.width = camera.width;
    look.rotation = _3dmath::unitquaternion(
        _3dmath::quaternion(camera.rotation[3], camera.rotation[0], camera.rotation[1], camera.rotation[2]));
    return look;
}

void JovDesLoader::DES_GroupLayerSetToJovFactory(const deslib::DES_GroupLayerSet& set,
                                                 JovEntities::JovFactoryBase& document)
{
    for (const deslib::DES_NamedId& group : set.groups)
        document.CreateNewGroupWithId(static_cast<char>(group.id), group.name);
    for (const deslib::DES_NamedId& layer : set.layers)
        document.CreateNewLayerWithId(static_cast<char>(layer.id), layer.name);
}
} // namespace JovTools
