/*
 * Writes the solids of an assembly into the document, one at a time and in two phases.
 * ProcessSolid first builds a Plan: PlanShape gathers library entries for shapes not yet written,
 * and PlanContent lays out the node tree, recursing through repetitions and nested assemblies.
 * Only when the plan is complete does WritePlan touch the document. The set m_written spans all
 * solids, so a shape shared by several gets its library entries once. A solid that fails sets
 * m_failed and is reported, and the walk can go on to the next; the exporter checks the flag
 * before it saves.
 */
#include <ColladaWriter/JovFactoryVisitorCollada.h>

#include "ColladaNodes.h"

#include <ColladaWriter/ColladaAnimation.h>
#include <ColladaWriter/ColladaGeometry.h>
#include <ColladaWriter/ColladaMaterial.h>
#include <ColladaWriter/ColladaScene.h>
#include <ColladaWriter/ColladaText.h>
#include <ColladaWriter/ColladaWriter.h>
#include <ColladaWriter/JovAssetNodeVisitorCollada.h>
#include <ColladaWriter/JovFaceVisitorCollada.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovEntity.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Collada
{
namespace
{
const char* const kProcessSolid = "Collada::JovFactoryVisitorCollada::ProcessSolid";

// The library entries of one extrusion or revolution, made before anything is written.
struct Geometry
{
    // Not owned. WritePlan uses it to match an entry to its shape, and the material is read
    // through it only at writing time, so the shape must live until then.
    const JovEntities::JovShapeTessellated* shape = nullptr;
    // Names both the material and the geometry, and is the material symbol of the group as well.
    std::string id;
    std::vector<Point_3> positions;
    std::vector<Vector_3> normals;
    std::vector<Point_2> texCoords;
    TriangleGroup group;
};

// Only reads the shape and fills the struct, so it may throw while a solid is being planned
// without leaving anything half written.
Geometry MakeGeometry(const JovEntities::JovShapeTessellated* shape, const std::string& id)
{
    Geometry g;
    g.shape = shape;
    g.id = id;
    g.group.material = id;
    // The mesh every exporter writes of the shape.
    const JovBasics::JovMesh3D mesh = JovTools::JovSolidMeshBuilder::ShapeMesh(shape);
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
    {
        g.positions.push_back(mesh.GetPoint(i));
        g.normals.push_back(mesh.GetNormal(i));
    }
    for (unsigned int t = 0; t < mesh.GetNoTriangles(); ++t)
    {
        const JovBasics::Tri_& tri = mesh.GetTriangle(t);
        TriangleDesc triangle;
        const unsigned int corners[3] = {tri.first, tri.second, tri.third};
        for (int c = 0; c < 3; ++c)
        {
            // Points and normals were copied index by index from the same mesh, so a corner's
            // index is good for both lists.
            triangle.vertexIndices[c] = corners[c];
            triangle.normalIndices[c] = corners[c];
        }
        g.group.triangles.push_back(triangle);
    }
    // Every corner reads texture coordinate 0, so there is always one.
    g.texCoords.emplace_back(0, 0);
    return g;
}

void WriteGeometry(const CXmlNodeWrapper& root, const Geometry& g)
{
    // The material takes the geometry's id, which is what lets AppendInstanceGeometry bind both
    // from the shape id alone.
    InsertMaterial(root, g.id, g.shape->GetMaterial(), false);
    InsertGeometry(root, g.id, g.positions, g.normals, g.texCoords, {g.group});
}

// The matrix goes in as the first child; geometry instances and child nodes are added after it.
CXmlNodeWrapper AppendNode(CXmlNodeWrapper& parent, const std::string& id, const std::string& name,
                           const Aff_transformation_3& matrix)
{
    CXmlNodeWrapper node = Append(parent, "node");
    node.SetAttribute("id", id);
    node.SetAttribute("name", name);
    InsertText(node, 0, "matrix", MatrixToString(matrix));
    return node;
}

void AppendInstanceGeometry(CXmlNodeWrapper& node, const std::string& shapeId)
{
    // The child count is the insert position: on a node that holds only its matrix it is 1, so the
    // instance lands right behind the matrix.
    InsertInstanceGeometry(node, node.GetChildCount(), "#mesh_" + shapeId, {{shapeId, "#" + shapeId + "_ID"}});
}

// The kinds that are cast to JovShapeTessellated and written through Geometry. A kind added here
// must be added to IsSupported too, or its solids are refused before planning.
bool IsTessellatedKind(JovEntities::JovEntity::enuCode code)
{
    return code == JovEntities::JovEntity::CODE_SHAPE_REVOLUTION ||
           code == JovEntities::JovEntity::CODE_SHAPE_EXTRUSION ||
           code == JovEntities::JovEntity::CODE_SHAPE_TESSELLATED;
}

// Nested assemblies deeper than this are taken for a loop the document should not have.
constexpr int kMaxNesting = 16;

// The solids of a nested assembly, in the assembly's order.
std::vector<JovEntities::JovSolid*> InnerSolids(const JovEntities::JovShape* shape)
{
    // The cast holds only for CODE_SHAPE_ASSEMBLY, so callers check the code first.
    const JovEntities::JovAssembly* inner = static_cast<const JovEntities::JovShapeAssembly*>(shape)->GetAssembly();
    // An assembly shape with nothing inside counts as empty, not as an error: it still gets its
    // own node, without children.
    if (inner == nullptr)
        return {};
    return inner->GetSolids();
}
} // namespace

// Everything one solid adds to the document, made apart so that a failure leaves no trace.
struct JovFactoryVisitorCollada::Plan
{
    // One node below the solid node. The parent is an index into Plan::nodes and is smaller than
    // the node's own, so a single forward pass can write the tree.
    struct Node
    {
        int parent = -1; // -1: the solid node
        // Starts with n_, which PlanContent cuts off to name the face and asset nodes.
        std::string id;
        std::string name;
        Aff_transformation_3 matrix;
        std::string geometry; // the shape id of an instanced geometry, or empty
        // The face or asset node tree, written into the node once it exists.
        std::function<void(CXmlNodeWrapper&)> content;
    };
    const JovEntities::JovSolid* solid = nullptr;
    // The library entries of new foldable and asset shapes, made by their walks.
    std::vector<std::function<void()>> shapeWrites;
    // The id without the n_ prefix; it also names the animation and its target.
    std::string solidId;
    // Where the solid stands in the frame that GetSolidPositions picks by index.
    JovEntities::JovPosition position;
    // Time and matrix of the solid at its key frames, for the transform animation.
    std::vector<std::pair<double, Aff_transformation_3>> keys;
    std::vector<Geometry> geometries;
    // Shapes this plan is the first to use, containers before what they hold. They enter m_written
    // only in WritePlan, so when planning fails a later solid with the same shape still plans it.
    std::vector<const JovEntities::JovShape*> newShapes;
    std::vector<Node> nodes;
};

JovFactoryVisitorCollada::JovFactoryVisitorCollada(const CXmlNodeWrapper& root, JovEntities::JovLogListener* listener)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), listener), rootNode(root)
{
}

