#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

namespace JovEntities
{
class JovGraphics;
}

namespace JovTools
{
// Empties the display caches of every shape of a design (after the renderer changed), but those
// of the renderer kept (null keeps none).
class JovVisitorClearCache : public JovEntities::JovFactoryVisitorConst
{
public:
    explicit JovVisitorClearCache(const JovEntities::JovGraphics* kept = nullptr);

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;

private:
    const JovEntities::JovGraphics* _kept;
};
} // namespace JovTools
