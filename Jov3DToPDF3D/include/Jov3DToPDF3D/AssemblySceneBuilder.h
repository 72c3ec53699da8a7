#pragma once

#include <Jov3DToPDF3D/EntitySideKey.h>

#include <PDF3D/PDF3DTexture.h>

#include <map>
#include <string>
#include <vector>

class PDF3DIntermediateScene;
class PDF3DMaterial;
class PDF3DRigidAnimation;

namespace JovEntities
{
class JovEntity3D;
class JovFactory;
class JovLogListener;
class JovMaterial;
class JovTextureWrapperBase;
} // namespace JovEntities

namespace PDF3DExport
{
// Links one loaded design to the intermediate scene: holds the scene, the rigid animation, the
// design and the assembly to export, the frozen step and the duration, and caches one kit
// material and one kit texture per entity side however many models use them. None of the
// scene, animation, factory or listener is owned.
class AssemblySceneBuilder
{
public:
    AssemblySceneBuilder(PDF3DIntermediateScene* scene, PDF3DRigidAnimation* animation,
                         JovEntities::JovFactory* factory, unsigned int assemblyId);

    void SetFreezed(int step);
    void SetDuration(float seconds);
    double GetDuration() const { return m_duration; }
    bool isFreezed() const { return m_frozenStep != -1; }
    int GetFreezedStep() const { return m_frozenStep; }
    // The normalised time of the frozen step in the assembly; throws std::runtime_error without a
    // factory or a frozen step.
    double freezeTime() const;

    PDF3DIntermediateScene* GetScene() const { return m_scene; }
    PDF3DRigidAnimation* GetAnimation() const { return m_animation; }
    void SetListener(JovEntities::JovLogListener* listener) { m_listener = listener; }
    JovEntities::JovLogListener* GetListener() const { return m_listener; }

    // The kit material of one side of a shape: its own for a foldable shape (sides from 3 up
    // take the exterior) or an asset, else the light grey predefined material, unless a
    // material was cached under the key before.
    PDF3DMaterial* GetMaterial(const JovEntities::JovEntity3D* entity, uint32_t side);
    // The cached kit material of (entity id, side), made from material on first use.
    PDF3DMaterial* CreateMaterial(const JovEntities::JovEntity3D* entity, uint32_t side,
                                  const JovEntities::JovMaterial& material);
    // The first texture stored under a key stays.
    void AddTexture(const EntitySideKey& key, const PDF3DTexture& texture);
    // A missing key gets an empty texture stored and returned.
    const PDF3DTexture& GetTexture(const EntitySideKey& key);
    bool HasTexture(const EntitySideKey& key) const { return m_textures.count(key) != 0; }

    // Fills the scene with the model tree of the assembly and the animation with its movements;
    // nothing when the design has none.
    void ProcessAssembly();
    // A shape of a kind the scene cannot show, "<owner>: <shape>", for the run to fail on.
    void AddUnwritten(const std::string& what) { m_unwritten.push_back(what); }
    const std::vector<std::string>& Unwritten() const { return m_unwritten; }

    // The wrapper's pixels as a kit texture: its buffer comes as red, green, blue, alpha and the
    // kit takes blue, green, red, alpha. A wrapper without pixels gives an empty texture.
    static PDF3DTexture MakeTexture(const JovEntities::JovTextureWrapperBase& wrapper);

    static constexpr int TEXTURE_COMPONENTS = 4;
    static constexpr int TEXTURE_COMPRESSION_KIND = 4;
    static constexpr float TEXTURE_QUALITY = 0.85f;
    static constexpr int TEXTURE_COMPRESSED = 1;

private:
    void writeInfo(const std::string& message) const;

    PDF3DIntermediateScene* m_scene;
    PDF3DRigidAnimation* m_animation;
    JovEntities::JovFactory* m_factory;
    unsigned int m_assemblyId;
    int m_frozenStep = -1;
    float m_duration = 15.0f;
    JovEntities::JovLogListener* m_listener = nullptr;
    std::map<EntitySideKey, PDF3DMaterial*> m_materials;
    std::map<EntitySideKey, PDF3DTexture> m_textures;
    std::vector<std::string> m_unwritten;
};
} // namespace PDF3DExport
