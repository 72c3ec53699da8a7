#pragma once

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovFace;
class JovLogListener;
class JovShapeFoldable;

// Receives the faces of a foldable shape, each with the transformation that places it, from the
// shape's walk. Made for one query; owns nothing it walks.
class JovFaceVisitor
{
public:
    explicit JovFaceVisitor(JovLogListener* listener = nullptr) : _pListener(listener) {}
    JovFaceVisitor(const JovFaceVisitor&) = default;
    JovFaceVisitor& operator=(const JovFaceVisitor&) = default;
    virtual ~JovFaceVisitor() = default;

    virtual void Initialize(const JovShapeFoldable* shape) = 0;
    // from is null for the anchored face.
    virtual void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) = 0;
    virtual void Finish() = 0;
    // Whether the walk places the hinge inside the board's thickness for this visitor.
    virtual bool IsThicknessAware() const { return false; }

    void SetShape(const JovShapeFoldable* shape) { _pShape = shape; }
    const JovShapeFoldable* GetShape() const { return _pShape; }

protected:
    const JovShapeFoldable* _pShape = nullptr;
    JovLogListener* _pListener;
};

// Empty bodies a derived visitor may call.
inline void JovFaceVisitor::Initialize(const JovShapeFoldable*) {}
inline void JovFaceVisitor::ProcessFace(const JovFace*, const JovFace*, const Aff_transformation_3&) {}
inline void JovFaceVisitor::Finish() {}
} // namespace JovEntities
