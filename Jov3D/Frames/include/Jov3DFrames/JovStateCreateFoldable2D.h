#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

#include <memory>
#include <string>

namespace JovEntities
{
class JovShapeFoldable;
}

namespace JovTools
{
class JovVisitorTopologyBuilder;
}

// Turns one group of the flat drawing into a foldable shape: the group dialog with the
// tolerances of "Settings", the topology builder under a progress window, a click on the base
// face, then one click on a crease of each closed loop of faces (drawn green) until none is
// left; the new shape opens in its own window and the state ends. Until the builder has ended
// successfully, clicks do nothing.
class JovStateCreateFoldable2D : public JovStateDefault2D
{
public:
    static constexpr int kStateId = 32803;

    explicit JovStateCreateFoldable2D(const int& stateId = kStateId);
    ~JovStateCreateFoldable2D() override;

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    std::string GetStatusText() const override;

    int GetPhase() const { return _phase; }
    const JovTools::JovVisitorTopologyBuilder* GetBuilder() const { return _builder.get(); }

private:
    void Finish(JovTools::JovStateManager* manager);
    JovEntities::JovShapeFoldable* BuildShape(JovTools::JovStateManager* manager);

    std::unique_ptr<JovTools::JovVisitorTopologyBuilder> _builder;
    std::string _partName;
    int _phase = 0;
    double _defaultFoldAngle = 90.0;
    double _thickness = 1.0;
};
