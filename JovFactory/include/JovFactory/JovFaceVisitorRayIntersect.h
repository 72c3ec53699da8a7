#pragma once

#include <JovFactory/JovFaceVisitorDrawing.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>

#include <utility>
#include <vector>

namespace JovEntities
{
// Where a picking ray meets one face's exterior or interior surface: each contact both in
// scene coordinates and in the face's own coordinates, nearest first.
class JovFaceVisitorRayIntersect : public JovFaceVisitorDrawing
{
public:
    typedef std::pair<JovBasics::JovContactPoint, JovBasics::JovContactPoint> ContactPair;

    JovFaceVisitorRayIntersect(const int& faceId, const JovBasics::JovRay& ray);

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    // Sorts the contacts by their distance to the ray's start.
    void Finish() override;
    // Always empty.
    std::vector<Segment_2> GetSegments() const override { return _segments; }
    virtual bool HasContact() const { return !_contacts.empty(); }
    // The nearest contact in scene coordinates; DEFAULT when there is none.
    virtual JovBasics::JovContactPoint GetFirstContact() const;
    // The same contact in the face's coordinates; DEFAULT when there is none.
    virtual JovBasics::JovContactPoint GetSecondContact() const;
    // Always empty.
    virtual std::vector<Triangle_3> GetTriangles() const { return _triangles; }

private:
    int _faceId;
    JovBasics::JovRay _ray;
    std::vector<ContactPair> _contacts;
    std::vector<Segment_2> _segments;
    std::vector<Triangle_3> _triangles;
};
} // namespace JovEntities
