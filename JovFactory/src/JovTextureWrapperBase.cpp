#include <JovFactory/JovTextureWrapperBase.h>

#include <JovFactory/JovShape.h>
#include <JovFactory/JovTITexture.h>
#include <JovFactory/JovTextureWrapperFactory.h>

#include <Journal/CGlobalLog.h>

#include <boost/algorithm/string/predicate.hpp>

#include <stdexcept>

namespace JovEntities
{
namespace
{
const char* const kTypeNames[] = {"TEXTURE_NONE", "TEXTURE_FILL", "TEXTURE_REPEAT"};
}

std::unique_ptr<JovTextureWrapperFactory> JovTextureWrapperBase::_instanceFactory;
unsigned int JovTextureWrapperBase::_instanceCounter = 0;
unsigned int JovTextureWrapperBase::_textureCounter = 0;
std::set<const JovTextureWrapperBase*> JovTextureWrapperBase::_liveWrappers;

JovTextureWrapperBase::JovTextureWrapperBase() : _textureType(TEXTURE_NONE), _pParent(nullptr)
{
    _liveWrappers.insert(this);
}

JovTextureWrapperBase::~JovTextureWrapperBase() { _liveWrappers.erase(this); }

std::vector<unsigned int> JovTextureWrapperBase::TakeTextureIds(const JovGraphics* renderer)
{
    std::vector<unsigned int> ids;
    for (const JovTextureWrapperBase* wrapper : _liveWrappers)
    {
        auto found = wrapper->_textureIds.find(renderer);
        if (found == wrapper->_textureIds.end())
            continue;
        ids.push_back(found->second);
        wrapper->_textureIds.erase(found);
    }
    return ids;
}

void JovTextureWrapperBase::SetInstanceFactory(JovTextureWrapperFactory* factory)
{
    if (factory != _instanceFactory.get())
        _instanceFactory.reset(factory);
}

const unsigned int& JovTextureWrapperBase::GetCount() { return _instanceCounter; }

const JovTextureWrapperFactory& JovTextureWrapperBase::InstalledFactory()
{
    if (_instanceFactory == nullptr)
        throw std::runtime_error("No JovTextureWrapperFactory defined to instantiate JovTextureWrappers");
    return *_instanceFactory;
}

void JovTextureWrapperBase::SetParent(JovShape* shape) { _pParent = shape; }

void JovTextureWrapperBase::SetModified()
{
    ClearTextures();
    if (_pParent != nullptr)
        _pParent->SetModified(true);
}

JovTITexture* JovTextureWrapperBase::GetCachedTITexture() const { return _pCachedTexture.get(); }

void JovTextureWrapperBase::SetCachedTITexture(JovTITexture* texture) const
{
    if (texture != _pCachedTexture.get())
        _pCachedTexture.reset(texture);
}

void JovTextureWrapperBase::ClearTextures() { _pCachedTexture.reset(); }

void JovTextureWrapperBase::SetTextureType(const enuTextureType& type) { _textureType = type; }

void JovTextureWrapperBase::SetTextureId(const JovGraphics* renderer, const unsigned int& id) const
{
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "JovEntities::JovTextureWrapperBase::SetTextureId", nsCLog::INFO,
                                  "Texture Id = " + std::to_string(id));
    _textureIds[renderer] = id;
}

bool JovTextureWrapperBase::FindTextureId(const JovGraphics* renderer, unsigned int& id) const
{
    auto found = _textureIds.find(renderer);
    if (found == _textureIds.end())
        return false;
    id = found->second;
    return true;
}

JovTextureWrapperBase::enuTextureType JovTextureWrapperBase::StringToTextureType(const std::string& text)
{
    for (int type = TEXTURE_FILL; type <= TEXTURE_REPEAT; ++type)
        if (boost::algorithm::iequals(text, kTypeNames[type]))
            return static_cast<enuTextureType>(type);
    return TEXTURE_NONE;
}

std::string JovTextureWrapperBase::TextureTypeToString(const enuTextureType& type)
{
    return (type == TEXTURE_FILL || type == TEXTURE_REPEAT) ? kTypeNames[type] : kTypeNames[TEXTURE_NONE];
}
} // namespace JovEntities
