#pragma once

#include <Jov3DViews/JovStateDefault.h>

#include <JovTools/JovStateManager.h>

class CJov3DView;
class CJovGraphicsOpenGL;

namespace JovEntities
{
class JovFactoryBase;
class JovGraphics;
} // namespace JovEntities

// The state manager of a 3D view: it ties the view, its renderer and the document's factory to
// the current state and draws the state's overlay. Its default state picks, rotates, pans and
// zooms (JovStateDefaultWPicking3D).
class JovStateManager3D : public JovTools::JovStateManager, public JovCursorHost
{
public:
    JovStateManager3D() = default;

    // Repaints the whole view when there is one.
    void RefreshView() override;
    JovTools::JovState* CreateDefaultState() override;
    // A new state, and the end of one, tell the listeners what the view now waits for.
    void ChangeState(JovTools::JovState* state);
    void ApplyQuit() override;
    virtual void DrawStateMessage(JovEntities::JovGraphics* renderer);
    virtual void DrawState(JovEntities::JovGraphics* renderer);

    QWidget* GetCursorWidget() const override;

    void SetView(CJov3DView* view) { _pView = view; }
    CJov3DView* GetView() const { return _pView; }
    void SetFactory(JovEntities::JovFactoryBase* factory) { _pFactory = factory; }
    JovEntities::JovFactoryBase* GetFactory() const { return _pFactory; }
    void SetRenderer(CJovGraphicsOpenGL* renderer) { _pRenderer = renderer; }
    CJovGraphicsOpenGL* GetRenderer() const { return _pRenderer; }

private:
    CJov3DView* _pView = nullptr;
    JovEntities::JovFactoryBase* _pFactory = nullptr;
    CJovGraphicsOpenGL* _pRenderer = nullptr;
};

// The assembly view's manager: its default state edits solids (JovStateEditSolids).
class JovStateManager3DGlobal : public JovStateManager3D
{
public:
    JovTools::JovState* CreateDefaultState() override;
};

// The shape view's manager: its default state marks picked faces (JovStateEditFoldableShape).
class JovStateManager3DShape : public JovStateManager3D
{
public:
    JovTools::JovState* CreateDefaultState() override;
};
