#pragma once

#include <Interchange/DES_CameraPosition.h>
#include <Interchange/DES_CreationAdapter.h>
#include <Interchange/DES_GroupLayerSet.h>
#include <Interchange/DES_Material.h>
#include <Interchange/DES_Position.h>
#include <Interchange/DES_TextureItem.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPositionBase.h>
#include <JovFactory/JovPositionLink.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace JovEntities
{
class JovArc;
class JovAssembly;
class JovBitmap;
class JovImage;
class JovFactory;
class JovFactoryBase;
class JovSegment;
class JovShape;
class JovShapeFoldable;
class JovSolid;
class JovTextureWrapperMulti;
class JovTextureWrapperSingle;
} // namespace JovEntities

namespace JovTools
{
// Reads a native design file into a document: the reader calls one operation per record, in file
// order, and the loader keeps only the maps from the file's shape and solid ids to what it built.
// Every index, size and number of a record is checked before anything is built from it; a record
// that fails is dropped with an ERROR line and the read goes on. A loader serves one read.
// A damaged file may still leave some records built: callers that replace an open document load
// into a fresh JovFactory and swap it in only when Load succeeds.
class JovDesLoader : public deslib::DES_CreationAdapter
{
public:
    // Largest animation step a file may name; a larger or negative step refuses its record.
    static constexpr int kMaxStep = 10000;

    // document may be null: then every callback does nothing.
    explicit JovDesLoader(JovEntities::JovFactoryBase* document);
    JovDesLoader(const JovDesLoader& other) = default;
    JovDesLoader& operator=(const JovDesLoader& other) = default;
    ~JovDesLoader() override = default;

    // Reads path into the document; false, with the reason in GetLastError, when the file could not
    // be read to its end (the records before the failure stay built).
    bool Load(const std::string& path);
    const std::string& GetLastError() const { return m_lastError; }
    // Loads path into document (normally a fresh one); texture size 0 keeps the file's sizes.
    static bool LoadDocument(const std::string& path, JovEntities::JovFactory& document, std::string& error,
                             unsigned int forcedTextureSize = 0);

    // Every multi-image side texture of a foldable shape gets size x size pixels.
    void SetForcedTextureSize(const unsigned int& size);
    JovEntities::JovShape* GetShapeById(const uint32_t& fileId) const;
    JovEntities::JovSolid* GetSolidById(const uint32_t& fileId) const;

    void onBegin() override;
    void AddSuperBaseHeader(const deslib::DES_SuperBaseHeader& header) override;
    void AddGroupLayerSet(const deslib::DES_GroupLayerSet& set) override;
    void AddPoint(const deslib::DES_Point& point) override;
    void AddSegment(const deslib::DES_Segment& segment) override;
    void AddArc(const deslib::DES_Arc& arc) override;
    void AddBezier(const deslib::DES_Bezier& bezier) override;
    void AddEllipse(const deslib::DES_Ellipse& ellipse) override;
    void AddSurface(const deslib::DES_Surface& surface) override;
    void AddPose(const deslib::DES_Pose& pose) override;
    void AddCartImpose() override;
    void AddCotRadiusInner() override;
    void AddCotRadiusOuter() override;
    void AddCotDiameterInner() override;
    void AddCotDiameterOuter() override;
    void AddCotCylinder() override;
    void AddCotDistance() override;
    void AddCotAngle() override;
    void AddCotArrow() override;
    void AddText(const deslib::DES_Text& text) override;
    void AddQuestion() override;
    void AddHatchings() override;
    void AddWoodImpose() override;
    void AddBitmap(const deslib::DES_Bitmap2& bitmap) override;
    void AddBitmap(const deslib::DES_Bitmap& bitmap) override;
    void AddProfil() override;
    void AddEffectiveSurface() override;
    void AddBrise() override;
    void AddMember() override;
    void AddElfacet() override;
    void AddElpolydr() override;
    void AddSubDrawing() override;
    void AddQuestionForm() override;
    void AddEnvelop() override;
    void AddNurbs(const deslib::DES_Nurb& nurb) override;
    void AddBlock(const deslib::DES_Block& block) override;
    void AddBlockRef(const deslib::DES_BlockRef& ref) override;
    void AddShapeFoldable(const deslib::DES_ShapeFoldable& shape) override;
    void AddShapeTessellated(const deslib::DES_ShapeTessellated& shape) override;
    void AddShapeAsset(const deslib::DES_ShapeAsset& shape) override;
    // A mesh's points are copied once, from the file's bytes into the mesh.
    bool TakesLentMeshPoints() const override { return true; }
    void AddShapeRevolution(const deslib::DES_ShapeRevolution& shape) override;
    void AddShapeExtrusion(const deslib::DES_ShapeExtrusion& shape) override;
    void AddShapeRepetition(const deslib::DES_ShapeRepetition& shape) override;
    void AddShapeComposite(const deslib::DES_ShapeComposite& shape) override;
    void AddShapeAssembly(const deslib::DES_ShapeAssembly& shape) override;
    void AddAssembly(const deslib::DES_Assembly& assembly) override;
    void AddSolid(const deslib::DES_Solid& solid) override;
    void AddDimension(const deslib::DES_Dimension& dimension) override;
    void AddCameraPositions(const deslib::DES_CameraPositions& cameras) override;
    void AddAssociation() override;
    void Set2D() override;
    void Set3D(const double* viewMatrix16, const double* secondMatrix16) override;
    void SetViewWindow(double xmin, double ymin, double xmax, double ymax) override;
    void LoadImageStore(const deslib::DES_ImageStore& store) override;
    // Ties the links to the loaded solids and pads every solid to its assembly's step count.
    void Finish() override;

