/*
 * Carries an assembly into the OBJ export. ProcessSolid gives a solid and its placement to
 * m_builder and passes the visitor along as the receiver of what is built. BeginShape writes a
 * shape's images and materials and AddPiece its meshes, both through the one OBJ_Exporter, which
 * holds the open files. A mesh and its material are tied only by name, so both methods take that
 * name from MaterialName.
 */
#include <Jov3DToOBJ/JovAssemblyVisitor_OBJ.h>

#include <Jov3DToOBJ/OBJ_Exporter.h>

#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

namespace OBJ
{
JovAssemblyVisitor_OBJ::JovAssemblyVisitor_OBJ(JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener),
      m_builder(*OBJ_Exporter::GetInstance(), listener)
{
}

bool JovAssemblyVisitor_OBJ::IsFreezed() const { return OBJ_Exporter::GetInstance()->isFreezed(); }

unsigned int JovAssemblyVisitor_OBJ::FreezedStep() const
{
    return static_cast<unsigned int>(OBJ_Exporter::GetInstance()->freezeStep());
}

// Shape "carton" with tag "INT" gives "mtl_carton_INT".
std::string JovAssemblyVisitor_OBJ::MaterialName(const JovEntities::JovShape* shape, const std::string& tag)
{
    return "mtl_" + shape->GetName() + "_" + tag;
}

void JovAssemblyVisitor_OBJ::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr)
        return;
    writeInfo("Processing solid " + solid->GetName() + "...");
    m_builder.Build(solid, GetSolidPlacement(solid), *this);
    writeInfo("\n");
}

void JovAssemblyVisitor_OBJ::BeginShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid*)
{
    // insert reports false for a shape met before, so solids that share a shape have its images
    // and materials written once.
    if (!m_begun.insert(shape).second)
        return;
    OBJ_Exporter* exporter = OBJ_Exporter::GetInstance();
    for (const JovTools::JovShapeMaterial& m : JovTools::JovSolidMeshBuilder::ShapeMaterials(shape))
    {
        // An empty texture name leaves the material without a map_Kd line.
        const std::string texture = m.texture != nullptr ? exporter->WriteTexture(*m.texture, m.textureName, true) : "";
        exporter->WriteMaterial(m.colours, texture, MaterialName(shape, m.tag));
    }
}

void JovAssemblyVisitor_OBJ::AddPiece(const JovTools::JovMeshPiece& piece)
{
    OBJ_Exporter::GetInstance()->WriteMesh(piece.mesh, piece.textured,
                                           MaterialName(piece.shape, JovTools::JovSolidMeshBuilder::MaterialTag(piece)),
                                           piece.shape->GetName(), piece.name);
}
} // namespace OBJ
