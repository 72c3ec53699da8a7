#include <JovFactory/JovTextureWrapperBase.h>

namespace JovEntities
{
namespace
{
JovTextureWrapperFactory* g_instanceFactory = nullptr;
}

void JovTextureWrapperBase::SetInstanceFactory(JovTextureWrapperFactory* factory) { g_instanceFactory = factory; }

JovTextureWrapperFactory* JovTextureWrapperBase::GetInstanceFactory() { return g_instanceFactory; }
} // namespace JovEntities
