#pragma once

#include <JovFactory/JovImage.h>

#include <string>

class QImage;
class JovImageStoreGdiplus;

// A handle on a picture of a JovImageStoreGdiplus; only the store makes them.
class JovImageGdiPlus : public JovEntities::JovImage
{
public:
    ~JovImageGdiPlus() override;

    // The opaque bitmap of the item behind the handle (owned by the item); null when that item
    // is not a JovImageStoreItemGdiplus or is empty.
    const QImage* GetInnerBitmap() const;

protected:
    JovImageGdiPlus(const std::string& guid, const JovEntities::JovImageStoreItem* item);

    friend class JovImageStoreGdiplus;
};
