/*
 * Turns one assembly of a loaded design into scene models and, when an animation is given, into
 * node movements. ProcessAssembly runs two visitors in turn over the assembly; both get this
 * builder, which holds the scene, the freeze step, the duration, and the materials and textures
 * made so far. Materials and textures are cached by entity id and side, so models asking for the
 * same pair share one. The freeze step, duration and listener have to be set before
 * ProcessAssembly, because the visitors read them while they run.
 */
#include <Jov3DToPDF3D/AssemblySceneBuilder.h>

#include <Jov3DToPDF3D/PAVisitorMovements.h>
#include <Jov3DToPDF3D/PAVisitorPDF3DModels.h>

#include <PDF3D/PDF3DIntermediateScene.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace PDF3DExport
{
AssemblySceneBuilder::AssemblySceneBuilder(PDF3DIntermediateScene* scene, PDF3DRigidAnimation* animation,
                                           JovEntities::JovFactory* factory, unsigned int assemblyId)
    : m_scene(scene), m_animation(animation), m_factory(factory), m_assemblyId(assemblyId)
{
}

void AssemblySceneBuilder::SetFreezed(int step)
{
    m_frozenStep = step;
    // SetDuration checks this state too, so the step is set first: a frozen export then logs its
    // step and not a duration.
    if (isFreezed())
        writeInfo("Freezed at step : " + std::to_string(step));
}

void AssemblySceneBuilder::SetDuration(float seconds)
{
    m_duration = seconds;
    if (!isFreezed())
    {
        std::ostringstream text;
        text << "Animation duration : " << seconds;
        writeInfo(text.str());
    }
}

double AssemblySceneBuilder::freezeTime() const
{
    // The factory is asked just when there is one and a step is frozen. Without a factory, without
    // a freeze or with an unknown assembly id the pointer stays null and the call throws, so
    // callers test isFreezed() first.
    const JovEntities::JovAssembly* assembly =
        m_factory != nullptr && isFreezed() ? m_factory->GetAssemblyById(m_assemblyId) : nullptr;
    if (assembly == nullptr)
        throw std::runtime_error("Cannot access freezeTime() while no file is loaded!");
    return assembly->GetTimeAtStep(static_cast<unsigned int>(m_frozenStep));
}

PDF3DMaterial* AssemblySceneBuilder::GetMaterial(const JovEntities::JovEntity3D* entity, uint32_t side)
{
    // Light grey is what an entity that is neither a foldable shape nor an asset ends up with.
    JovEntities::JovMaterial material(JovEntities::JovMaterial::LIGHT_GREY);
    switch (entity->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
        // A foldable shape knows sides 0 to 2; a higher number takes the exterior material. The
        // cache key keeps the number as given, so side 5 gets an entry of its own with the
        // exterior's colours.
        material = static_cast<const JovEntities::JovShapeFoldable*>(entity)->GetMaterial(
            side < 3 ? static_cast<CGAL::eSide>(side) : CGAL::eSide::EXTERIOR);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_ASSET:
        // For an asset the side is the index of one of its materials.
        material = static_cast<const JovEntities::JovShapeAsset*>(entity)->GetMaterial(side);
        break;
    default:
        break;
    }
    return CreateMaterial(entity, side, material);
}

PDF3DMaterial* AssemblySceneBuilder::CreateMaterial(const JovEntities::JovEntity3D* entity, uint32_t side,
                                                    const JovEntities::JovMaterial& material)
{
    writeInfo("Creating material: " + entity->GetNameExt() + "|" + std::to_string(side));
    // The first material made for an entity and side wins: a later call with the same key gets
    // that pointer back, and the material passed in is ignored.
    const EntitySideKey key(entity->GetId(), side);
    const auto cached = m_materials.find(key);
    if (cached != m_materials.end())
        return cached->second;
    // The scene makes the material and the cache keeps a plain pointer to it, so the scene has to
    // outlive the use of this builder.
    PDF3DMaterial* kit = m_scene->CreateMaterial();
    const auto colour = [](const float* c) { return PDF3DMaterial::Colour{c[0], c[1], c[2], c[3]}; };
    const PDF3DMaterial::Colour ambient = colour(material.ambiMat);
    const PDF3DMaterial::Colour diffuse = colour(material.diffMat);
    const PDF3DMaterial::Colour specular = colour(material.specMat);
    const PDF3DMaterial::Colour emissive = colour(material.emisMat);
    kit->SetAmbient(ambient[0], ambient[1], ambient[2], ambient[3]);
    kit->SetDiffuse(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    kit->SetSpecular(specular[0], specular[1], specular[2], specular[3]);
    kit->SetEmissive(emissive[0], emissive[1], emissive[2], emissive[3]);
    kit->SetShininess(material.shininess);
    m_materials.emplace(key, kit);
    return kit;
}

void AssemblySceneBuilder::AddTexture(const EntitySideKey& key, const PDF3DTexture& texture)
{
    // emplace leaves an existing entry alone, so a second texture under the same key is dropped.
    m_textures.emplace(key, texture);
}

// Looking up a key that is not there inserts a default texture under it, which is why callers ask
// HasTexture first.
const PDF3DTexture& AssemblySceneBuilder::GetTexture(const EntitySideKey& key) { return m_textures[key]; }

void AssemblySceneBuilder::ProcessAssembly()
{
    // A missing factory or an unknown id leaves scene and animation as they were, without an
    // error; callers that need a message check the id beforehand.
    JovEntities::JovAssembly* assembly = m_factory != nullptr ? m_factory->GetAssemblyById(m_assemblyId) : nullptr;
    if (assembly == nullptr)
        return;
    PAVisitorPDF3DModels models(this, -1, std::string(), Aff_transformation_3(CGAL::IDENTITY));
    models.setListener(m_listener);
    assembly->ProcessVisitor(&models);
    if (m_animation == nullptr)
        return;
    // Movements refer to models by node name, so this pass follows the one that makes the models.
    // It has the same empty name prefix, as the names of both passes must agree.
    PAVisitorMovements movements(this, m_animation, {{0.0f, 1.0f, 0.0f, 1.0f}}, std::string());
    movements.setListener(m_listener);
    assembly->ProcessVisitor(&movements);
}

PDF3DTexture AssemblySceneBuilder::MakeTexture(const JovEntities::JovTextureWrapperBase& wrapper)
{
    // The buffer belongs to the caller; the array form of unique_ptr releases it with delete[] on
    // the early return as well.
    const std::unique_ptr<unsigned char[]> pixels(wrapper.GetPixelBufferBGRA());
    const uint32_t width = wrapper.GetPixelWidth();
    const uint32_t height = wrapper.GetPixelHeight();
    if (pixels == nullptr || width == 0 || height == 0)
        return PDF3DTexture();
    // Widened before multiplying: 70000 x 70000 pixels are 4.9 billion, more than 32 bits hold.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Four bytes a pixel, blue first; swapping the first and third gives red first. The bytes 10,
    // 20, 30, 255 become 30, 20, 10, 255, green and alpha staying in place.
    for (std::size_t i = 0; i < count; ++i)
        std::swap(pixels[4 * i], pixels[4 * i + 2]);
    return PDF3DTexture(width, height, pixels.get(), TEXTURE_COMPONENTS, TEXTURE_COMPRESSION_KIND,
                        static_cast<double>(TEXTURE_QUALITY), TEXTURE_COMPRESSED);
}

void AssemblySceneBuilder::writeInfo(const std::string& message) const
{
    if (m_listener != nullptr)
        m_listener->writeInfo(message);
}
} // namespace PDF3DExport
