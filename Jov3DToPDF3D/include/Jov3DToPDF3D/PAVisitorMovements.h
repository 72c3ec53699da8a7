#pragma once

#include <JovTools/JovVisitorExporter.h>

#include <string>
#include <vector>

class PDF3DRigidAnimation;

namespace JovEntities
{
class JovAssembly;
class JovEntity3D;
class JovShape;
class JovShapeAssembly;
class JovShapeFoldable;
class JovShapeRepetition;
} // namespace JovEntities

namespace PDF3DExport
{
class AssemblySceneBuilder;

// Output start and end, source start and end of a solid's sampled positions.
struct TimeWindow
{
    float outStart;
    float outEnd;
    float sourceStart;
    float sourceEnd;
};

// Fills the rigid animation with one node movement per solid of an assembly, and one per folded
// face of its foldable shapes, named as the model visitors name the models they move.
class PAVisitorMovements : public JovTools::JovVisitorExporter
{
public:
    PAVisitorMovements(AssemblySceneBuilder* builder, PDF3DRigidAnimation* animation,
                       const std::vector<TimeWindow>& windows, const std::string& namePrefix);

    bool Initialize(JovEntities::JovAssembly* assembly) override;
    void ProcessSolid(JovEntities::JovSolid* solid) override;
    // Dimensions do not move.
    void ProcessDimension(JovEntities::JovDimension*) override {}

    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;

    void ProcessFoldable(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovEntity3D* owner,
                         const std::string& prefix);
    void ProcessRepetition(const JovEntities::JovShapeRepetition* repetition, const JovEntities::JovEntity3D* owner,
                           const std::string& prefix);
    void ProcessShapeAssembly(const JovEntities::JovShapeAssembly* shape, const JovEntities::JovEntity3D* owner,
                              const std::string& prefix);

private:
    // By the shape's kind: a board, a repetition or an assembly shape; nothing for the others.
    void ProcessShape(const JovEntities::JovShape* shape, const JovEntities::JovEntity3D* owner,
                      const std::string& prefix);

    AssemblySceneBuilder* m_builder;
    JovEntities::JovAssembly* m_assembly = nullptr;
    PDF3DRigidAnimation* m_animation;
    std::vector<TimeWindow> m_windows;
    std::string m_prefix;
};
} // namespace PDF3DExport
