#pragma once

#include <JovFactory/JovImageStore.h>

#include <string>

// The image store of every 64-bit program that holds a design: its items are
// JovImageStoreItemGdiplus, its handles JovImageGdiPlus.
class JovImageStoreGdiplus : public JovEntities::JovImageStore
{
public:
    JovImageStoreGdiplus();
    ~JovImageStoreGdiplus() override;

    // Loads the program's bitmap resource under key (simplified); a picture already filed under
    // that key takes the new pixels, and its handles stay valid. A new handle (owned by the
    // caller), or null when the resource cannot be loaded (the store unchanged).
    virtual const JovEntities::JovImage* LoadFromResource(const std::string& key, const unsigned int& resourceId);

protected:
    const JovEntities::JovImage* InstantiateJovImage(const std::string& guid,
                                                     const JovEntities::JovImageStoreItem* item) const override;
    JovEntities::JovImageStoreItem* InstantiateNewStoreItem() override;
};
