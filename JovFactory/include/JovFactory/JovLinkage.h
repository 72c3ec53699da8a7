#pragma once

namespace JovEntities
{
class JovFactory;
class JovSolid;

// From one step on, a solid (attached) follows a face of another solid (base). Ids of -1 mean
// none. Solids are looked up by id in the document on every call and never remembered, so a
// linkage cannot hold on to a solid that was removed.
class JovLinkage
{
public:
    JovLinkage();
    JovLinkage(int attachedSolidId, int baseSolidId, int attachedFaceId, int baseFaceId);
    JovLinkage(const JovLinkage& other);
    JovLinkage& operator=(const JovLinkage& other);
    virtual ~JovLinkage();

    // A new linkage with the same ids, owned by the caller.
    JovLinkage* Clone() const;
    void Reset();

    int GetAttachedSolidId() const { return _attachedSolidId; }
    int GetBaseSolidId() const { return _baseSolidId; }
    int GetAttachedFaceId() const { return _attachedFaceId; }
    int GetBaseFaceId() const { return _baseFaceId; }

    // The solid with that id in the document, or null.
    const JovSolid* GetSolidAttached(JovFactory* document) const;
    const JovSolid* GetSolidBase(JovFactory* document) const;

    // False when either solid id is -1, otherwise IsValid.
    virtual bool IsLinked(JovFactory* document) const;
    // Both solids exist and each face id names a face of its solid's foldable shape (or is -1
    // for a shape of another kind).
    virtual bool IsValid(JovFactory* document) const;

private:
    int _attachedSolidId;
    int _baseSolidId;
    int _attachedFaceId;
    int _baseFaceId;
};
} // namespace JovEntities
