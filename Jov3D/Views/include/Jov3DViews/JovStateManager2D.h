#pragma once

#include <Jov3DViews/JovStateDefault.h>

#include <JovTools/JovStateManager.h>

class CJov2DView;
class CJovGraphicsGdiPlus;

namespace JovEntities
{
class JovFactoryBase;
}

// The state manager of the 2D view: it ties the view, its renderer and the document's factory to
// the current state. Its default state selects, pans and zooms (JovStateDefault2D).
class JovStateManager2D : public JovTools::JovStateManager, public JovCursorHost
{
public:
    JovStateManager2D() = default;

    // The whole drawing is drawn again when there is a view.
    void RefreshView() override;
    JovTools::JovState* CreateDefaultState() override;
    virtual void Reserved() {}

    // A new state, and the end of one, tell the listeners what the view now waits for.
    void ChangeState(JovTools::JovState* state);
    void ApplyQuit() override;
    // Repaints the view from its cached drawing, for what only the state draws (rubber bands).
    void RefreshOverlay();

    QWidget* GetCursorWidget() const override;

    void SetView(CJov2DView* view) { _pView = view; }
    CJov2DView* GetView() const { return _pView; }
    void SetFactory(JovEntities::JovFactoryBase* factory) { _pFactory = factory; }
    JovEntities::JovFactoryBase* GetFactory() const { return _pFactory; }
    void SetRenderer(CJovGraphicsGdiPlus* renderer) { _pRenderer = renderer; }
    CJovGraphicsGdiPlus* GetRenderer() const { return _pRenderer; }

private:
    CJov2DView* _pView = nullptr;
    JovEntities::JovFactoryBase* _pFactory = nullptr;
    CJovGraphicsGdiPlus* _pRenderer = nullptr;
};
