#pragma once

#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovPosition.h>

#include <memory>
#include <vector>

namespace JovEntities
{
class JovFactory;

// A solid's position at one step, which may attach the solid to a face of another solid.
// Copies own a clone of the linkage.
class JovPositionLink : public JovPosition
{
public:
    JovPositionLink();
    JovPositionLink(const JovPosition& position);
    JovPositionLink(const JovPositionLink& other);
    JovPositionLink(const Aff_transformation_3& T, double foldStatus);
    JovPositionLink& operator=(const JovPositionLink& other);
    ~JovPositionLink() override;

    // False without a linkage; true with one when document is null; else the linkage's IsValid.
    virtual bool Linked(JovFactory* document) const;
    // Takes ownership; the linkage held before is deleted unless it is this one.
    virtual void SetLink(JovLinkage* linkage);
    virtual void SetLink(int attachedSolidId, int baseSolidId, int attachedFaceId, int baseFaceId);
    virtual void ClearLink();
    virtual const JovLinkage* GetLink() const;

    using JovPosition::interpolate;
    // positions[index] to positions[index + 1] at t; linkages are not looked at. The caller
    // guarantees index + 1 < positions.size().
    static JovPosition interpolate(const std::vector<JovPositionLink>& positions, int index, double t,
                                   JovFactory* document);

private:
    std::unique_ptr<JovLinkage> _pLinkage;
};
} // namespace JovEntities