JovFactoryVisitorCollada::~JovFactoryVisitorCollada() = default;

bool JovFactoryVisitorCollada::Initialize(JovEntities::JovAssembly* assembly)
{
    JovTools::JovVisitorExporter::Initialize(assembly);
    return true;
}

bool JovFactoryVisitorCollada::Finalize(JovEntities::JovAssembly* assembly)
{
    return JovTools::JovVisitorExporter::Finalize(assembly);
}

// The freeze settings are read from the exporter on demand, so the visitor holds no copy that
// could fall out of step with it.
bool JovFactoryVisitorCollada::IsFreezed() const { return ColladaWriter::GetInstance()->isFreezed(); }

unsigned int JovFactoryVisitorCollada::FreezedStep() const
{
    return static_cast<unsigned int>(ColladaWriter::GetInstance()->freezeStep());
}

// The pointer is passed along with the name, since two solids may carry the same name. Shapes are
// asked for under their own kind below.
std::string JovFactoryVisitorCollada::SolidId(const JovEntities::JovSolid* solid)
{
    return m_ids.GetId("solid", solid, MakeColladaId(solid->GetName()));
}

std::string JovFactoryVisitorCollada::ShapeId(const JovEntities::JovShape* shape)
{
    return m_ids.GetId("shape", shape, MakeColladaId(shape->GetName()));
}

