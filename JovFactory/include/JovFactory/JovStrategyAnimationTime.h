#pragma once

#include <JovFactory/JovStrategyAnimation.h>

namespace JovEntities
{
// An animation that also keeps a time value given from outside; the time it reports stays the
// one of its current position.
class JovStrategyAnimationTime : public JovStrategyAnimation
{
public:
    JovStrategyAnimationTime() = default;

    void SetTime(const double& time) { _time = time; }
    const double& GetStoredTime() const { return _time; }

private:
    double _time = 0.0;
};
} // namespace JovEntities
