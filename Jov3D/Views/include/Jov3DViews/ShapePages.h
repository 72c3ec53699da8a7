#pragma once

#include <JovFactory/JovDrawingContext.h>

#include <string>

class JovStateSetFoldSteps;

namespace JovEntities
{
class JovGraphics;
}

// What the shape view's states need of the shape pages beside the view and of the fold-steps
// form that holds them; the pages implement it.

// The "Definition by FACE" page: shows the fold angles of the face the user picked.
class CShapeAnimationPage
{
public:
    // -1 when the pick found no face.
    virtual void SetSelectedFace(int face) = 0;

protected:
    ~CShapeAnimationPage() = default;
};

// The "Definition by STEP" page, with the step of the fold-steps form that holds it.
class CShapeDefinitionPage
{
public:
    // The text beside "Default angle".
    virtual std::string GetDefaultAngleText() const = 0;
    // Shows the angle of a face (0 and 0.0: no face).
    virtual void SetFaceAngle(unsigned int face, double angle) = 0;
    virtual void RefreshPage() = 0;
    // The form's current step.
    virtual int GetCurrentStep() const = 0;
    virtual void SetCurrentStep(int step) = 0;
    // The form's grid of steps, and its step controls with the grid again.
    virtual void RefreshGrid() = 0;
    virtual void RefreshStepControls() = 0;
    // The state whose step operations the page's buttons call (null: none). The page and the
    // state forget each other when either goes.
    void SetState(JovStateSetFoldSteps* state) { m_state = state; }
    JovStateSetFoldSteps* GetState() const { return m_state; }

protected:
    CShapeDefinitionPage() = default;
    CShapeDefinitionPage(const CShapeDefinitionPage&) = delete;
    CShapeDefinitionPage& operator=(const CShapeDefinitionPage&) = delete;
    ~CShapeDefinitionPage();

private:
    JovStateSetFoldSteps* m_state = nullptr;
};

// A state that tells the view's renderer which face to mark: it releases the renderer when it
// goes, so that no renderer asks a state that is gone.
class JovStateDrawingContext : public JovEntities::JovDrawingContext
{
public:
    JovStateDrawingContext() = default;
    JovStateDrawingContext(const JovStateDrawingContext&) = delete;
    JovStateDrawingContext& operator=(const JovStateDrawingContext&) = delete;
    ~JovStateDrawingContext() override;

protected:
    // This context becomes the renderer's (null: none).
    void TakeRenderer(JovEntities::JovGraphics* renderer);

private:
    JovEntities::JovGraphics* _pRenderer = nullptr;
};
