#pragma once

#include <JovFactory/JovFoldingStrategy.h>

#include <memory>

namespace JovEntities
{
class JovStrategyAngleStepDefinition;
class JovStrategyAnimation;

// Holds one current strategy of a chosen type; always holds one.
class JovFoldingStrategyFactory
{
public:
    // Starts with a foldable animation.
    JovFoldingStrategyFactory();
    JovFoldingStrategyFactory(const JovFoldingStrategyFactory&) = delete;
    JovFoldingStrategyFactory& operator=(const JovFoldingStrategyFactory&) = delete;
    virtual ~JovFoldingStrategyFactory();

    // Keeps the very same strategy for the current type; makes a new one for the foldable
    // animation and the angle-step definition. Any other type throws "Setting unknown folding
    // strategy type!" and keeps the current strategy.
    void SetFoldingStrategyType(const JovFoldingStrategy::enuType& type);
    JovFoldingStrategy::enuType GetFoldingStrategyType() const;
    JovFoldingStrategy* GetFoldingStrategy() const { return _pStrategy.get(); }
    // Null when the current strategy is not of that kind.
    JovStrategyAnimation* GetFoldingStrategyAnimation() const;
    JovStrategyAngleStepDefinition* GetFoldingStrategyAngleStepDefinition() const;

private:
    std::unique_ptr<JovFoldingStrategy> _pStrategy;
};
} // namespace JovEntities
