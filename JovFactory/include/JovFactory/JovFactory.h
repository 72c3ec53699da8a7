#pragma once

#include <JovFactory/JovFactoryBase.h>

namespace JovEntities
{
// The design document: the factory base with the operations that know every entity kind.
class JovFactory : public JovFactoryBase
{
public:
    JovFactory() = default;
};
} // namespace JovEntities
