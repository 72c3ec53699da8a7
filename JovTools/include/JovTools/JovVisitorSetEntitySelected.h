#pragma once

#include <JovFactory/JovFactoryVisitor.h>

namespace JovTools
{
// Selects the entity with one id and deselects every other visited entity.
class JovVisitorSetEntitySelected : public JovEntities::JovFactoryVisitor
{
public:
    // Id 0.
    JovVisitorSetEntitySelected();
    explicit JovVisitorSetEntitySelected(const JovEntities::JovEntity* entity);
    explicit JovVisitorSetEntitySelected(const unsigned int& id);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

private:
    unsigned int _id;
};
} // namespace JovTools
