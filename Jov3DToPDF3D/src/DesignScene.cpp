/*
 * Loads a design file into a factory of its own, checks the requested assembly and freeze step
 * against it, and builds the scene and animation through an AssemblySceneBuilder. The calls go in
 * that order: Load fills the factory that the checks and Build read. The checks report through a
 * message and a false result, whereas Build does not repeat them. FitDesignCamera runs the whole
 * chain on a temporary design just to find where a camera should stand.
 */
#include <Jov3DToPDF3D/DesignScene.h>

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/PosterImage.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DRigidAnimation.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>
#include <JovTools/JovConverterFrame.h>
#include <JovTools/JovDesLoader.h>

#include <Interchange/DES_FileReader.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <mutex>

namespace PDF3DExport
{
DesignScene::DesignScene() : m_factory(std::make_unique<JovEntities::JovFactory>())
{
    m_factory->SetImageStore(new JovImageStoreGdiplus());
}

DesignScene::~DesignScene() = default;

void DesignScene::InstallTextureFactory()
{
    // Replacing a factory would take it from under the textures it made.
    static std::mutex installing;
    // Test and installation happen under one lock, otherwise two threads loading at once could
    // both find no factory and the second would replace the first one's.
    const std::lock_guard<std::mutex> lock(installing);
    if (!JovEntities::JovTextureWrapperBase::HasInstanceFactory())
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
}

bool DesignScene::Load(const std::string& path, unsigned int textureSize, std::string& message)
{
    // The texture factory is process-wide and has to be in place before the reader starts to hand
    // the file's content to the loader.
    InstallTextureFactory();
    JovTools::JovDesLoader loader(m_factory.get());
    loader.SetForcedTextureSize(textureSize);
    deslib::DES_FileReader reader;
    if (reader.ReadFile(path, &loader))
        return true;
    message = "Failed to read " + path + " : Invalid file format...";
    return false;
}

bool DesignScene::CheckAssembly(unsigned int assemblyId, std::string& message) const
{
    for (const JovEntities::JovAssembly* assembly : m_factory->GetAssemblies())
        if (assembly->GetId() == assemblyId)
            return true;
    // The message is written on refusal alone; on success the caller's text stays as it was.
    message = JovTools::JovConverterFrame::AssemblyMissing(m_factory.get(), assemblyId);
    return false;
}

bool DesignScene::CheckFreeze(unsigned int assemblyId, int step, std::string& message) const
{
    // Step -1 means no freeze, so there is nothing to check and the message is left alone.
    if (step == -1)
        return true;
    // Stays 0 if the id matches no assembly, so CheckAssembly should have passed before the step
    // is judged.
    unsigned int steps = 0;
    for (const JovEntities::JovAssembly* assembly : m_factory->GetAssemblies())
        if (assembly->GetId() == assemblyId)
            steps = assembly->GetNoAnimationSteps();
    // An empty refusal means the step is accepted, so success here clears whatever the message
    // held.
    message = JovTools::JovConverterFrame::FrozenStepRefusal(step, steps);
    return message.empty();
}

std::vector<std::string> DesignScene::Build(PDF3DIntermediateScene& scene, PDF3DRigidAnimation& animation,
                                            unsigned int assemblyId, int step, float duration,
                                            JovEntities::JovLogListener* listener)
{
    // The builder and its caches last for this call; what remains is what went into the scene and
    // the animation, plus the returned list.
    AssemblySceneBuilder builder(&scene, &animation, m_factory.get(), assemblyId);
    // Freeze before duration, since SetDuration logs its value just for an export that is not
    // frozen, and both before ProcessAssembly, whose visitors read them.
    builder.SetFreezed(step);
    builder.SetDuration(duration);
    builder.SetListener(listener);
    builder.ProcessAssembly();
    return builder.Unwritten();
}

bool FitDesignCamera(const std::string& path, unsigned int assemblyId, int step, float duration,
                     const std::array<double, 3>& look, const std::array<double, 3>& up, FittedCamera& camera,
                     std::string& message)
{
    DesignScene design;
    // The fit needs the shapes only: the smallest texture size the converter takes.
    constexpr unsigned int kTextureSize = 512;
    // The order matters: each test relies on the one before it, and evaluation stops at the first
    // failure, so the message tells of that one.
    if (!design.Load(path, kTextureSize, message) || !design.CheckAssembly(assemblyId, message) ||
        !design.CheckFreeze(assemblyId, step, message))
        return false;
    PDF3DIntermediateScene scene;
    PDF3DRigidAnimation animation;
    SetUpRigidAnimation(animation);
    // A null listener keeps this pass silent; the builder's messages would otherwise appear for a
    // scene nobody writes out.
    design.Build(scene, animation, assemblyId, step, duration, nullptr);
    // Without a freeze the page counts as animated, and the view rectangle leaves room for the
    // control buttons. The camera must be framed for the same rectangle the export uses.
    if (FitPosterCamera(scene, animation, step == -1, look, up, camera))
        return true;
    message = "The design " + path + " holds no geometry to frame";
    return false;
}

// Applies to the animation as a whole and is called before Build adds movements; how long a pose
// lasts comes from the key frames' own durations.
void SetUpRigidAnimation(PDF3DRigidAnimation& animation)
{
    animation.SetName("Animation");
    animation.SetMode(1);
    animation.SetFrameRate(10.0);
    animation.SetFlag(0);
}
} // namespace PDF3DExport
