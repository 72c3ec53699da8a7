#pragma once

#include <JovFactory/JovDrawingContext.h>

#include <string>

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
