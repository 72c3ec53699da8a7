#pragma once

#include <Jov3DViews/Jov3DView.h>

#include <JovBasics/JovKernel.h>

#include <string>
#include <vector>

class CShapeAnimationPage;
class CShapeDefinitionPage;
class CShapeForm;

namespace JovEntities
{
class JovShape;
}

// The view of one shape beside the form that edits it. Its strategy follows the state in use:
// 1 animation, 2 face clicking, 3 fold-angle definition, anything else none (drawn unfolded).
class CJov3DViewShape : public CJov3DView
{
public:
    enum StrategyKind
    {
        STRATEGY_ANIMATION = 1,
        STRATEGY_FACE_CLICKING = 2,
        STRATEGY_ANGLE_STEP_DEFINITION = 3
    };

    explicit CJov3DViewShape(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CJov3DViewShape() override;

    // Shows the shape, fills the form of its kind and fits.
    void SetShape(JovEntities::JovShape* shape);
    JovEntities::JovShape* GetShape() const { return _pShape; }
    void SetStrategy(int kind);
    // The fold-step state on the shown foldable shape with the "Definition by STEP" page, drawn
    // solid with edges; the page is given the state.
    void StartSetFoldSteps(CShapeDefinitionPage* page);
    // The face-marking state with the "Definition by FACE" page.
    void StartEditFoldableShape(CShapeAnimationPage* page);
    void SetForm(CShapeForm* form) { _pForm = form; }
    CShapeForm* GetForm() const { return _pForm; }
    virtual std::string GetViewTitle() const;

    // The foldable shape's drawing as the view shows it, flat: algorithm 0 every edge, 1 the
    // edges left visible by the faces in front (hidden-line removal). Empty for another
    // algorithm or shape kind.
    std::vector<Segment_2> GenerateProjectedWireframe(int algorithm, int triangleOption, bool flag);

    void DrawModel(CJovGraphicsOpenGL* renderer) override;
    bool Bbox(double corners[8][3]) override;
    void ClearCaches() override;
    JovStateManager3D* CreateStateManager() override;

    // The shape goes with the factory: the view shows nothing afterwards.
    void OnFactoryDestroyed(JovEntities::JovFactory* factory) override;
    void OnEntityRemoved(JovEntities::JovFactory* factory, JovEntities::JovEntity* entity) override;

private:
    CShapeForm* _pForm = nullptr;
    JovEntities::JovShape* _pShape = nullptr;
};
