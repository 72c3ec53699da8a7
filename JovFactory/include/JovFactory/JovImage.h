#pragma once

#include <string>

namespace JovEntities
{
class JovImageStoreItem;

// A handle on one picture of the design's image store, owned by whoever received it (a
// bitmap, a texture). Only stores make handles. So far it holds the key and the item; the
// store and its items come with the imaging layer.
class JovImage
{
public:
    JovImage(const JovImage&) = delete;
    JovImage& operator=(const JovImage&) = delete;
    virtual ~JovImage();

protected:
    JovImage(const std::string& guid, const JovImageStoreItem* item);

    std::string _guid;
    const JovImageStoreItem* _pItem;
};
} // namespace JovEntities
