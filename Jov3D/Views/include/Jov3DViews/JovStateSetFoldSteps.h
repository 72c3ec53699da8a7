#pragma once

#include <Jov3DViews/JovStateDefault3D.h>
#include <Jov3DViews/ShapePages.h>

class CJov3DViewShape;

namespace JovEntities
{
class JovShapeFoldable;
}

// The shape view's state while the "Definition by STEP" page is shown: a click on a face swaps
// its angle at the form's step between the page's default angle and the angle it had at the
// step before; the page edits the steps through it. Not undoable.
class JovStateSetFoldSteps : public JovStateDefaultWPicking3D, public JovStateDrawingContext
{
public:
    JovStateSetFoldSteps(JovEntities::JovShapeFoldable* shape, CShapeDefinitionPage* page);
    // The page no longer calls a state that is gone.
    ~JovStateSetFoldSteps() override;

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name) override;
    void OnNoPick(JovTools::JovStateManager* manager, unsigned int x, unsigned int y) override;

    void SetCurrentFaceAngle(double angle);
    void InsertStep();
    void RemoveStep();
    void SetStepLocked(bool locked);
    bool IsCurrentStepLocked() const;
    bool IsFaceSelected(const JovEntities::JovShapeFoldable* shape, const int& faceId) const override;

    // The page is going: the state goes on without it.
    void ForgetPage() { _pPage = nullptr; }

    unsigned int GetCurrentFace() const { return _currentFace; }
    // The step of the form that holds the page; 0 without a page.
    int GetCurrentStep() const;

private:
    void InvalidateView() const;
    void RefreshForm() const;

    JovEntities::JovShapeFoldable* _pShape;
    CShapeDefinitionPage* _pPage;
    JovTools::JovStateManager* _pManager = nullptr;
    CJov3DViewShape* _pView = nullptr;
    unsigned int _currentFace = 0;
};
