#pragma once

#include <Jov3DToPDF3D/EntitySideKey.h>

#include <JovFactory/JovFaceVisitor.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class PDF3DTexture;

namespace JovEntities
{
class JovEntity3D;
class JovFold;
} // namespace JovEntities

namespace PDF3DExport
{
class AssemblySceneBuilder;

// Turns one foldable shape of a solid (or of a repetition copy) into a tree of face node models
// that follows the folds, each with up to four part models built flat in the shape's frame:
// interior (_0), exterior (_1), cut edges (_2), fold edges (_3). A frozen export also gets a
// rounded band for each fold bent more than a degree; an animated one gets each fold's band of
// the default time as strips that bend with the fold (FoldBandStrips.h).
class JovFaceVisitorPDF3DModels : public JovEntities::JovFaceVisitor
{
public:
    JovFaceVisitorPDF3DModels(AssemblySceneBuilder* builder, const JovEntities::JovEntity3D* owner, int parentIndex,
                              const std::string& namePrefix);

    void Initialize(const JovEntities::JovShapeFoldable*) override {}
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3& T) override;
    void Finish() override {}
    // prefix + "_f" + the face id.
    std::string GetFaceName(const JovEntities::JovFace* face) const override;

    // The builder's kit texture of that side of the visited shape, made on first use; throws
    // std::runtime_error "No texture available" for an untextured side.
    const PDF3DTexture& GetTexture(uint32_t side);
    // The rounded band of the fold at angle (degrees) under parent; false, reported, when the
    // band cannot be built.
    bool generateMeshForFold(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFace* face,
                             const JovEntities::JovFold* fold, double angle, int parentIndex);

    // The angle at time t of (time, angle) samples in ascending time: 0 without samples, the
    // first angle at or before the first time, else linear between the neighbours, the last
    // segment extended beyond the last time.
    static double AngleAtTime(const std::vector<std::pair<double, double>>& samples, double t);

    // Folds bent no more than this (degrees) get no rounded band.
    static constexpr double ROUNDED_FOLD_MIN_ANGLE = 1.0;
    // The time the still formats show, and the one an animated band is built at.
    static constexpr double DEFAULT_TIME = 1.0;

    // The fold's angle for the owner at the default time.
    static double DefaultAngle(const JovEntities::JovFold& fold, const JovEntities::JovEntity3D* owner);
    // The strips of the animated band of fold on face (built at the default time's angle); empty
    // when the fold is flat then or its band has no rings to tell apart.
    static std::vector<JovTools::JovFoldBandStrip> BandStrips(const JovEntities::JovShapeFoldable* shape,
                                                              const JovEntities::JovFace* face,
                                                              const JovEntities::JovFold& fold,
                                                              const JovEntities::JovEntity3D* owner);

private:
    bool IsTextured(uint32_t side) const;
    // The animated band under the face's node: per segment a fixed node on the hinge, and under it
    // the segment's strips.
    void AddBandStrips(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFace* face,
                       const JovEntities::JovFold* fold, const std::string& faceNode, int faceIndex);

    AssemblySceneBuilder* m_builder;
    const JovEntities::JovEntity3D* m_owner;
    int m_parentIndex;
    std::string m_prefix;
    std::map<unsigned int, int> m_faceNodes;
};
} // namespace PDF3DExport
