/*
 * Owns the one current folding strategy and swaps it when another type is asked for. It starts
 * with the foldable animation, and a refused type throws, so a strategy is in place from
 * construction on. Pointers from the getters stay owned here and dangle once the type changes.
 */
#include <JovFactory/JovFoldingStrategyFactory.h>

#include <JovFactory/JovStrategyAngleStepDefinition.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>

#include <stdexcept>

namespace JovEntities
{
JovFoldingStrategyFactory::JovFoldingStrategyFactory() : _pStrategy(std::make_unique<JovStrategyAnimationFoldable>()) {}

JovFoldingStrategyFactory::~JovFoldingStrategyFactory() = default;

void JovFoldingStrategyFactory::SetFoldingStrategyType(const JovFoldingStrategy::enuType& type)
{
    // Asking for the current type keeps the same object, along with its state and the pointers
    // already handed out.
    if (_pStrategy != nullptr && _pStrategy->GetType() == type)
        return;
    // Checked before the current strategy goes, so a refused type leaves it in place.
    if (type == JovFoldingStrategy::ANIMATION_FOLDABLE)
        _pStrategy = std::make_unique<JovStrategyAnimationFoldable>();
    else if (type == JovFoldingStrategy::ANGLE_STEP_DEFINITION)
        _pStrategy = std::make_unique<JovStrategyAngleStepDefinition>();
    else
        throw std::invalid_argument("Setting unknown folding strategy type!");
}

JovFoldingStrategy::enuType JovFoldingStrategyFactory::GetFoldingStrategyType() const { return _pStrategy->GetType(); }

// Gives null when the current strategy is not of this class, so callers must test the result.
JovStrategyAnimation* JovFoldingStrategyFactory::GetFoldingStrategyAnimation() const
{
    return dynamic_cast<JovStrategyAnimation*>(_pStrategy.get());
}

JovStrategyAngleStepDefinition* JovFoldingStrategyFactory::GetFoldingStrategyAngleStepDefinition() const
{
    return dynamic_cast<JovStrategyAngleStepDefinition*>(_pStrategy.get());
}
} // namespace JovEntities