// Decides before any planning whether the solid can be written whole. PlanShape and PlanContent
// lean on it: they have no depth limit and use a repetition's inner shape without a null check.
bool JovFactoryVisitorCollada::IsSupported(const JovEntities::JovShape* shape, int depth)
{
    if (shape == nullptr)
        return false;
    switch (shape->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
    case JovEntities::JovEntity::CODE_SHAPE_ASSET:
    case JovEntities::JovEntity::CODE_SHAPE_REVOLUTION:
    case JovEntities::JovEntity::CODE_SHAPE_EXTRUSION:
    case JovEntities::JovEntity::CODE_SHAPE_TESSELLATED:
        return true;
    case JovEntities::JovEntity::CODE_SHAPE_REPETITION:
        // A repetition does not count as a nesting level, so depth is passed on unchanged.
        return IsSupported(static_cast<const JovEntities::JovShapeRepetition*>(shape)->GetInnerShape(), depth);
    case JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY:
        // The solid's own shape is at depth 0, so assemblies at depths 0 to 15 are entered and one
        // at depth 16 is refused. An assembly that contains itself ends here too.
        if (depth >= kMaxNesting)
            return false;
        // An inner solid without a shape does not make the assembly unsupported; the planning
        // steps pass over it as well.
        for (const JovEntities::JovSolid* inner : InnerSolids(shape))
            if (inner->GetShape() != nullptr && !IsSupported(inner->GetShape(), depth + 1))
                return false;
        return true;
    default:
        return false;
    }
}

// Collects the library entries a shape needs, going down through repetitions and assemblies to the
// shapes they hold. A shape is skipped if this plan already has it, as when two inner solids share
// it, or if an earlier solid wrote it.
void JovFactoryVisitorCollada::PlanShape(Plan& plan, const JovEntities::JovShape* shape)
{
    for (const JovEntities::JovShape* known : plan.newShapes)
        if (known == shape)
            return;
    if (m_written.count(shape) != 0)
        return;
    // Entered before the recursion below, so that meeting the same shape again further down
    // returns at once.
    plan.newShapes.push_back(shape);
    if (IsTessellatedKind(shape->GetCode()))
        plan.geometries.push_back(
            MakeGeometry(static_cast<const JovEntities::JovShapeTessellated*>(shape), ShapeId(shape)));
    else if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)
    {
        auto visitor = std::make_shared<JovFaceVisitorColladaMesh>(rootNode, getListener());
        // No solid is passed, because the meshes are shared by all solids of the shape. The walk
        // builds and checks the meshes and only queues their writes, so what it throws reaches
        // ProcessSolid with the document unchanged.
        static_cast<const JovEntities::JovShapeFoldable*>(shape)->ProcessFaceVisitor(
            visitor.get(), Aff_transformation_3(CGAL::IDENTITY), nullptr, nullptr, nullptr);
        // Holding the shared pointer keeps the visitor alive, as its queued writes use its
        // members. Whether it failed is known only after WriteDeferred, because the texture images
        // are written there.
        plan.shapeWrites.emplace_back([this, visitor]() {
            visitor->WriteDeferred();
            if (visitor->HasFailed())
                m_failed = true;
        });
    }
    else if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_ASSET)
    {
        auto visitor = std::make_shared<JovAssetNodeVisitorColladaMesh>(rootNode, getListener());
        static_cast<const JovEntities::JovShapeAsset*>(shape)->ProcessNodeVisitor(
            visitor.get(), Aff_transformation_3(CGAL::IDENTITY), nullptr);
        plan.shapeWrites.emplace_back([visitor]() { visitor->WriteDeferred(); });
    }
    else if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_REPETITION)
        PlanShape(plan, static_cast<const JovEntities::JovShapeRepetition*>(shape)->GetInnerShape());
    else if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY)
        for (const JovEntities::JovSolid* inner : InnerSolids(shape))
            if (inner->GetShape() != nullptr)
                PlanShape(plan, inner->GetShape());
}

