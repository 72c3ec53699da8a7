#pragma once

#include <Jov3DViews/Jov3DView.h>

#include <JovFactory/JovAssemblyListener.h>

#include <functional>

class CDlgEditSolidParent;

namespace JovEntities
{
class JovAssembly;
class JovDimension;
class JovStrategyAnimationAssembly;
} // namespace JovEntities

// The view of one assembly of the document, animated by an assembly strategy. Every resize
// refits the assembly.
class CJov3DViewAssembly : public CJov3DView, public JovEntities::JovAssemblyListener
{
public:
    explicit CJov3DViewAssembly(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CJov3DViewAssembly() override;

    // The document's assembly with the view's id; null once it is gone (nothing is drawn then,
    // and the view closes its frame when told of the removal).
    JovEntities::JovAssembly* GetAssembly() const;
    void SetAssemblyId(unsigned int id) { _assemblyId = id; }
    // A view made before its assembly (the window of a new design, whose first assembly comes
    // with its first 3D view) follows the assembly once it is there: the view hears of its
    // changes and the strategy plays its steps.
    void FollowAssembly();
    // The strategy playing the view's assembly, which it follows first (the assembly may have
    // come since, by any command); null without an assembly or a strategy, so that nothing asks
    // an animation that has no steps to tell of.
    JovEntities::JovStrategyAnimationAssembly* GetAnimation();
    unsigned int GetAssemblyId() const { return _assemblyId; }
    // Tells the player form of a removed step (the step before it); set by the frame.
    std::function<void(int)> onStepRemoved;
    // Opens the edit dialog of a picked dimension; set by the frame.
    std::function<void(JovEntities::JovDimension*)> onEditDimension;
    // The player form beside the view (not owned; null when none); set by the frame.
    void SetPlayer(CDlgEditSolidParent* player) { _pPlayer = player; }
    CDlgEditSolidParent* GetPlayer() const { return _pPlayer; }

    void OnInitialUpdate() override;
    void OnDestroyView() override;
    void SizeGL(int width, int height) override;
    void DrawModel(CJovGraphicsOpenGL* renderer) override;
    bool Bbox(double corners[8][3]) override;
    void ClearCaches() override;
    JovStateManager3D* CreateStateManager() override;

    // The view and its strategy leave the assembly; the view draws nothing afterwards.
    void OnFactoryDestroyed(JovEntities::JovFactory* factory) override;
    void OnEntityRemoved(JovEntities::JovFactory* factory, JovEntities::JovEntity* entity) override;
    void OnAssemblyRemoved(JovEntities::JovFactory* factory, JovEntities::JovAssembly* assembly) override;

    void OnSolidAdded(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override;
    void OnSolidRemoved(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override;
    void OnDimensionAdded(JovEntities::JovDimension* dimension) override;
    void OnDimensionRemoved(JovEntities::JovDimension* dimension) override;
    void OnStepAdded(const unsigned int& noSteps, const unsigned int& step) override;
    void OnStepRemoved(const unsigned int& noSteps, const unsigned int& step) override;

private:
    void DetachFromAssembly();

    unsigned int _assemblyId = 0;
    CDlgEditSolidParent* _pPlayer = nullptr;
    JovEntities::JovAssembly* _pListenedAssembly = nullptr;
};
