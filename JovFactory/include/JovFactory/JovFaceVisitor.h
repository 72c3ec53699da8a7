#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/eSide.h>

#include <string>

namespace JovEntities
{
class JovFace;
class JovLogListener;
class JovShapeFoldable;

// Receives the faces of a foldable shape, each with the transformation that places it, from the
// shape's walk. Made for one query; owns nothing it walks, and copies share the shape and the
// listener.
class JovFaceVisitor
{
public:
    JovFaceVisitor() = default;
    explicit JovFaceVisitor(JovLogListener* listener) : _pListener(listener) {}
    JovFaceVisitor(const JovFaceVisitor&) = default;
    JovFaceVisitor& operator=(const JovFaceVisitor&) = default;
    virtual ~JovFaceVisitor() = default;

    virtual void Initialize(const JovShapeFoldable* shape) = 0;
    // from is null for the anchored face.
    virtual void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) = 0;
    virtual void Finish() = 0;
    // Whether the walk places the hinge inside the board's thickness for this visitor.
    virtual bool IsThicknessAware() const { return false; }
    // "f_" + the shape's export-safe name + "_" + the face id; empty without a shape or face.
    virtual std::string GetFaceName(const JovFace* face) const;
    // Export-safe shape name + "_" + the side's tag + ".png" for a textured side; else empty.
    virtual std::string GetTexturePath(const CGAL::eSide& side) const;

    void SetShape(const JovShapeFoldable* shape) { _pShape = shape; }
    const JovShapeFoldable* GetShape() const { return _pShape; }
    // Not owned; null makes the visitor silent.
    void SetListener(JovLogListener* listener) { _pListener = listener; }
    void writeInfo(const std::string& message) const;
    void writeError(const std::string& file, const long& line, const std::string& function,
                    const std::string& message) const;

    // "INT", "EXT", "EDGE", "ALL"; empty for any other value.
    static std::string GetExt(const CGAL::eSide& side);

protected:
    const JovShapeFoldable* _pShape = nullptr;
    JovLogListener* _pListener = nullptr;
};

// Empty bodies a derived visitor may call.
inline void JovFaceVisitor::Initialize(const JovShapeFoldable*) {}
inline void JovFaceVisitor::ProcessFace(const JovFace*, const JovFace*, const Aff_transformation_3&) {}
inline void JovFaceVisitor::Finish() {}
} // namespace JovEntities
