/*
 * Writes a material as two linked elements: an effect holding the phong values, and a material
 * whose instance_effect points to it. Both public functions create the effect, fill its phong
 * element, put in the diffuse term and then append the material. They differ in that term: a plain
 * material has a colour, a textured one a texture that leads through a sampler and a surface to an
 * image. The ids all derive from the name, so callers must give each material a name of its own.
 */
#include <ColladaWriter/ColladaMaterial.h>
#include <ColladaWriter/ColladaText.h>

#include "ColladaNodes.h"

namespace Collada
{
namespace
{
void InsertColor(CXmlNodeWrapper& phong, int position, const char* name, const float rgba[4])
{
    CXmlNodeWrapper holder = InsertAt(phong, position, name);
    InsertText(holder, 0, "color", FormatColor(rgba));
}

void InsertFloat(CXmlNodeWrapper& phong, int position, const char* name, float value)
{
    CXmlNodeWrapper holder = InsertAt(phong, position, name);
    InsertText(holder, 0, "float", FormatNumber(value));
}

// Everything of phong but the diffuse term, which the callers write at position 2 themselves.
void FillPhong(CXmlNodeWrapper& phong, const JovEntities::JovMaterial& material, bool transparent)
{
    InsertColor(phong, 0, "emission", material.emisMat);
    InsertColor(phong, 1, "ambient", material.ambiMat);
    // Position 2 is still free here, so specular lands at the end, directly after ambient. The
    // diffuse term inserted at 2 later pushes it and the rest back, which gives the order the
    // schema asks for. Writing diffuse before this function has run would break that order.
    InsertColor(phong, 3, "specular", material.specMat);
    InsertFloat(phong, 4, "shininess", material.shininess);
    InsertFloat(phong, 5, "reflectivity", material.reflectivity);
    // An opaque material gets neither element, whatever values its fields hold.
    if (transparent)
    {
        InsertColor(phong, 6, "transparent", material.transpMat);
        InsertFloat(phong, 7, "transparency", material.transparency);
    }
}

// Returns the profile inside the new effect, not the effect itself, since that is where callers
// add their parameters and technique.
CXmlNodeWrapper AppendEffect(const CXmlNodeWrapper& root, const std::string& name)
{
    CXmlNodeWrapper library = FindChild(root, "library_effects");
    CXmlNodeWrapper effect = Append(library, "effect");
    effect.SetAttribute("id", name + "_effect");
    effect.SetAttribute("name", name + "_effect");
    return InsertAt(effect, 0, "profile_COMMON");
}

CXmlNodeWrapper InsertPhong(CXmlNodeWrapper& profile, int position)
{
    CXmlNodeWrapper technique = InsertAt(profile, position, "technique");
    technique.SetAttribute("sid", "COMMON");
    return InsertAt(technique, 0, "phong");
}

CXmlNodeWrapper AppendMaterial(const CXmlNodeWrapper& root, const std::string& name)
{
    CXmlNodeWrapper library = FindChild(root, "library_materials");
    CXmlNodeWrapper material = Append(library, "material");
    material.SetAttribute("id", name + "_ID");
    material.SetAttribute("name", name);
    // Must repeat the id set in AppendEffect, or the material points to no effect.
    InsertAt(material, 0, "instance_effect").SetAttribute("url", "#" + name + "_effect");
    return material;
}
} // namespace

CXmlNodeWrapper InsertMaterial(const CXmlNodeWrapper& root, const std::string& name,
                               const JovEntities::JovMaterial& material, bool transparent)
{
    CXmlNodeWrapper profile = AppendEffect(root, name);
    CXmlNodeWrapper phong = InsertPhong(profile, 0);
    FillPhong(phong, material, transparent);
    // Goes between ambient and specular, which FillPhong has already written.
    InsertColor(phong, 2, "diffuse", material.diffMat);
    return AppendMaterial(root, name);
}

CXmlNodeWrapper InsertTexturedMaterial(const CXmlNodeWrapper& root, const std::string& name,
                                       const std::string& imagePath, const JovEntities::JovMaterial& material,
                                       const std::string& imageId, bool transparent)
{
    CXmlNodeWrapper images = FindChild(root, "library_images");
    CXmlNodeWrapper image = Append(images, "image");
    image.SetAttribute("id", imageId);
    image.SetAttribute("name", imageId);
    InsertText(image, 0, "init_from", imagePath);

    CXmlNodeWrapper profile = AppendEffect(root, name);
    CXmlNodeWrapper surfaceParam = InsertAt(profile, 0, "newparam");
    surfaceParam.SetAttribute("sid", name + "-image-surface");
    CXmlNodeWrapper surface = InsertAt(surfaceParam, 0, "surface");
    surface.SetAttribute("type", "2D");
    // The surface names the image by its plain id, without the "#" a url would need.
    InsertText(surface, 0, "init_from", imageId);
    InsertText(surface, 1, "mipmap_generate", "0");

    CXmlNodeWrapper samplerParam = InsertAt(profile, 1, "newparam");
    samplerParam.SetAttribute("sid", name + "-image-sampler");
    CXmlNodeWrapper sampler = InsertAt(samplerParam, 0, "sampler2D");
    // The chain is resolved by sid: the texture names the sampler, the sampler names the surface,
    // and the surface names the image. Each text must equal the sid set above.
    InsertText(sampler, 0, "source", name + "-image-surface");

    // The two newparam elements hold positions 0 and 1, and the technique has to follow them.
    CXmlNodeWrapper phong = InsertPhong(profile, 2);
    FillPhong(phong, material, transparent);
    CXmlNodeWrapper diffuse = InsertAt(phong, 2, "diffuse");
    CXmlNodeWrapper texture = InsertAt(diffuse, 0, "texture");
    texture.SetAttribute("texture", name + "-image-sampler");
    texture.SetAttribute("texcoord", "UVSET0");
    return AppendMaterial(root, name);
}
} // namespace Collada