// Adds the node at the shape's offset and, recursively, what lies below it. nodeId must start with
// n_, and parent is an index into plan.nodes or -1 for the solid node. For n_Box the new id is
// n_Box_shape.
void JovFactoryVisitorCollada::PlanContent(Plan& plan, const JovEntities::JovShape* shape,
                                           const JovEntities::JovSolid* solid, const std::string& nodeId,
                                           const std::string& nodeName, bool idAsName, int parent)
{
    // The node at the shape's offset, then what the shape shows inside it.
    Plan::Node inner;
    inner.parent = parent;
    inner.id = nodeId + "_shape";
    // With nodeId n_Box and nodeName Box, the name is n_Box_shape when idAsName is set and
    // Box_shape otherwise.
    inner.name = idAsName ? inner.id : nodeName + "_shape";
    inner.matrix = shape->GetOffsetTransformation();
    const JovEntities::JovEntity::enuCode code = shape->GetCode();
    if (IsTessellatedKind(code))
        inner.geometry = ShapeId(shape);
    // The node's own id without "n_" names the face and asset nodes (a copy's differs).
    const std::string treeName = nodeId.substr(2);
    // Stands in for the XML node, which does not exist while the tree is being walked. The visitor
    // gets the slot now, and the content closure fills it before the queued writes look for their
    // parent.
    auto slot = std::make_shared<CXmlNodeWrapper>();
    if (code == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)
    {
        auto visitor = std::make_shared<JovFaceVisitorColladaNode>(rootNode, *slot, solid, getListener());
        // Must come before the walk, which builds the names into the queued writes. All copies in
        // a repetition belong to one solid, so names taken from the solid would repeat; here face
        // 3 of a copy gets an id such as n_Box_shape_1_0_0_f3.
        visitor->SetNodeName(treeName);
        static_cast<const JovEntities::JovShapeFoldable*>(shape)->ProcessFaceVisitor(
            visitor.get(), Aff_transformation_3(CGAL::IDENTITY), nullptr, solid, nullptr);
        // Both pointers are captured by value and so live as long as the plan. The slot has to be
        // set first, since WriteDeferred hangs the root face on it.
        inner.content = [slot, visitor](CXmlNodeWrapper& node) {
            *slot = node;
            visitor->WriteDeferred();
        };
    }
    else if (code == JovEntities::JovEntity::CODE_SHAPE_ASSET)
    {
        auto visitor = std::make_shared<JovAssetNodeVisitorColladaNode>(rootNode, *slot, solid, getListener());
        // Set before the walk for the same reason as with the faces: the node names are fixed
        // while walking.
        visitor->SetNodeName(treeName);
        static_cast<const JovEntities::JovShapeAsset*>(shape)->ProcessNodeVisitor(
            visitor.get(), Aff_transformation_3(CGAL::IDENTITY), solid);
        inner.content = [slot, visitor](CXmlNodeWrapper& node) {
            *slot = node;
            visitor->WriteDeferred();
        };
    }
    // Added before its children so that they can name it as parent. The index is kept instead of a
    // reference, because the recursion grows the vector and may move its elements.
    plan.nodes.push_back(inner);
    const int innerIndex = static_cast<int>(plan.nodes.size()) - 1;
    if (code == JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY)
    {
        // Each solid of the nested assembly stands at its place for this export.
        for (const JovEntities::JovSolid* innerSolid : InnerSolids(shape))
        {
            if (innerSolid->GetShape() == nullptr)
                continue;
            Plan::Node placed;
            placed.parent = innerIndex;
            // An inner solid Lid under n_Case_shape becomes n_Case_shape_Lid, and its own shape
            // node n_Case_shape_Lid_shape.
            placed.id = inner.id + "_" + MakeColladaId(innerSolid->GetName());
            placed.name = placed.id;
            placed.matrix = JovTools::JovSolidMeshBuilder::Placement(innerSolid, *ColladaWriter::GetInstance());
            plan.nodes.push_back(placed);
            const int placedIndex = static_cast<int>(plan.nodes.size()) - 1;
            // From here on the inner solid is the one passed down, so fold angles and node keys
            // come from it and not from the outer solid.
            PlanContent(plan, innerSolid->GetShape(), innerSolid, placed.id, placed.id, idAsName, placedIndex);
        }
        return;
    }
    if (code != JovEntities::JovEntity::CODE_SHAPE_REPETITION)
        return;

    const auto* repetition = static_cast<const JovEntities::JovShapeRepetition*>(shape);
    // Not null here: IsSupported refuses a repetition without an inner shape.
    const JovEntities::JovShape* item = repetition->GetInnerShape();
    JovTools::JovSolidMeshBuilder::ForEachCopy(
        *repetition, [&](unsigned int i, unsigned int j, unsigned int k, const Aff_transformation_3& shift) {
            // The separators keep the ids apart: copies 1, 11, 0 and 11, 1, 0 give _1_11_0 and
            // _11_1_0, which would be the same text without them.
            const std::string suffix = "_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(k);
            Plan::Node copy;
            copy.parent = innerIndex;
            copy.id = inner.id + suffix;
            copy.name = copy.id;
            // The node carries only the copy's shift; the inner shape's own offset follows on the
            // node below it.
            copy.matrix = shift;
            plan.nodes.push_back(copy);
            const int copyIndex = static_cast<int>(plan.nodes.size()) - 1;
            // The copies pass on the outer solid, so a folding shape takes its angles from that
            // solid in all of them.
            PlanContent(plan, item, solid, copy.id, copy.id, idAsName, copyIndex);
        });
}

