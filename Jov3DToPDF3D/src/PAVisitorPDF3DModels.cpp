/*
 * Walks an assembly and adds its solids to the scene, each as a node with the models of its shape
 * below. ProcessShape picks the writer by shape code and calls itself for repetitions and
 * composites, while an inner assembly gets a nested visitor. The transformation is multiplied
 * along the way and set on the models at the bottom, not on the solid's node. A shape of an
 * unhandled kind is recorded in the builder instead of stopping the export.
 */
#include <Jov3DToPDF3D/PAVisitorPDF3DModels.h>

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/JovAssetNodeVisitorPDF3DModels.h>
#include <Jov3DToPDF3D/JovFaceVisitorPDF3DModels.h>
#include <Jov3DToPDF3D/ModelConventions.h>

#include <PDF3D/PDF3DIntermediateScene.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovMesh3D.h>

#include <JovTools/JovSolidMeshBuilder.h>

namespace PDF3DExport
{
// The transformation goes to the base class, and ProcessSolid fetches it from there as the
// starting placement of each shape. A nested visitor receives the placement of its assembly shape
// this way.
PAVisitorPDF3DModels::PAVisitorPDF3DModels(AssemblySceneBuilder* builder, int parentIndex,
                                           const std::string& namePrefix, const Aff_transformation_3& transformation)
    : JovEntities::JovAssemblyVisitor(transformation), m_builder(builder), m_parentIndex(parentIndex),
      m_prefix(namePrefix)
{
}

void PAVisitorPDF3DModels::ProcessSolid(JovEntities::JovSolid* solid)
{
    const JovEntities::JovShape* shape = solid->GetShape();
    writeInfo("Processing solid " + solid->GetNameExt() + "::" + (shape ? shape->GetNameExt() : std::string()) + "...");
    PDF3DIntermediateScene* scene = m_builder->GetScene();
    const std::string name = GetSolidNodeName(solid);
    // The node is added even for a solid without a shape, because the movement walk writes a
    // movement for that solid too. It gets no matrix here: the placement goes down to the shape,
    // which leaves the node's own transform to the animation.
    scene->AddModel(MakeModel(name, m_parentIndex));
    if (shape != nullptr)
        ProcessShape(shape, solid, scene->GetLastAddedIndex(), GetTransformation(), name);
}

// T is the placement of whatever contains the shape; a shape's own offset is multiplied on the
// right, so it acts first, in local coordinates. The name is passed down as the prefix for the
// nodes below, while the parent index stays that of the solid's node through repetitions,
// composites and inner assemblies.
void PAVisitorPDF3DModels::ProcessShape(const JovEntities::JovShape* shape, const JovEntities::JovEntity3D* owner,
                                        int parentIndex, const Aff_transformation_3& T, const std::string& name)
{
    switch (shape->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
    {
        // T is passed on without the offset factor that the other handled kinds get here or in
        // ProcessRepetition. The visitor places the anchored face with the transformation it
        // receives.
        JovFaceVisitorPDF3DModels visitor(m_builder, owner, parentIndex, name);
        visitor.SetListener(getListener());
        static_cast<const JovEntities::JovShapeFoldable*>(shape)->ProcessFaceVisitor(&visitor, T, nullptr, owner,
                                                                                     nullptr);
        break;
    }
    case JovEntities::JovEntity::CODE_SHAPE_TESSELLATED:
    case JovEntities::JovEntity::CODE_SHAPE_REVOLUTION:
    case JovEntities::JovEntity::CODE_SHAPE_EXTRUSION:
        // Must come before AddMeshModel, which looks the material up under the same shape and side
        // 0.
        m_builder->CreateMaterial(shape, 0, shape->GetMaterial());
        AddMeshModel(shape, owner, parentIndex, T * shape->GetOffsetTransformation());
        break;
    case JovEntities::JovEntity::CODE_SHAPE_ASSET:
    {
        JovAssetNodeVisitorPDF3DModels visitor(m_builder, parentIndex, name);
        visitor.SetListener(getListener());
        static_cast<const JovEntities::JovShapeAsset*>(shape)->ProcessNodeVisitor(
            &visitor, T * shape->GetOffsetTransformation(), owner);
        break;
    }
    case JovEntities::JovEntity::CODE_SHAPE_REPETITION:
        ProcessRepetition(static_cast<const JovEntities::JovShapeRepetition*>(shape), owner, parentIndex, T, name);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_COMPOSITE:
    {
        // Each item at its own place under the composite's offset, as the other exports have it.
        const auto* composite = static_cast<const JovEntities::JovShapeComposite*>(shape);
        const Aff_transformation_3 M = T * shape->GetOffsetTransformation();
        for (unsigned int n = 0; n < composite->GetNoItems(); ++n)
        {
            // Items are numbered in the name, so two items under "a" get the prefixes "a_0" and
            // "a_1" and their nodes stay distinct. They keep the composite's owner and parent
            // node.
            const JovEntities::JovShapeCompositeItem item = composite->GetItem(n);
            ProcessShape(item.GetShape(), owner, parentIndex, M * item.GetPosition().ToTransformation(),
                         name + "_" + std::to_string(n));
        }
        break;
    }
    case JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY:
    {
        const JovEntities::JovAssembly* inner = static_cast<const JovEntities::JovShapeAssembly*>(shape)->GetAssembly();
        if (inner == nullptr)
            break;
        // The nested visitor gets this shape's name as prefix and the same parent node, so the
        // inner solids become children of the outer solid's node.
        PAVisitorPDF3DModels nested(m_builder, parentIndex, name, T * shape->GetOffsetTransformation());
        nested.setListener(getListener());
        // The walk only reads the inner assembly; its visitor interface is not const.
        const_cast<JovEntities::JovAssembly*>(inner)->ProcessVisitor(&nested);
        break;
    }
    default:
        // The entry reads "owner: shape", for example "box: sheet", which lets the builder report
        // what was left out.
        m_builder->AddUnwritten(owner->GetNameExt() + ": " + shape->GetNameExt());
        break;
    }
}

// Revolutions and extrusions come here too and are cast to the tessellated class, so any kind
// routed to this method must derive from it. The mesh is written without texture coordinates. The
// matrix sits on the model itself, as no node of its own is created.
void PAVisitorPDF3DModels::AddMeshModel(const JovEntities::JovShape* shape, const JovEntities::JovEntity3D* owner,
                                        int parentIndex, const Aff_transformation_3& T)
{
    PDF3DModel model = MakeModel(GetModelName(owner, shape), parentIndex);
    model.SetMatrix(ToKitMatrix(T));
    // The shape's mesh as every exporter writes it.
    SetMeshGeometry(
        model, JovTools::JovSolidMeshBuilder::ShapeMesh(static_cast<const JovEntities::JovShapeTessellated*>(shape)),
        false);
    model.SetMaterial(m_builder->GetMaterial(shape, 0));
    m_builder->GetScene()->AddModel(model);
}

// The shift of a copy is applied inside the repetition's offset, and the inner shape's offset
// follows inside that when ProcessShape handles it. From here on the repetition is the owner, so
// fold values and names come from it rather than from the solid. A repetition without an inner
// shape adds nothing.
void PAVisitorPDF3DModels::ProcessRepetition(const JovEntities::JovShapeRepetition* repetition,
                                             const JovEntities::JovEntity3D*, int parentIndex,
                                             const Aff_transformation_3& T, const std::string& name)
{
    const JovEntities::JovShape* inner = repetition->GetInnerShape();
    if (inner == nullptr)
        return;
    const Aff_transformation_3 T0 = T * repetition->GetOffsetTransformation();
    JovTools::JovSolidMeshBuilder::ForEachCopy(
        *repetition, [&](unsigned int i, unsigned int j, unsigned int k, const Aff_transformation_3& shift) {
            ProcessShape(inner, repetition, parentIndex, T0 * shift, RepetitionCopyName(name, i, j, k));
        });
}

// Must stay the same rule as in PAVisitorMovements::ProcessSolid, which addresses this node by
// name.
std::string PAVisitorPDF3DModels::GetSolidNodeName(const JovEntities::JovEntity3D* solid) const
{
    return SolidNodeName(m_prefix, solid);
}

// Built from the visitor's own prefix, not from the name passed through ProcessShape: prefix "a",
// owner "box" and shape "mesh" give "a_box_mesh".
std::string PAVisitorPDF3DModels::GetModelName(const JovEntities::JovEntity3D* owner,
                                               const JovEntities::JovShape* shape) const
{
    return m_prefix + "_" + owner->GetNameExt() + "_" + shape->GetNameExt();
}
} // namespace PDF3DExport
