/*
 * Adds an optional linkage between solids and faces to a position. The linkage is owned
 * exclusively: copying clones it, and setting a new one destroys the old. Interpolation works on
 * the position part and returns a result without a linkage.
 */
#include <JovFactory/JovPositionLink.h>

namespace JovEntities
{
namespace
{
// A null linkage stays null, so copying an unlinked position needs no special case.
std::unique_ptr<JovLinkage> CloneOf(const JovLinkage* linkage)
{
    return std::unique_ptr<JovLinkage>(linkage ? linkage->Clone() : nullptr);
}
} // namespace

JovPositionLink::JovPositionLink() = default;

JovPositionLink::JovPositionLink(const JovPosition& position) : JovPosition(position) {}

JovPositionLink::JovPositionLink(const JovPositionLink& other)
    : JovPosition(other), _pLinkage(CloneOf(other._pLinkage.get()))
{
}

JovPositionLink::JovPositionLink(const Aff_transformation_3& T, double foldStatus)
    : JovPosition(JovPosition::FromTransformation(T, foldStatus))
{
}

JovPositionLink& JovPositionLink::operator=(const JovPositionLink& other)
{
    if (this == &other)
        return *this;
    JovPosition::operator=(other);
    _pLinkage = CloneOf(other._pLinkage.get());
    return *this;
}

JovPositionLink::~JovPositionLink() = default;

// Without a document the mere presence of a linkage counts; with one, the linkage must also be
// valid in it.
bool JovPositionLink::Linked(JovFactory* document) const
{
    if (!_pLinkage)
        return false;
    if (document == nullptr)
        return true;
    return _pLinkage->IsValid(document);
}

void JovPositionLink::SetLink(JovLinkage* linkage)
{
    // Ownership of the argument passes to this object. Passing the linkage already held must stop
    // here, because ClearLink would delete it before reset adopts it again; passing null just
    // removes the link.
    if (linkage == _pLinkage.get())
        return;
    ClearLink();
    _pLinkage.reset(linkage);
}

void JovPositionLink::SetLink(int attachedSolidId, int baseSolidId, int attachedFaceId, int baseFaceId)
{
    ClearLink();
    _pLinkage = std::make_unique<JovLinkage>(attachedSolidId, baseSolidId, attachedFaceId, baseFaceId);
}

void JovPositionLink::ClearLink() { _pLinkage.reset(); }

const JovLinkage* JovPositionLink::GetLink() const { return _pLinkage.get(); }

JovPosition JovPositionLink::interpolate(const std::vector<JovPositionLink>& positions, int index, double t,
                                         JovFactory* /*document*/)
{
    // The caller must ensure that index is not negative and index + 1 is below the size, as vector
    // indexing is unchecked.
    return JovPosition::interpolate(positions[index], positions[index + 1], t);
}
} // namespace JovEntities
