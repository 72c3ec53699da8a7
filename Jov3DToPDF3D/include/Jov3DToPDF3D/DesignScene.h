#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class PDF3DIntermediateScene;
class PDF3DRigidAnimation;

namespace JovEntities
{
class JovFactory;
class JovLogListener;
} // namespace JovEntities

namespace PDF3DExport
{
// One native design loaded for the PDF path and turned into an intermediate scene: what the
// converter program and the job runner's U3D task share.
class DesignScene
{
public:
    DesignScene();
    ~DesignScene();
    DesignScene(const DesignScene&) = delete;
    DesignScene& operator=(const DesignScene&) = delete;

    // Installs the process's texture wrapper factory before any design is loaded, unless the
    // process has one (the 3D program's own).
    static void InstallTextureFactory();

    // Reads the design with the texture size forced on its images. False, with the message
    // ("Failed to read <path> : Invalid file format..."), when it is unreadable.
    bool Load(const std::string& path, unsigned int textureSize, std::string& message);
    // Whether the design has an assembly of that id; false with the message otherwise.
    bool CheckAssembly(unsigned int assemblyId, std::string& message) const;
    // Whether step can freeze the assembly of that id: -1 (not frozen) always can; any other
    // step needs 0 <= step < its step count. False with the refusal naming "--freeze" otherwise.
    bool CheckFreeze(unsigned int assemblyId, int step, std::string& message) const;
    // Fills scene with the assembly's models and animation with its key frames (frozen at step
    // unless it is -1, the whole animation lasting duration seconds); nothing without an assembly.
    // The shapes it could not put in the scene ("<solid>: <shape>"), none when all went in.
    std::vector<std::string> Build(PDF3DIntermediateScene& scene, PDF3DRigidAnimation& animation,
                                   unsigned int assemblyId, int step, float duration,
                                   JovEntities::JovLogListener* listener);

    JovEntities::JovFactory& Factory() { return *m_factory; }

private:
    std::unique_ptr<JovEntities::JovFactory> m_factory;
};

struct FittedCamera;

// The camera the converter's page picture is seen from when it is given none, for a caller that
// must give it one: the design at path, its assembly frozen at step (at its animation's end when
// step is -1), looking along look with up above it. False, with the message, when the design is
// unreadable, lacks the assembly or the step, or holds no geometry.
bool FitDesignCamera(const std::string& path, unsigned int assemblyId, int step, float duration,
                     const std::array<double, 3>& look, const std::array<double, 3>& up, FittedCamera& camera,
                     std::string& message);

// The rigid animation the converter fills: "Animation", mode 1, 10 frames per second, flag 0.
void SetUpRigidAnimation(PDF3DRigidAnimation& animation);
} // namespace PDF3DExport
