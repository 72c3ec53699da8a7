#pragma once

#include <Interchange/DES_CameraPosition.h>
#include <Interchange/DES_GroupLayerSet.h>
#include <Interchange/DES_Material.h>
#include <Interchange/DES_Position.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPositionBase.h>
#include <JovFactory/JovPositionLink.h>

namespace JovEntities
{
class JovFactoryBase;
}

namespace JovTools
{
// Reads a native design file into a document. These are the record conversions that every
// callback shares; each is the inverse of the serializer's conversion of the same record.
class JovDesLoader
{
public:
    // Bit for bit, transparency and reflectivity included; the four values between the fifth
    // colour and the shininess are not stored and keep the defaults of a new material.
    static JovEntities::JovMaterial DES_Mat_2_JovMat(const deslib::DES_Material& material);

    // By the record's form: 0 point and Euler angles, 1 point and unit quaternion (w, x, y, z),
    // any other form the default position.
    static JovEntities::JovPositionBase DES_PositionToJovPositionBase(const deslib::DES_Position& position);
    // As DES_PositionToJovPositionBase, except that form 0 is read as a shape offset.
    static JovEntities::JovPositionBase DES_PositionToJovPositionBaseOffset(const deslib::DES_Position& position);
    // With visibility and fold status; a current-form record whose attached and base solid ids
    // are both set carries its linkage.
    static JovEntities::JovPositionLink DES_PositionToJovPosition(const deslib::DES_Position& position);

    // Centre, width, and the unit quaternion of the record's rotation (stored x, y, z, w).
    static JovEntities::JovLookPosition DES_CameraPositionToJovLookPosition(const deslib::DES_CameraPosition& camera);

    // Every group with its id and name, then every layer with its id and name.
    static void DES_GroupLayerSetToJovFactory(const deslib::DES_GroupLayerSet& set,
                                              JovEntities::JovFactoryBase& document);
};
} // namespace JovTools
