#pragma once

#include <JovFactory/JovMaterial.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <string>

namespace Collada
{
// Appends the phong effect name+"_effect" and the material name+"_ID" that instantiates it;
// transparent adds the transparent colour and the transparency. Returns the material element.
CXmlNodeWrapper InsertMaterial(const CXmlNodeWrapper& root, const std::string& name,
                               const JovEntities::JovMaterial& material, bool transparent);

// As InsertMaterial, with the image imageId (its file at imagePath, written as given) sampled as
// the diffuse colour in place of the material's own.
CXmlNodeWrapper InsertTexturedMaterial(const CXmlNodeWrapper& root, const std::string& name,
                                       const std::string& imagePath, const JovEntities::JovMaterial& material,
                                       const std::string& imageId, bool transparent);
} // namespace Collada
