#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

// Deletes, in one undoable command, every entity under the clicked position.
class JovStateDelete2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32935;

    explicit JovStateDelete2D(const int& stateId = kStateId) : JovStateDefault2D(stateId) {}

    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    // Marks what a click would take.
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    std::string GetStatusText() const override;
};
