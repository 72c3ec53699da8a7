#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/eSide.h>
#include <JovBasics/JovMesh3D.h>

#include <JovFactory/JovMaterial.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovAssembly;
class JovAssetMesh;
class JovEntity3D;
class JovFace;
class JovFold;
class JovFoldingStrategy;
class JovLogListener;
class JovShape;
class JovShapeAsset;
class JovShapeFoldable;
class JovShapeRepetition;
class JovShapeTessellated;
class JovSolid;
class JovStrategyAnimationAssembly;
class JovTextureWrapperBase;
} // namespace JovEntities

namespace JovTools
{
class JovGenericExporter;

// One mesh of an exported solid, with what its writer needs to dress it.
struct JovMeshPiece
{
    enum Source
    {
        // A part of a foldable face or a fold band; material is the side (CGAL::eSide).
        FOLDABLE_SIDE,
        // An asset mesh; material is the asset's material index.
        ASSET_MATERIAL,
        // A tessellated, extruded or revolved shape; its one material, material 0.
        SHAPE_MATERIAL
    };

    // Placed by the transformation the walk was given; no zero-area triangle.
    JovBasics::JovMesh3D mesh;
    Source source = SHAPE_MATERIAL;
    // The shape whose material the mesh wears.
    const JovEntities::JovShape* shape = nullptr;
    unsigned int material = 0;
    // The mesh's texture coordinates are meant to be written.
    bool textured = false;
    // The solid the piece belongs to: the exported one, or a solid of a nested assembly.
    const JovEntities::JovSolid* solid = nullptr;
    // The shape instance: the solid's name, with "_i_j_k" per repetition copy, "_n" per
    // composite item and "_<inner solid>" per nested solid. Unique within one walk's solid.
    std::string instance;
    // instance-based name of the piece, unique within the export.
    std::string name;
    // A foldable piece's face and the face it was reached from (null at the anchored face).
    const JovEntities::JovFace* face = nullptr;
    const JovEntities::JovFace* from = nullptr;
};

// One mesh of a foldable face, flat in the face's frame, with no zero-area triangle.
struct JovFacePart
{
    JovBasics::JovMesh3D mesh;
    // The side whose material it wears.
    CGAL::eSide side = CGAL::eSide::EXTERIOR;
    // "_int", "_ext", "_edgec", "_edgef"; "_edgeff" for a fold band.
    std::string suffix;
};

// One mesh of an asset as every exporter writes it.
struct JovAssetPart
{
    // In the asset node's frame: every vertex and face of the mesh (a face's first three
    // corners; a face naming a vertex the mesh lacks gives a zero-area triangle), each vertex's
    // texture coordinate from the first layer its material has a texture in, v flipped for the
    // files' convention, then mirrored as the material says.
    JovBasics::JovMesh3D mesh;
    // Its material shows a texture.
    bool textured = false;
};

// One strip of a fold band, from one ring of its bend to the next, of one segment of the fold's
// curves: what turns as a rigid piece when a format moves the band with its fold.
struct JovFoldBandStrip
{
    // In the face's frame, as FoldBand places it; no zero-area triangle (empty when it had only
    // such triangles).
    JovBasics::JovMesh3D mesh;
    unsigned int segment = 0;
    // The strip joins ring - 1 to ring, 1 <= ring <= rings; ring 0 lies on the face, the last
    // ring on the other face.
    unsigned int ring = 0;
    unsigned int rings = 0;
    // The segment's hinge line: the point of it beside the segment's middle, and the unit axis
    // about which ring j stands turned by j / rings of the bend from ring 0.
    Point_3 centre = Point_3(0, 0, 0);
    Vector_3 axis = Vector_3(0, 0, 1);
    // Unit, from the hinge towards ring 0, and the rings' distance from the hinge.
    Vector_3 radial = Vector_3(1, 0, 0);
    double radius = 0.0;
    // The turn of the last ring from the first, in degrees (0 to 360).
    double bend = 0.0;
};

// One material a shape's pieces wear, with its texture when the shape shows one.
struct JovShapeMaterial
{
    JovMeshPiece::Source source = JovMeshPiece::SHAPE_MATERIAL;
    // As JovMeshPiece::material.
    unsigned int material = 0;
    // "INT", "EXT", "EDGE" for a foldable side, else the material's index.
    std::string tag;
    JovEntities::JovMaterial colours;
    // Null when the material shows no image.
    const JovEntities::JovTextureWrapperBase* texture = nullptr;
    // The image's design-made file name ("<shape>_<tag>.png"); empty without a texture.
    std::string textureName;
};

// What a format does with the pieces of a solid.
class JovMeshSink
{
public:
    virtual ~JovMeshSink() = default;
    // Before the pieces of every shape instance that carries meshes: the writer's materials
    // and textures (a shape comes once per instance).
    virtual void BeginShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid* solid);
    virtual void AddPiece(const JovMeshPiece& piece) = 0;
};

