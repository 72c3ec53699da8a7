#pragma once

#include <JovFactory/JovFoldingStrategy.h>

namespace JovEntities
{
// Places every fold at one fold status (0 the flat blank, 1 the last step).
class JovStrategyFoldStatus : public JovFoldingStrategy
{
public:
    explicit JovStrategyFoldStatus(const double& foldStatus = 0.0) : _foldStatus(foldStatus) {}

    // A container passing itself as the entity imposes its own fold status.
    double GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool& readOnly) const override;
    JovPosition GetPosition(const JovEntity3D* entity) const override;
    bool IsCompleted() const override { return false; }
    enuType GetType() const override { return FOLD_STATUS; }

    void SetFoldStatus(const double& foldStatus) { _foldStatus = foldStatus; }
    const double& GetFoldStatus() const { return _foldStatus; }

private:
    double _foldStatus;
};
} // namespace JovEntities
