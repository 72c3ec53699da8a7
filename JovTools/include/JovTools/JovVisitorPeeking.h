#pragma once

#include <JovFactory/JovFactoryVisitor.h>

namespace JovTools
{
// Base of visitors that look at a design without collecting anything.
class JovVisitorPeeking : public JovEntities::JovFactoryVisitor
{
public:
    void Finish() override;

    // Called when a peek starts; does nothing here.
    virtual void Peek();
    // Whether the walk may go on; always here.
    virtual bool CanContinue();
};
} // namespace JovTools
