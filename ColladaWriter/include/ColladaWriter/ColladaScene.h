#pragma once

#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPosition.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <string>

namespace Collada
{
// Where a COLLADA camera (looking along its -Z, Y up) stands to show the look position: the
// inverse of the look position's world-to-view matrix, turned half about the view's Y axis so
// that the camera looks where the view does with the view's up.
Aff_transformation_3 CameraPlacement(const JovEntities::JovLookPosition& look);

// The orthographic camera cameraId and its node "Camera", first in "MainScene", placed by
// CameraPlacement. Returns the camera element.
CXmlNodeWrapper InsertCamera(const CXmlNodeWrapper& root, const std::string& cameraId,
                             const JovEntities::JovLookPosition& look);

// Appends the node "n_"+id under "Model" with the position's matrix (sid "transform").
CXmlNodeWrapper InsertSolidNode(const CXmlNodeWrapper& root, const std::string& id, const std::string& name,
                                const JovEntities::JovPosition& position);
} // namespace Collada
