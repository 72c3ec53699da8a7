#pragma once

#include <string>

namespace JovEntities
{
class JovFactory;
class JovImageStoreItem;

// A handle on one picture of the design's image store, owned by whoever received it (a
// bitmap, a texture). It counts as one user of its item for as long as it lives. Only stores
// make handles; the concrete image of the imaging layer adds access to its platform bitmap.
class JovImage
{
public:
    JovImage(const JovImage&) = delete;
    JovImage& operator=(const JovImage&) = delete;
    virtual ~JovImage();

    virtual const unsigned int& GetWidth() const;
    virtual const unsigned int& GetHeight() const;
    // Height over width.
    virtual double GetAspectRatio() const;
    // A handle on the same picture in the target's image store, loaded there when missing;
    // null when the target has no store or the picture cannot be loaded. The caller owns it.
    virtual const JovImage* Clone(JovFactory* target) const;

    // Counts one write of the picture (the store's write count), then gives its key.
    const std::string& GetGuid() const;

protected:
    // Tells item that it has one user more; item may be null (a handle on nothing).
    JovImage(const std::string& guid, const JovImageStoreItem* item);

    std::string _guid;
    const JovImageStoreItem* _pItem;
};
} // namespace JovEntities
