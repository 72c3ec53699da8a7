#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

#include <string>

namespace JovEntities
{
class JovEntity3D;
class JovShape;
class JovShapeRepetition;
} // namespace JovEntities

namespace PDF3DExport
{
class AssemblySceneBuilder;

// Turns the solids of one assembly into the scene's model tree: a group model per solid, and
// under it the models of the solid's shape (a mesh, face models, asset node models, the copies
// of a repetition, or the group models of an inner assembly's solids). The movements find the
// models by the names made here.
class PAVisitorPDF3DModels : public JovEntities::JovAssemblyVisitor
{
public:
    // parentIndex -1 hangs the group models at the top.
    PAVisitorPDF3DModels(AssemblySceneBuilder* builder, int parentIndex, const std::string& namePrefix,
                         const Aff_transformation_3& transformation);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    // Dimensions are not exported.
    void ProcessDimension(JovEntities::JovDimension*) override {}

    void ProcessShape(const JovEntities::JovShape* shape, const JovEntities::JovEntity3D* owner, int parentIndex,
                      const Aff_transformation_3& T, const std::string& name);
    void AddMeshModel(const JovEntities::JovShape* shape, const JovEntities::JovEntity3D* owner, int parentIndex,
                      const Aff_transformation_3& T);
    void ProcessRepetition(const JovEntities::JovShapeRepetition* repetition, const JovEntities::JovEntity3D* owner,
                           int parentIndex, const Aff_transformation_3& T, const std::string& name);

    // prefix + "_" + the solid's extended name.
    std::string GetSolidNodeName(const JovEntities::JovEntity3D* solid) const;
    // prefix + "_" + the owner's extended name + "_" + the shape's.
    std::string GetModelName(const JovEntities::JovEntity3D* owner, const JovEntities::JovShape* shape) const;

private:
    AssemblySceneBuilder* m_builder;
    int m_parentIndex;
    std::string m_prefix;
};
} // namespace PDF3DExport
