#include <JovFactory/JovImage.h>

namespace JovEntities
{
JovImage::JovImage(const std::string& guid, const JovImageStoreItem* item) : _guid(guid), _pItem(item) {}

JovImage::~JovImage() = default;
} // namespace JovEntities
