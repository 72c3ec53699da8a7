#pragma once

#include <JovFactory/JovFactoryVisitor.h>

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class JovEntity2D;
}

namespace JovTools
{
// Window selection: the 2D entities whose box overlaps the window, touching edges included, so
// an entity partly outside is picked too.
class JovVisitorPickInsideBox : public JovEntities::JovFactoryVisitor
{
public:
    explicit JovVisitorPickInsideBox(const Bbox_2& box);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

    const std::vector<JovEntities::JovEntity2D*>& GetEntities() const { return _entities; }

private:
    std::vector<JovEntities::JovEntity2D*> _entities;
    Bbox_2 _box;
};
} // namespace JovTools