// Plans one solid completely and then writes it. A null solid or one without a shape is passed
// over and does not fail the export; an unsupported shape or an exception does, through m_failed,
// but the function still returns normally so that the caller can go on.
void JovFactoryVisitorCollada::ProcessSolid(JovEntities::JovSolid* solid)
{
    if (solid == nullptr)
        return;
    writeInfo("\tProcessing solid " + solid->GetName() + "...");
    const JovEntities::JovShape* shape = solid->GetShape();
    if (shape == nullptr)
        return;
    if (!IsSupported(shape, 0))
    {
        // The document would lack the solid: the export fails, naming it.
        m_failed = true;
        writeError(__FILE__, __LINE__, kProcessSolid,
                   "Solid " + solid->GetName() + " left out: its shape " + shape->GetName() +
                       " (or a shape inside it) is of a kind this writer cannot write");
        return;
    }

    Plan plan;
    try
    {
        if (solid->GetStepPositions().empty())
            throw std::runtime_error("it has no key frames");
        std::vector<std::pair<float, JovEntities::JovPosition>> frames;
        int index = 0;
        // Fills frames and sets index to the frame whose position the static node shows. The index
        // is checked for being negative before the cast, as -1 would turn into a huge unsigned
        // value.
        GetSolidPositions(solid, frames, index);
        if (frames.empty() || index < 0 || static_cast<std::size_t>(index) >= frames.size())
            throw std::runtime_error("it has no key frames");
        plan.solid = solid;
        plan.solidId = SolidId(solid);
        plan.position = frames[static_cast<std::size_t>(index)].second;
        for (const auto& frame : frames)
            plan.keys.emplace_back(static_cast<double>(frame.first), frame.second.ToTransformation());
        PlanShape(plan, shape);
        const JovEntities::JovEntity::enuCode code = shape->GetCode();
        const bool idAsName = code == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE ||
                              code == JovEntities::JovEntity::CODE_SHAPE_REPETITION;
        // The root call: the prefix gives the n_ that PlanContent expects, and -1 hangs the node
        // directly under the solid node.
        PlanContent(plan, shape, solid, "n_" + plan.solidId, plan.solidId, idAsName, -1);
    }
    catch (const std::exception& e)
    {
        // The plan is local, so dropping it discards the queued writes as well; the document and
        // m_written are as they were before this solid.
        m_failed = true;
        writeError(__FILE__, __LINE__, kProcessSolid, "Solid " + solid->GetName() + " left out: " + e.what());
        return;
    }

    try
    {
        WritePlan(plan);
    }
    catch (const std::exception& e)
    {
        // Only a document without its skeleton gets here; the solid is reported all the same.
        m_failed = true;
        writeError(__FILE__, __LINE__, kProcessSolid, "Solid " + solid->GetName() + " not written: " + e.what());
    }
}