// The one way from a solid to triangle meshes that every exporter writes: foldable faces with
// their edges and fold bands at the export's time (frozen step or default time), asset meshes,
// tessellated, extruded and revolved shapes, every repetition copy and composite item, and the
// solids of nested assemblies at their own places. Kinds it cannot mesh are listed in Unwritten,
// so that the export can fail naming them.
class JovSolidMeshBuilder
{
public:
    JovSolidMeshBuilder(const JovGenericExporter& exporter, JovEntities::JovLogListener* listener);
    ~JovSolidMeshBuilder();
    JovSolidMeshBuilder(const JovSolidMeshBuilder&) = delete;
    JovSolidMeshBuilder& operator=(const JovSolidMeshBuilder&) = delete;

    // The solid's shape under T (the solid's placement, or identity for a format that places
    // the solid by its node).
    void Build(const JovEntities::JovSolid* solid, const Aff_transformation_3& T, JovMeshSink& sink);
    // "<solid>: <shape> (<kind>)" for each shape left out.
    const std::vector<std::string>& Unwritten() const { return m_unwritten; }

    // The solid's place in its assembly for this export: the frozen step's position (the last
    // one when the solid has fewer), else the last of its sampled positions.
    static Aff_transformation_3 Placement(const JovEntities::JovSolid* solid, const JovGenericExporter& exporter);
    // A face's parts in that order: interior, exterior, cut edges, fold edges (the last two wear
    // the edge and the exterior material). layout as JovFace's meshes: 1 puts the board between
    // -r t and (1 - r) t, any other value between 0 and t.
    static std::vector<JovFacePart> FaceParts(const JovEntities::JovShapeFoldable* shape,
                                              const JovEntities::JovFace* face, int layout);
    // The band of fold bent to angle (degrees) in face's frame, wearing the side its outside
    // shows: the exterior for a positive angle, else the interior.
    static JovFacePart FoldBand(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFold& fold,
                                const JovEntities::JovFace* face, const JovEntities::JovEntity3D* solid, double angle,
                                int layout);
    // A mesh of the asset as JovAssetPart says; one naming a material the asset lacks has no
    // texture.
    static JovAssetPart AssetPart(const JovEntities::JovShapeAsset& asset, const JovEntities::JovAssetMesh& mesh);
    // FoldBand's triangles strip by strip, each strip with its hinge line; empty when the band
    // is empty or its rings cannot be told apart (no bend).
    static std::vector<JovFoldBandStrip>
    FoldBandStrips(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFold& fold,
                   const JovEntities::JovFace* face, const JovEntities::JovEntity3D* solid, double angle, int layout);
    // Every copy of the repetition's grid, i outermost and k innermost, with the copy's shift in
    // the repetition's frame (after its offset): the one walk of the grid for every exporter.
    static void ForEachCopy(const JovEntities::JovShapeRepetition& repetition,
                            const std::function<void(unsigned int i, unsigned int j, unsigned int k,
                                                     const Aff_transformation_3& shift)>& visit);
    // The materials of a foldable (its three sides), an asset (each of its materials) or another
    // meshed shape (its one material).
    static std::vector<JovShapeMaterial> ShapeMaterials(const JovEntities::JovShape* shape);
    // The tag of the material a piece wears, as ShapeMaterials gives it.
    static std::string MaterialTag(const JovMeshPiece& piece);
    // A tessellated, extruded or revolved shape's triangles without its offset: the shared
    // corners and smooth normals of its indexed list where it gives one, else a facet list; no
    // zero-area triangle.
    static JovBasics::JovMesh3D ShapeMesh(const JovEntities::JovShapeTessellated* shape);
    // The mesh without its triangles of (nearly) zero area; points no triangle uses are dropped.
    static JovBasics::JovMesh3D WithoutDegenerateTriangles(const JovBasics::JovMesh3D& mesh);
    // The indices, ascending, of the triangles WithoutDegenerateTriangles keeps.
    static std::vector<unsigned int> NonDegenerateTriangles(const JovBasics::JovMesh3D& mesh);

private:
    void BuildShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid* solid,
                    const Aff_transformation_3& T, const std::string& instance, JovMeshSink& sink);
    const JovEntities::JovFoldingStrategy* StrategyFor(const JovEntities::JovSolid* solid);

    const JovGenericExporter& m_exporter;
    JovEntities::JovLogListener* m_listener;
    std::map<const JovEntities::JovAssembly*, std::unique_ptr<JovEntities::JovStrategyAnimationAssembly>> m_strategies;
    std::vector<std::string> m_unwritten;
    int m_depth = 0;
};
} // namespace JovTools
