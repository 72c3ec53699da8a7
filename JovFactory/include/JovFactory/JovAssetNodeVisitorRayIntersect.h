#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace JovEntities
{
// Every hit of a ray on the triangular faces of one node's meshes: per hit the contact in the
// caller's frame and in the node's mesh coordinates, nearest first once the walk is finished.
// It accumulates: one object serves one walk.
class JovAssetNodeVisitorRayIntersect : public JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitorRayIntersect(const int32_t& nodeId, const JovBasics::JovRay& ray);

    void Initialize(const JovShapeAsset* asset) override;
    void Finish() override;
    void ProcessNode(const JovAssetNode* node, const JovAssetNode* parent, const Aff_transformation_3& local,
                     const Aff_transformation_3& accumulated) override;
    virtual bool HasContact() const;
    // DEFAULT when nothing was hit.
    virtual JovBasics::JovContactPoint GetFirstContact() const;
    virtual JovBasics::JovContactPoint GetSecondContact() const;

private:
    int32_t _nodeId;
    JovBasics::JovRay _ray;
    std::vector<std::pair<JovBasics::JovContactPoint, JovBasics::JovContactPoint>> _contacts;
};
} // namespace JovEntities
