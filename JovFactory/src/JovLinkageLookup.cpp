#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/SolidRetriever.h>

// The lookups of a linkage go through the document's assemblies, where solids live.
namespace JovEntities
{
namespace
{
const JovSolid* FindSolid(JovFactory* document, int id)
{
    JovSolid* solid = nullptr;
    SolidRetriever::GetById(document, id, solid);
    return solid;
}

// A foldable shape must have a face with that id; any other kind takes only -1.
bool FaceMatches(const JovSolid* solid, int faceId)
{
    const auto* foldable = dynamic_cast<const JovShapeFoldable*>(solid->GetShape());
    if (foldable == nullptr)
        return faceId == -1;
    return foldable->GetFaceById(static_cast<unsigned int>(faceId)) != nullptr;
}
} // namespace

const JovSolid* JovLinkage::GetSolidAttached(JovFactory* document) const
{
    return FindSolid(document, _attachedSolidId);
}

const JovSolid* JovLinkage::GetSolidBase(JovFactory* document) const { return FindSolid(document, _baseSolidId); }

bool JovLinkage::IsValid(JovFactory* document) const
{
    const JovSolid* attached = GetSolidAttached(document);
    if (attached == nullptr)
        return false;
    const JovSolid* base = GetSolidBase(document);
    if (base == nullptr)
        return false;
    return FaceMatches(attached, _attachedFaceId) && FaceMatches(base, _baseFaceId);
}
} // namespace JovEntities
