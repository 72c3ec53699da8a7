#pragma once

#include <JovTools/JovFaceVisitorExporter.h>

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

// Both face visitors make everything a face needs while the walk runs and keep the element
// writes for WriteDeferred: a face that throws thus leaves nothing of its solid in the document.
// The walk's Finish does not write, so the factory visitor decides after the walk succeeded.

// The library content of one foldable shape: the three side materials (with the texture image
// of each textured side) and one geometry per face with its four triangle groups, flat.
class JovFaceVisitorColladaMesh : public JovEntities::JovFaceVisitor
{
public:
    JovFaceVisitorColladaMesh(CXmlNodeWrapper& rootNode, JovEntities::JovLogListener* listener);
    JovFaceVisitorColladaMesh(const JovFaceVisitorColladaMesh&) = default;

    void Initialize(const JovEntities::JovShapeFoldable* shape) override;
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* parent,
                     const Aff_transformation_3& transformation) override;
    void Finish() override {}
    bool IsThicknessAware() const override { return false; }

    // Writes the images and elements made by the walk, once.
    void WriteDeferred();
    // An image could not be written; its side got the plain material.
    bool HasFailed() const { return m_failed; }

private:
    CXmlNodeWrapper& rootNode;
    std::vector<std::function<void()>> m_writes;
    bool m_failed = false;
};

// The face node tree of one placed solid of a foldable shape: one node per face under the node
// of the face it hangs on, rotated about their fold, with one angle animation per hanging face
// (when frozen, the bent fold band is added instead; animated, the band is skinned to the face
// nodes on both sides of its fold).
class JovFaceVisitorColladaNode : public JovTools::JovFaceVisitorExporter
{
public:
    JovFaceVisitorColladaNode(CXmlNodeWrapper& rootNode, CXmlNodeWrapper& shapeNode, const JovEntities::JovSolid* solid,
                              JovEntities::JovLogListener* listener);
    JovFaceVisitorColladaNode(const JovFaceVisitorColladaNode&) = default;

    void Initialize(const JovEntities::JovShapeFoldable*) override {}
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* parent,
                     const Aff_transformation_3& transformation) override;
    void Finish() override {}
    bool IsThicknessAware() const override { return false; }
    const JovTools::JovGenericExporter* GetExporter() const override;
    std::vector<std::pair<double, double>> GetValueArray(const JovEntities::JovSolid* solid,
                                                         const JovEntities::JovFace* face,
                                                         const JovEntities::JovFace* parent) const override;

    // The solid's name part of node ids (S); a repetition's copy names its own.
    void SetNodeName(const std::string& name) { m_nodeName = name; }
    void WriteDeferred();

    // The node written for face on this solid; shapeNode for none or a face not written yet.
    CXmlNodeWrapper GetXmlNode(const JovEntities::JovFace* face) const;

    // The rotation text "x y z angle": six significant digits, "C" locale, "-0" kept.
    static std::string RotationText(const Vector_3& axis, double angle);
    // Every key pair split into steps equal parts, the last key kept.
    static std::vector<std::pair<double, double>> Resample(const std::vector<std::pair<double, double>>& keys,
                                                           unsigned int steps);

private:
    CXmlNodeWrapper& rootNode;
    CXmlNodeWrapper& shapeNode;
    const JovEntities::JovSolid* solid;
    std::string m_nodeName;
    std::map<std::pair<uint32_t, uint32_t>, CXmlNodeWrapper> faceNodes;
    std::map<uint32_t, Vector_3> faceTranslations;
    // Each face node's matrix in the shape node's frame at the default time.
    std::map<uint32_t, Aff_transformation_3> faceMatrices;
    std::vector<std::function<void()>> m_writes;
};
} // namespace Collada