    // Bit for bit, transparency and reflectivity included; the four values between the fifth
    // colour and the shininess are not stored and keep the defaults of a new material.
    static JovEntities::JovMaterial DES_Mat_2_JovMat(const deslib::DES_Material& material);

    // By the record's form: 0 point and Euler angles, 1 point and unit quaternion (w, x, y, z),
    // any other form the default position.
    static JovEntities::JovPositionBase DES_PositionToJovPositionBase(const deslib::DES_Position& position);
    // As DES_PositionToJovPositionBase, except that form 0 is read as a shape offset.
    static JovEntities::JovPositionBase DES_PositionToJovPositionBaseOffset(const deslib::DES_Position& position);
    // With visibility and fold status; a current-form record whose attached and base solid ids
    // are both set carries its linkage.
    static JovEntities::JovPositionLink DES_PositionToJovPosition(const deslib::DES_Position& position);

    // Centre, width, and the unit quaternion of the record's rotation (stored x, y, z, w).
    static JovEntities::JovLookPosition DES_CameraPositionToJovLookPosition(const deslib::DES_CameraPosition& camera);

    // Every group with its id and name, then every layer with its id and name.
    static void DES_GroupLayerSetToJovFactory(const deslib::DES_GroupLayerSet& set,
                                              JovEntities::JovFactoryBase& document);

protected:
    // Remainder of angle by 360 (sign of angle), snapped to 0, 90, 180 and 270 within 0.001.
    static double Mod360R(const double& angle);

private:
    JovEntities::JovFactory* Document() const;
    void AddShape(const uint32_t& fileId, JovEntities::JovShape* shape);
    // The assembly's wrapping shape, placed by offset, under fileId.
    void AddAssemblyShape(JovEntities::JovAssembly& assembly, const uint32_t& fileId,
                          const deslib::DES_Position& offset);
    // A segment or arc record made in into (the document, or a block for its members) with
    // into's group of the record's id and the document's layer; null when the record is dropped.
    JovEntities::JovSegment* CreateSegment(JovEntities::JovFactoryBase& into, const deslib::DES_Segment& record,
                                           const char* what);
    JovEntities::JovArc* CreateArc(JovEntities::JovFactoryBase& into, const deslib::DES_Arc& record, const char* what);
    void AddCurveSegment(const Point_2& a, const Point_2& b, const uint8_t& penCode, const uint8_t& layer,
                         const uint8_t& group);
    void AddPolyline(const std::vector<Point_2>& points, const uint8_t& penCode, const uint8_t& layer,
                     const uint8_t& group);
    // Pictures named by GUID are filled in once the image store holds them: the store record may
    // come after the records that use it. None of these owns what it points to (the document does).
    template <class Target>
    struct PendingPicture
    {
        Target* target;
        std::string guid;
    };
    using PendingBitmap = PendingPicture<JovEntities::JovBitmap>;
    using PendingSingle = PendingPicture<JovEntities::JovTextureWrapperSingle>;
    // A side texture's items wait together, so that they keep the file's order.
    struct PendingItems
    {
        JovEntities::JovTextureWrapperMulti* wrapper;
        std::vector<deslib::DES_TextureItem> items;
    };
    struct PendingTextures
    {
        std::vector<PendingItems> items;
        std::vector<PendingSingle> singles;
    };
    // Each fills in its picture when the store has it, or, when last, gives up on it; true when done.
    template <class Target>
    bool Resolve(PendingPicture<Target>& pending, bool last) const;
    bool Resolve(PendingItems& pending, bool last) const;
    // A new handle on the store's picture, or null.
    const JovEntities::JovImage* Picture(const std::string& guid) const;
    template <class Pending>
    void Await(std::vector<Pending>& list, Pending pending);
    void Await(PendingTextures& pending);
    // At the end of the read: what the store does not hold by now never comes.
    void ResolveImages();

    template <class Record, class Image, class Created>
    void AddBitmapRecord(const Record& record, Image&& image, Created&& created);
    void ReadFoldable(const deslib::DES_ShapeFoldable& record);
    void ReadFoldableTextures(const deslib::DES_ShapeFoldable& record, JovEntities::JovShapeFoldable& shape,
                              PendingTextures& pending);
    void Complete();

    JovEntities::JovFactoryBase* m_document;
    std::map<uint32_t, JovEntities::JovShape*> m_shapes;
    std::map<uint32_t, JovEntities::JovSolid*> m_solids;
    bool m_forcedTexture = false;
    unsigned int m_textureSize = 512;
    bool m_completed = false;
    std::vector<PendingBitmap> m_pendingBitmaps;
    std::vector<PendingSingle> m_pendingSingles;
    std::vector<PendingItems> m_pendingItems;
    std::string m_lastError;
};
} // namespace JovTools
