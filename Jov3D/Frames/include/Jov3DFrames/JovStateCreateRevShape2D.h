#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

#include <string>

// Turns the profile of one group about an axis and opens the new shape; all in Initialize,
// after which the state ends and the view shows every group again.
class JovStateCreateRevShape2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32804;

    explicit JovStateCreateRevShape2D(const int& stateId = kStateId) : JovStateDefault2D(stateId) {}

    void Initialize(JovTools::JovStateManager* manager) override;

private:
    std::string _name;
};
