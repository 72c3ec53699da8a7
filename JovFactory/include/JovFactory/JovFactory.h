#pragma once

#include <JovFactory/JovFactoryBase.h>

namespace JovEntities
{
// The document model of a design. So far only the container that entities clone themselves
// into; shapes, assemblies and listeners come with the document.
class JovFactory : public JovFactoryBase
{
public:
    JovFactory() = default;
};
} // namespace JovEntities
