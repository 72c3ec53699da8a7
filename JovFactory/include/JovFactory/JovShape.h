#pragma once

#include <JovFactory/JovEntity3D.h>

namespace JovEntities
{
// Base of every 3D shape kind. Only what the entity model needs of shapes lives here so far:
// the classification every kind shares.
class JovShape : public JovEntity3D
{
public:
    JovShape(const unsigned int& id, JovFactoryBase* factory);

    bool Is2D() const override;
    bool Is3D() const override;
    bool IsType() const override;
    JovShape* asShape() override;
};
} // namespace JovEntities