// Carries out a finished plan: first the library entries of new shapes, then the solid node with
// its animation, then the nodes below it.
void JovFactoryVisitorCollada::WritePlan(const Plan& plan)
{
    // Shape pass, once per shape of the document.
    for (const JovEntities::JovShape* newShape : plan.newShapes)
    {
        // Marked only now that the shape is really being written; later plans will skip it and
        // refer to its entries.
        m_written.insert(newShape);
        switch (newShape->GetCode())
        {
        // For foldable and asset shapes the calls below only log. Their library entries come from
        // plan.shapeWrites after this loop.
        case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
            ProcessShapeFoldable(static_cast<const JovEntities::JovShapeFoldable*>(newShape));
            break;
        case JovEntities::JovEntity::CODE_SHAPE_ASSET:
            ProcessShapeAsset(static_cast<const JovEntities::JovShapeAsset*>(newShape));
            break;
        case JovEntities::JovEntity::CODE_SHAPE_REPETITION:
            ProcessShapeRepetition(static_cast<const JovEntities::JovShapeRepetition*>(newShape));
            break;
        // Takes the tessellated kinds and nested assemblies. An assembly matches no Geometry, so
        // for it the message is all that happens.
        default:
            writeInfo("Processing shape " + newShape->GetName() + "...");
            for (const Geometry& g : plan.geometries)
                if (g.shape == newShape)
                    WriteGeometry(rootNode, g);
            break;
        }
    }

    for (const auto& write : plan.shapeWrites)
        write();

    // Solid pass: the animated solid node and the nodes under it.
    CXmlNodeWrapper solidNode = InsertSolidNode(rootNode, plan.solidId, plan.solidId, plan.position);
    // The target is the solid's id followed by /transform, so Box is animated through
    // Box/transform.
    InsertTransformAnimation(rootNode, plan.solidId, plan.solidId + "/transform", plan.keys,
                             ColladaWriter::GetInstance()->GetAnimationDuration());
    std::vector<CXmlNodeWrapper> written;
    // With the full size reserved, push_back does not reallocate, so the parent reference taken
    // from this vector in the loop stays valid.
    written.reserve(plan.nodes.size());
    for (const Plan::Node& node : plan.nodes)
    {
        // Entry i of written belongs to entry i of plan.nodes. As parents are planned before their
        // children, the looked-up element is already there.
        CXmlNodeWrapper& parent = node.parent < 0 ? solidNode : written[static_cast<std::size_t>(node.parent)];
        written.push_back(AppendNode(parent, node.id, node.name, node.matrix));
        if (!node.geometry.empty())
            AppendInstanceGeometry(written.back(), node.geometry);
        // Shapes other than foldables and assets leave content empty, and calling an empty
        // std::function would throw.
        if (node.content)
            node.content(written.back());
    }
}

bool JovFactoryVisitorCollada::ProcessShapeFoldable(const JovEntities::JovShapeFoldable* shape)
{
    writeInfo("Processing foldable type " + shape->GetName() + "...");
    return true;
}

bool JovFactoryVisitorCollada::ProcessShapeAsset(const JovEntities::JovShapeAsset* shape)
{
    writeInfo("Processing asset type " + shape->GetName() + "...");
    return true;
}

bool JovFactoryVisitorCollada::ProcessShapeRepetition(const JovEntities::JovShapeRepetition* shape)
{
    writeInfo("Processing shape " + shape->GetName() + "...");
    return true;
}

// Writes a tessellated shape directly, without a plan. It shares m_written with WritePlan, so
// whichever comes first writes the shape and the other skips it.
bool JovFactoryVisitorCollada::ProcessShapeTessellated(const JovEntities::JovShapeTessellated* shape)
{
    if (m_written.count(shape) != 0)
        return true;
    writeInfo("Processing shape " + shape->GetName() + "...");
    // Made before the shape is marked as written, so that a throw here does not leave it recorded
    // without its entries.
    const Geometry g = MakeGeometry(shape, ShapeId(shape));
    m_written.insert(shape);
    WriteGeometry(rootNode, g);
    return true;
}
} // namespace Collada
