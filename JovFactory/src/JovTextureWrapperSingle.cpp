#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovTextureWrapperFactory.h>

#include <stdexcept>

namespace JovEntities
{
JovTextureWrapperSingle::JovTextureWrapperSingle() { ++_instanceCounter; }

JovTextureWrapperSingle::~JovTextureWrapperSingle() { --_instanceCounter; }

JovTextureWrapperSingle* JovTextureWrapperSingle::Instantiate() { return InstalledFactory().GetInstanceSingle(); }

JovTextureWrapperSingle* JovTextureWrapperSingle::Instantiate(const std::string& guid, JovFactory* factory)
{
    JovTextureWrapperSingle* wrapper = Instantiate();
    if (guid.empty())
        return wrapper;
    JovImageStore* store = factory != nullptr ? factory->GetImageStore() : nullptr;
    wrapper->SetImage(store != nullptr ? store->GetByGuid(guid) : nullptr);
    return wrapper;
}

JovTextureWrapperBase* JovTextureWrapperSingle::Clone(JovFactory* target) const
{
    JovTextureWrapperSingle* clone = InstalledFactory().GetInstanceSingle();
    clone->_textureType = _textureType;
    if (_pImage != nullptr)
        clone->_pImage.reset(_pImage->Clone(target));
    return clone;
}

unsigned int JovTextureWrapperSingle::GetPixelWidth() const { return _pImage != nullptr ? _pImage->GetWidth() : 0; }

unsigned int JovTextureWrapperSingle::GetPixelHeight() const { return _pImage != nullptr ? _pImage->GetHeight() : 0; }

bool JovTextureWrapperSingle::Write(const std::string&, const long&, const bool&, const bool&) const
{
    throw std::logic_error("JovTextureWrapperSingle::Write() not implemented.");
}

void JovTextureWrapperSingle::SetImage(const JovImage* image)
{
    // The replaced handle is destroyed, so its picture stops counting as used and is not saved.
    if (image != _pImage.get())
        _pImage.reset(image);
    _textureType = image != nullptr ? TEXTURE_REPEAT : TEXTURE_NONE;
    SetModified();
}

const std::string& JovTextureWrapperSingle::GetGuid() const
{
    static const std::string kNoGuid;
    return _pImage != nullptr ? _pImage->GetGuid() : kNoGuid;
}

double JovTextureWrapperSingle::GetAspectRatio() const
{
    if (_pImage == nullptr || _pImage->GetHeight() == 0)
        return 0.0;
    return static_cast<double>(_pImage->GetWidth()) / static_cast<double>(_pImage->GetHeight());
}
} // namespace JovEntities
