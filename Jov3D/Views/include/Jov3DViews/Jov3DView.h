#pragma once

#include <Jov3DViews/GLEnabledView.h>
#include <Jov3DViews/JovGraphicsOpenGL.h>
#include <Jov3DViews/WindowStatusRelay.h>

#include <JovFactory/JovFactoryListener.h>

#include <JovBasics/JovRay.h>

#include <memory>
#include <string>
#include <vector>

class CJov3DDoc;
class CViewBackground;
class JovStateManager3D;
class QPoint;

namespace JovEntities
{
class JovFoldingStrategy;
}

namespace JovTools
{
class JovStateManagerListener;
}

// The 3D view of a document: background, model, trackball, the state's overlay and an axis
// inset; projection and fit; picking through the selection buffer; input routed to the state
// manager; the view commands (drawing modes, display flags, projection, fit, bitmap export,
// clipboard). The concrete views give the model, its box and the state manager.
class CJov3DView : public CGLEnabledView, public JovEntities::JovFactoryListener
{
public:
    enum ExportMode
    {
        EXPORT_NONE = 0,
        EXPORT_BITMAP = 1,
        EXPORT_CLIPBOARD = 2
    };

    enum Command
    {
        ID_SHADED = 32799,
        ID_SHADED_EDGES = 32921,
        ID_WIREFRAME = 32793,
        ID_HIDDEN_EDGES = 32923,
        ID_TRIHEDRONS = 32834,
        ID_FOLDS = 32836,
        ID_BOUNDING_BOXES = 32837,
        ID_ORTHOGRAPHIC = 32956,
        ID_PERSPECTIVE = 32954,
        ID_FIT = 32808,
        ID_EXPORT_BITMAP = 32822,
        ID_CLIPBOARD = 32830
    };

    explicit CJov3DView(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CJov3DView() override;

    // Attaches to the factory, makes the state manager with its default state and adds the
    // status listener (the main frame), when one was given.
    virtual void OnInitialUpdate();
    virtual void OnDestroyView();
    virtual void LoadBackground(bool redraw);
    virtual void Rotate(const QPoint& point);
    virtual void Pan(const QPoint& from, const QPoint& to);
    virtual void Zoom(int16_t amount);
    // The names under the window point after the root name, of the nearest record that holds
    // depth + 1 names (any count for -1). An overflowing selection buffer is picked again with
    // a larger one.
    virtual bool Pick(int mode, const QPoint& point, int depth, std::vector<unsigned int>& names);
    virtual bool Bbox(double corners[8][3]) = 0;
    virtual bool ProjectedBox(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax, double& zmax);
    virtual void ClearCachesOnce();
    virtual void ClearCaches() {}
    virtual Point_3 GetModelOffset() const { return Point_3(0, 0, 0); }
    virtual void DrawModel(CJovGraphicsOpenGL* renderer) = 0;
    virtual JovStateManager3D* CreateStateManager() = 0;

    void InitGL() override;
    void SizeGL(int width, int height) override;
    void DrawScene() override;
    void GetViewport(int& x, int& y, int& width, int& height) override;
    void EnableHighQuality() override;
    void DisableHighQuality() override;
    void DrawBoundingBox(unsigned long colour, const Bbox_3& box, bool withSizes) override;

    bool FitWidthCenter();
    JovBasics::JovRay GetPickingRay(const QPoint& point) const;
    Aff_transformation_3 GetViewRotation() const;
    void DrawAnnotatedBox(unsigned long colour, const Bbox_3& box, bool withSizes);
    void DrawTextAtPoint(const std::string& text, const Point_3& point);

    // The commands and their update conditions (ticked or not).
    void OnCommand(int id);
    bool IsCommandChecked(int id) const;
    // Writes the scene without background and overlays; false (the user told by the command)
    // when the image could not be written.
    bool ExportBitmap(const std::string& path);
    // The scene without background and overlays to the clipboard; false when nothing was read.
    bool CopyToClipboard();

    // The side of the pick square for a viewport width.
    static int PickSquareSide(int viewportWidth);

    CJov3DDoc* GetDocument() const { return _pDocument; }
    CJovGraphicsOpenGL& GetRenderer() { return _renderer; }
    JovStateManager3D* GetStateManager() const { return _pStateManager.get(); }
    JovEntities::JovFoldingStrategy* GetStrategy() const { return _pStrategy.get(); }
    void SetStatusListener(JovTools::JovStateManagerListener* listener) { _pStatusListener = listener; }
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    int GetExportMode() const { return _exportMode; }
    bool HasCapture() const { return _captured; }
    bool HasClearCachesOnce() const { return _clearCachesOnce; }
    size_t GetSelectionBufferSize() const { return _selectionBufferSize; }
    const double* GetModelViewMatrix() const { return _modelView; }
    const double* GetProjectionMatrix() const { return _projection; }

    // Factory notifications: nothing here.
    void OnAttached(JovEntities::JovFactory*) override {}
    void OnShapeAdded(JovEntities::JovFactory*, JovEntities::JovShape*) override {}
    void OnAssemblyAdded(JovEntities::JovFactory*, JovEntities::JovAssembly*) override {}
    void OnFactoryDestroyed(JovEntities::JovFactory* factory) override;
    void OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity*) override {}
    void OnAssemblyRemoved(JovEntities::JovFactory*, JovEntities::JovAssembly*) override {}
    void OnNameChanged(JovEntities::JovFactory*, JovEntities::JovEntity*) override {}
    void OnModifications(JovEntities::JovFactory*) override {}

    // Draws once now, so that what follows reads this drawing's pixels.
    void RedrawNow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    // Closes the window the view lives in: the MDI window around it, else its parent, else itself.
    void CloseFrame();
    void DetachFromFactory();
    void SetStrategyOwned(JovEntities::JovFoldingStrategy* strategy);

    CJov3DDoc* _pDocument;
    CJovGraphicsOpenGL _renderer;
    std::unique_ptr<JovEntities::JovFoldingStrategy> _pStrategy;
    std::unique_ptr<JovStateManager3D> _pStateManager;
    std::unique_ptr<CViewBackground> _pBackground;
    int _exportMode = EXPORT_NONE;
    bool _orthographic = true;
    bool _clearCachesOnce = true;
    int _viewport[4] = {0, 0, 0, 0};
    double _modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double _projection[16] = {};

private:
    void Project(double aspect);
    void MoveMatrices();

    JovTools::JovStateManagerListener* _pStatusListener = nullptr;
    CWindowStatusRelay _statusRelay{this};
    JovEntities::JovFactory* _pAttachedFactory = nullptr;
    bool _captured = false;
    size_t _selectionBufferSize = 512;
    bool _destroyed = false;
};
