#pragma once

#include <JovFactory/JovFactoryVisitor.h>

namespace JovTools
{
// Selects, deselects or inverts the selection of every visited entity.
class JovVisitorSelectEntities : public JovEntities::JovFactoryVisitor
{
public:
    enum enuSelectType : int
    {
        SELECT_ALL = 0,
        DESELECT_ALL = 1,
        INVERT = 2
    };

    // Any other value leaves every flag as it was.
    explicit JovVisitorSelectEntities(const enuSelectType& type);

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

private:
    enuSelectType _type;
};
} // namespace JovTools
