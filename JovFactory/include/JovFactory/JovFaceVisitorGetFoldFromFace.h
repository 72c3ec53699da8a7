#pragma once

#include <JovFactory/JovFaceVisitor.h>

namespace JovEntities
{
class JovFold;

// Finds the fold by which the face with a given id hangs on the face the walk reached it from.
class JovFaceVisitorGetFoldFromFace : public JovFaceVisitor
{
public:
    // Throws for the ids 0 and 1.
    explicit JovFaceVisitorGetFoldFromFace(const unsigned int& faceId);

    void Initialize(const JovShapeFoldable* shape) override;
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override;
    // Throws "Failed to retrieve fold from face id = " and the id when no fold was found.
    void Finish() override;
    JovFold* GetFold() const;

private:
    unsigned int _faceId;
    JovFold* _pFold = nullptr;
};
} // namespace JovEntities
