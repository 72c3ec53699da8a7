#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

namespace JovEntities
{
// Counts shapes (types), other 3D entities and 2D entities, each entity once.
class JovVisitorCounter : public JovFactoryVisitorConst
{
public:
    JovVisitorCounter();

    void Initialize(const JovFactoryBase* factory) override;
    bool Process(const JovEntity* entity) override;
    void Finish() override;

    int GetNoTypes() const { return _types; }
    int GetNo3D() const { return _entities3D; }
    int GetNo2D() const { return _entities2D; }

private:
    int _types;
    int _entities3D;
    int _entities2D;
};
} // namespace JovEntities
