#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

#include <string>

// Sweeps the profile of one group straight along a length, under a progress window, and opens
// the new shape; all in Initialize, after which the state ends.
class JovStateCreateExtrusionShape2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32805;

    explicit JovStateCreateExtrusionShape2D(const int& stateId = kStateId) : JovStateDefault2D(stateId) {}

    void Initialize(JovTools::JovStateManager* manager) override;

private:
    std::string _name;
};
