#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

namespace JovTools
{
// Empties the display caches of every shape of a design (after the renderer changed).
class JovVisitorClearCache : public JovEntities::JovFactoryVisitorConst
{
public:
    JovVisitorClearCache();

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;
};
} // namespace JovTools
