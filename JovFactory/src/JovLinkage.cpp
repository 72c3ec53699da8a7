/*
 * Holds the solid and face ids that join an attached solid to a base solid, with -1 for an id that
 * is not set.
 */
#include <JovFactory/JovLinkage.h>

namespace JovEntities
{
JovLinkage::JovLinkage() : _attachedSolidId(-1), _baseSolidId(-1), _attachedFaceId(-1), _baseFaceId(-1) {}

JovLinkage::JovLinkage(int attachedSolidId, int baseSolidId, int attachedFaceId, int baseFaceId)
    : _attachedSolidId(attachedSolidId), _baseSolidId(baseSolidId), _attachedFaceId(attachedFaceId),
      _baseFaceId(baseFaceId)
{
}

JovLinkage::JovLinkage(const JovLinkage& other) = default;

JovLinkage& JovLinkage::operator=(const JovLinkage& other) = default;

JovLinkage::~JovLinkage() = default;

// The caller owns the returned copy.
JovLinkage* JovLinkage::Clone() const { return new JovLinkage(*this); }

void JovLinkage::Reset() { *this = JovLinkage(); }

bool JovLinkage::IsLinked(JovFactory* document) const
{
    // Only solid ids are tested here: a face id of -1 is valid for a shape that is not foldable,
    // and IsValid decides that.
    if (_attachedSolidId == -1 || _baseSolidId == -1)
        return false;
    return IsValid(document);
}
} // namespace JovEntities
