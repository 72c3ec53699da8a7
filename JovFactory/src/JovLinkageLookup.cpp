#include <JovFactory/JovLinkage.h>

// Looking solids up needs the document's assemblies and their solids. No document type can hold
// a solid yet, so no id resolves and no linkage is valid; these three bodies become the lookup
// through SolidRetriever::GetById and the face check of the foldable shapes when those exist.
namespace JovEntities
{
const JovSolid* JovLinkage::GetSolidAttached(JovFactory* /*document*/) const { return nullptr; }

const JovSolid* JovLinkage::GetSolidBase(JovFactory* /*document*/) const { return nullptr; }

bool JovLinkage::IsValid(JovFactory* document) const
{
    return GetSolidAttached(document) != nullptr && GetSolidBase(document) != nullptr;
}
} // namespace JovEntities
