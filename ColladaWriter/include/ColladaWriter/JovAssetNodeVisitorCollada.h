#pragma once

#include <JovFactory/JovAssetNodeVisitor.h>

#include <XmlDom/CXmlNodeWrapper.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace JovEntities
{
class JovSolid;
} // namespace JovEntities

namespace Collada
{
class JovFactoryVisitorCollada;

// An asset's materials and one geometry per mesh (three-corner faces only). Made while the
// visit runs, written by WriteDeferred once it succeeded.
class JovAssetNodeVisitorColladaMesh : public JovEntities::JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitorColladaMesh(CXmlNodeWrapper& rootNode, JovEntities::JovLogListener* listener);
    JovAssetNodeVisitorColladaMesh(const JovAssetNodeVisitorColladaMesh&) = default;

    void Initialize(const JovEntities::JovShapeAsset* asset) override;
    void Finish() override {}
    void ProcessNode(const JovEntities::JovAssetNode*, const JovEntities::JovAssetNode*, const Aff_transformation_3&,
                     const Aff_transformation_3&) override
    {
    }
    void PostProcessNode(const JovEntities::JovAssetNode*, const Aff_transformation_3&) override {}

    void WriteDeferred();

private:
    CXmlNodeWrapper rootNode;
    std::vector<std::function<void()>> m_writes;
};

// An asset's node tree under a solid's inner node, each node with its own matrix and its meshes'
// instances bound to their materials.
class JovAssetNodeVisitorColladaNode : public JovEntities::JovAssetNodeVisitor
{
public:
    JovAssetNodeVisitorColladaNode(CXmlNodeWrapper& rootNode, CXmlNodeWrapper& parentNode,
                                   const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener);
    JovAssetNodeVisitorColladaNode(const JovAssetNodeVisitorColladaNode&) = default;

    void Initialize(const JovEntities::JovShapeAsset*) override {}
    void Finish() override {}
    void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode* parent,
                     const Aff_transformation_3&, const Aff_transformation_3&) override;
    void PostProcessNode(const JovEntities::JovAssetNode*, const Aff_transformation_3&) override {}

    // The solid's name part of node ids; a repetition's copy names its own.
    void SetNodeName(const std::string& name) { m_nodeName = name; }
    void WriteDeferred();

protected:
    void InsertAssetNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode* parent);
    CXmlNodeWrapper GetXmlNode(const JovEntities::JovAssetNode* node) const;

private:
    CXmlNodeWrapper rootNode;
    CXmlNodeWrapper& parentNode;
    const JovEntities::JovSolid* solid;
    std::string m_nodeName;
    std::map<std::pair<uint32_t, uint32_t>, CXmlNodeWrapper> nodeMap;
    std::vector<std::function<void()>> m_writes;
};
} // namespace Collada
