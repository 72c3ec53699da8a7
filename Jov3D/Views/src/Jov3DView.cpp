/*
 * Draws a 3D scene in an OpenGL widget, picks objects in it, and passes user input to the active
 * tool through a state manager. OnInitialUpdate must run before input reaches a tool, and InitGL
 * before the background, axis inset or text can be drawn. DrawScene keeps the viewport and
 * matrices it used, and GetPickingRay and Pick later read them back, so both work on the last
 * drawn frame. The two export commands set an export mode, force an immediate redraw so that the
 * overlays are left out, read the pixels and reset the mode. Rotation lives in the track ball,
 * while pan and zoom change the view centre and width.
 */
#include <Jov3DViews/Jov3DView.h>

#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/ViewBackground.h>
#include <Jov3DViews/Win32Input.h>
#include <Jov3DWidgets/SaveFileEdit.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovTools/JovState.h>

#include <Journal/CGlobalLog.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#ifndef GL_MULTISAMPLE
// Old headers, such as the OpenGL 1.1 gl.h on Windows, do not have this token.
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif

namespace
{
const char* const kSource = "Jov3DView";
constexpr double kFieldOfView = 40.0;
constexpr double kPi = 3.14159265358979323846;
// Bottom entry of the name stack while picking. Pick strips it from its result, and a hit that
// carries nothing but this name is ignored.
constexpr GLuint kRootName = 0xFFFFFFFFu;
// Past this the scene is not worth a larger selection buffer.
constexpr size_t kMaxSelectionBuffer = size_t(1) << 24;

void Log(nsCLog::eSeverity severity, const char* function, const std::string& text)
{
    Journal::CGlobalLog::writeLog(kSource, 0, function, severity, text);
}

// Emits two vertices only, so it must be called between glBegin(GL_LINES) and glEnd.
void Line(float x0, float y0, float z0, float x1, float y1, float z1)
{
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
}
} // namespace

CJov3DView::CJov3DView(CJov3DDoc* document, QWidget* parent) : CGLEnabledView(parent), _pDocument(document)
{
    _renderer.SetView(this);
    GetTrackBall().SetSphereMode(true);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and the tools would not
    // see plain hovering.
    setMouseTracking(true);
}

CJov3DView::~CJov3DView()
{
    // The factory goes first so that it cannot notify a view that is being taken apart. The state
    // manager holds pointers to this view, its renderer and its status relay, so it is destroyed
    // here, while those members still exist.
    DetachFromFactory();
    _pStrategy.reset();
    _pStateManager.reset();
    // Releasing GL objects needs a current context. If none can be made current the release is
    // skipped, and the background object itself is still deleted below.
    if (_pBackground != nullptr && MakeCurrentGL())
    {
        _pBackground->ReleaseGL();
        doneCurrent();
    }
    _pBackground.reset();
}

// Can be called repeatedly: the pointer is cleared after the first detach. Both OnDestroyView and
// the destructor rely on this.
void CJov3DView::DetachFromFactory()
{
    if (_pAttachedFactory != nullptr)
        _pAttachedFactory->DetachListener(this);
    _pAttachedFactory = nullptr;
}

// Forgets a factory that is going away, so that DetachFromFactory does not later call into a dead
// object. Another factory's end leaves the attachment alone.
void CJov3DView::OnFactoryDestroyed(JovEntities::JovFactory* factory)
{
    if (factory == _pAttachedFactory)
        _pAttachedFactory = nullptr;
}

// Takes ownership: the strategy held before is deleted, and the new one is deleted with the view.
void CJov3DView::SetStrategyOwned(JovEntities::JovFoldingStrategy* strategy) { _pStrategy.reset(strategy); }

// Connects the view to the document's factory and builds the state manager. Without a document the
// manager is given a null factory.
void CJov3DView::OnInitialUpdate()
{
    if (_pDocument != nullptr)
    {
        _pAttachedFactory = &_pDocument->GetFactory();
        _pAttachedFactory->AttachListener(this);
    }
    _pStateManager.reset(CreateStateManager());
    _pStateManager->SetRenderer(&_renderer);
    _pStateManager->SetFactory(_pAttachedFactory);
    _pStateManager->SetView(this);
    _statusRelay.SetDirectListener(_pStatusListener);
    _pStateManager->AddListener(&_statusRelay);
    if (_pStatusListener != nullptr)
        _pStateManager->AddListener(_pStatusListener);
    // The default state is entered last, once the renderer, factory, view and listeners are in
    // place for it to use.
    _pStateManager->ChangeState(_pStateManager->CreateDefaultState());
}

void CJov3DView::OnDestroyView()
{
    // Later calls do nothing. The state manager stays alive until the destructor.
    if (_destroyed)
        return;
    _destroyed = true;
    DetachFromFactory();
}

void CJov3DView::CloseFrame()
{
    // The view may sit in a splitter of its window: the window is the MDI child around it.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(ancestor) != nullptr)
        {
            ancestor->close();
            return;
        }
    // Outside an MDI area the direct parent is closed instead, or the view itself if it has no
    // parent.
    QWidget* frame = parentWidget() != nullptr ? parentWidget() : this;
    frame->close();
}

// ---- drawing

void CJov3DView::InitGL()
{
    CGLEnabledView::InitGL();
    // Takes the first empty slot. If none of the 20 is free, or glGenLists returns 0, no list is
    // compiled; DrawScene skips slots that hold 0.
    int slot = -1;
    for (int i = 0; i < 20 && slot < 0; ++i)
        if (_trihedronLists[i] == 0)
            slot = i;
    if (slot >= 0)
    {
        const GLuint list = glGenLists(1);
        if (list != 0)
        {
            _trihedronLists[slot] = list;
            glNewList(list, GL_COMPILE);
            glBegin(GL_LINES);
            // The axes are unit lines from the origin: x light red, y light green, z light blue.
            // The strokes between 1.1 and 1.3 form the letter beyond the tip, and the two strokes
            // back to 0.9 form the arrowhead.
            glColor3f(1, 0.5f, 0.5f);
            Line(0, 0, 0, 1, 0, 0);
            Line(1.1f, 0.1f, 0, 1.3f, -0.1f, 0);
            Line(1.3f, 0.1f, 0, 1.1f, -0.1f, 0);
            Line(1, 0, 0, 0.9f, 0.1f, 0);
            Line(1, 0, 0, 0.9f, -0.1f, 0);
            glColor3f(0.5f, 1, 0.5f);
            Line(0, 0, 0, 0, 1, 0);
            Line(-0.1f, 1.3f, 0, 0, 1.2f, 0);
            Line(0.1f, 1.3f, 0, 0, 1.2f, 0);
            Line(0, 1.2f, 0, 0, 1.1f, 0);
            Line(0, 1, 0, 0.1f, 0.9f, 0);
            Line(0, 1, 0, -0.1f, 0.9f, 0);
            glColor3f(0.5f, 0.5f, 1);
            Line(0, 0, 0, 0, 0, 1);
            Line(0, -0.1f, 1.3f, 0, 0.1f, 1.3f);
            Line(0, 0.1f, 1.3f, 0, -0.1f, 1.1f);
            Line(0, -0.1f, 1.1f, 0, 0.1f, 1.1f);
            Line(0, 0, 1, 0, 0.1f, 0.9f);
            Line(0, 0, 1, 0, -0.1f, 0.9f);
            glEnd();
            glEndList();
        }
    }
    BuildFont("Arial");
    _pBackground = std::make_unique<CViewBackground>();
    LoadBackground(false);
}

// Reads the background settings afresh on each call. Before InitGL has made the background there
// is nothing to update, and the call returns.
void CJov3DView::LoadBackground(bool redraw)
{
    if (_pBackground == nullptr)
        return;
    _pBackground->SetParams(CViewBackground::ReadSettings());
    if (redraw)
        update();
}

void CJov3DView::SizeGL(int width, int height) { CGLEnabledView::SizeGL(width, height); }

// Multiplies onto the current projection matrix without resetting it. DrawScene loads the identity
// first, whereas Pick puts its pick matrix there first, so a glLoadIdentity in here would break
// picking. The aspect argument counts only in perspective; the orthographic branch uses
// GetAspect().
void CJov3DView::Project(double aspect)
{
    const double w = GetViewWidth();
    const Point_3& c = GetViewCentre();
    if (_orthographic)
    {
        glOrtho(c.x() - w / 2, c.x() + w / 2, c.y() - w / 2 / GetAspect(), c.y() + w / 2 / GetAspect(), -100000,
                100000);
    }
    else
    {
        gluPerspective(kFieldOfView, aspect, 10, 10000);
        glTranslated(-c.x(), -c.y(), -c.z());
    }
}

// Applies the camera distance, model offset and rotation for Pick. DrawScene does the same steps
// inline because it draws the background between them, so a change to one must be made in the
// other or picks will miss what is on screen.
void CJov3DView::MoveMatrices()
{
    // Perspective has no width of its own, so the view width becomes a distance: tan(40 degrees)
    // is about 0.839, and a width of 100 moves the scene back by about 83.9 units.
    if (!_orthographic)
        glTranslated(0, 0, -std::tan(kFieldOfView * kPi / 180.0) * GetViewWidth());
    const Point_3 offset = GetModelOffset();
    glTranslated(offset.x(), offset.y(), offset.z());
    glMultMatrixd(GetTrackBall().GetRotationMatrix());
}

void CJov3DView::DrawScene()
{
    const bool multisample = IsMultisamplingAvailable() && IsHighQuality();
    if (multisample)
        glEnable(GL_MULTISAMPLE);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    if (_renderer.IsAntialiasing())
    {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_POINT_SMOOTH);
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POLYGON_SMOOTH);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
    {
        glDisable(GL_POINT_SMOOTH);
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POLYGON_SMOOTH);
    }
    const int clientWidth = width();
    // A widget of zero height would otherwise cause a division by zero in the aspect ratio below.
    const int clientHeight = std::max(1, height());
    glViewport(0, 0, clientWidth, clientHeight);
    // Kept for Pick and GetPickingRay, which turn mouse points into GL window coordinates with it.
    glGetIntegerv(GL_VIEWPORT, _viewport);
    // A zero width would give glOrtho equal left and right planes, which it rejects.
    // FitWidthCenter and Zoom can both bring the width down to zero.
    SetViewWidth(std::max(GetViewWidth(), 0.1));

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Project(static_cast<double>(clientWidth) / clientHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    if (!_orthographic)
        glTranslated(0, 0, -std::tan(kFieldOfView * kPi / 180.0) * GetViewWidth());
    // The background is drawn before the model rotation is applied, so it does not turn with the
    // scene. Exports and the hidden edges mode leave it out.
    if (_pBackground != nullptr && _exportMode == EXPORT_NONE && !_renderer.ModeIs3DHiddenEdges())
        _pBackground->Draw();

    glPushMatrix();
    const Point_3 offset = GetModelOffset();
    glTranslated(offset.x(), offset.y(), offset.z());
    glMultMatrixd(GetTrackBall().GetRotationMatrix());
    // Whatever the model drawing does to lights, line settings, colour and enable flags is undone
    // by the matching pop.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    // Together with the offset translation above, this turns the model about the offset point
    // instead of the origin.
    glTranslated(-offset.x(), -offset.y(), -offset.z());
    // Read back here, with the whole scene transformation in place and before DrawModel can touch
    // the stack. GetPickingRay unprojects with exactly these values.
    glGetDoublev(GL_MODELVIEW_MATRIX, _modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, _projection);
    _renderer.SetRenderingMode(JovEntities::JovGraphics::RenderingNormal);
    DrawModel(&_renderer);
    glPopAttrib();
    glPushMatrix();
    GetTrackBall().DrawBall();
    glPopMatrix();
    glPopMatrix();
    glPopMatrix();

    // The tool's message and the axis inset are screen aids and are kept out of exported images.
    if (_exportMode == EXPORT_NONE)
    {
        glPushMatrix();
        glViewport(0, 0, clientWidth, clientHeight);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The message is placed in a 0 to 100 range on both axes, whatever the window size.
        glOrtho(0, 100, 0, 100, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        if (_pStateManager != nullptr)
            _pStateManager->DrawStateMessage(&_renderer);
        glPopAttrib();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();

        // The axis inset in the lower left corner.
        glPushMatrix();
        glLoadIdentity();
        // Only the rotation is applied, so the inset turns with the model but ignores pan and
        // zoom.
        glMultMatrixd(GetTrackBall().GetRotationMatrix());
        // The inset is a square with a side of one eighth of the window width, 100 pixels for a
        // window 800 wide. The range of -2 to 2 below leaves room for the letters, which reach
        // 1.3.
        glViewport(0, 0, clientWidth / 8, clientWidth / 8);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        for (const unsigned int list : _trihedronLists)
            if (list != 0)
                glCallList(list);
        glPopAttrib();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    glViewport(0, 0, clientWidth, clientHeight);
    if (multisample)
        glDisable(GL_MULTISAMPLE);
}

// Draws before returning, which the exports need: update() alone would only queue a paint for
// later. grabFramebuffer renders the widget at once, and its image is dropped. A hidden view, or
// one without a context, falls back to the queued paint.
void CJov3DView::RedrawNow()
{
    if (context() != nullptr && isVisible())
        (void)grabFramebuffer();
    else
        update();
}

// ---- projection, fit and view moves

bool CJov3DView::ProjectedBox(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax, double& zmax)
{
    double corners[8][3];
    if (!Bbox(corners))
        return false;
    const double big = std::numeric_limits<double>::max();
    xmin = ymin = zmin = big;
    xmax = ymax = zmax = -big;
    // The rotation the next drawing uses: the matrices read back from the last drawing are
    // stale before the first one and after a turn of the view.
    const _3dmath::tmatrix rotation = GetTrackBall().GetRotationMatrix();
    // The array is in OpenGL's column order, so m[0], m[4] and m[8] form the first row. The
    // translation in m[12] to m[14] is left out.
    const double* m = rotation;
    for (const auto& c : corners)
    {
        const double x = m[0] * c[0] + m[4] * c[1] + m[8] * c[2];
        const double y = m[1] * c[0] + m[5] * c[1] + m[9] * c[2];
        const double z = m[2] * c[0] + m[6] * c[1] + m[10] * c[2];
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        zmin = std::min(zmin, z);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
        zmax = std::max(zmax, z);
    }
    return true;
}

bool CJov3DView::FitWidthCenter()
{
    double xmin, ymin, zmin, xmax, ymax, zmax;
    // A view of nothing (a new design, a removed assembly) has nothing to fit: not an error.
    if (!ProjectedBox(xmin, ymin, zmin, xmax, ymax, zmax))
    {
        Log(nsCLog::INFO, "CJov3DView::FitWidthCenter", "Nothing to fit");
        return false;
    }
    const Point_3 offset = GetModelOffset();
    SetViewCentre(
        Point_3((xmin + xmax) / 2 - offset.x(), (ymin + ymax) / 2 - offset.y(), (zmin + zmax) / 2 - offset.z()));
    // The width must also cover the height, so the height is converted through the aspect ratio,
    // and 1% is added as a margin. With an aspect of 2, a box 30 wide and 20 high gives max(40,
    // 30) * 1.01 = 40.4.
    const double width = 1.01 * std::max((ymax - ymin) * GetAspect(), xmax - xmin);
    SetViewWidth(width);
    // Happens when the box projects to a single point; the negated test also catches NaN. It is
    // logged but still counts as fitted, and DrawScene raises a zero width to 0.1.
    if (!(width > 0))
        Log(nsCLog::ERROR, "CJov3DView::FitWidthCenter", "CJov3DView::FitWidthCenter() : Computed width is null!");
    return true;
}

// In orthographic mode narrows the base viewport to the pixels the scene covers, and w and h then
// hold the right and top edges, not a size. CopyToClipboard subtracts left and bottom from them.
// In perspective, or with an empty scene, the base values stand.
void CJov3DView::GetViewport(int& x, int& y, int& w, int& h)
{
    CGLEnabledView::GetViewport(x, y, w, h);
    if (!_orthographic)
        return;
    double xmin, ymin, zmin, xmax, ymax, zmax;
    if (!ProjectedBox(xmin, ymin, zmin, xmax, ymax, zmax))
        return;
    const double cx = GetViewCentre().x();
    const double cy = GetViewCentre().y();
    const double vw = GetViewWidth();
    const double a = GetAspect();
    const double W = width();
    const double H = height();
    // Maps view units to pixels and clips to the base viewport. With a centre of 0, a view width
    // of 200 and a window 800 wide, xmin = -50 gives (-50 + 100) * 800 / 200 = 200.
    const int left = static_cast<int>(std::max<double>(x, (xmin - cx + vw / 2) * W / vw));
    const int bottom = static_cast<int>(std::max<double>(y, (ymin - cy + vw / 2 / a) * H / (vw / a)));
    const int right = static_cast<int>(std::min<double>(w, (xmax - cx + vw / 2) * W / vw));
    const int top = static_cast<int>(std::min<double>(h, (ymax - cy + vw / 2 / a) * H / (vw / a)));
    x = left;
    y = bottom;
    w = right;
    h = top;
}

// Does nothing without multisampling, so the renderer's antialiasing is not switched on here in
// that case.
void CJov3DView::EnableHighQuality()
{
    if (!IsMultisamplingAvailable())
        return;
    CGLEnabledView::EnableHighQuality();
    _renderer.SetAntialiasing(true);
}

void CJov3DView::DisableHighQuality()
{
    CGLEnabledView::DisableHighQuality();
    _renderer.SetAntialiasing(false);
}

void CJov3DView::Rotate(const QPoint& point)
{
    SetUserMoved();
    GetTrackBall().MouseMove(point.x(), point.y());
    update();
}

void CJov3DView::Pan(const QPoint& from, const QPoint& to)
{
    SetUserMoved();
    const double w = GetViewWidth();
    const double cw = std::max(1, width());
    const double ch = std::max(1, height());
    const Point_3& c = GetViewCentre();
    // The centre moves against the mouse so that the scene follows it: dragging 80 pixels right in
    // a window 800 wide, with a view width of 100, shifts the centre by -10. The sign differs for
    // y because Qt counts it downwards. The visible height is the width divided by the aspect
    // ratio.
    SetViewCentre(
        Point_3(c.x() - (to.x() - from.x()) * w / cw, c.y() + (to.y() - from.y()) * w / (ch * GetAspect()), c.z()));
    update();
}

void CJov3DView::Zoom(int16_t amount)
{
    SetUserMoved();
    // The amount is in thousandths of the current width, and a positive one shows more of the
    // scene: 120 turns a width of 50 into 56.
    SetViewWidth(GetViewWidth() + amount * GetViewWidth() / 1000.0);
    update();
}

// Unprojects the mouse point at depth 0 (near plane) and depth 1 (far plane) and runs the ray
// through both. It needs a finished DrawScene, since the matrices and viewport come from there.
// The y coordinate is flipped because GL counts from the bottom.
JovBasics::JovRay CJov3DView::GetPickingRay(const QPoint& point) const
{
    const double wy = _viewport[3] - point.y();
    double nx, ny, nz, fx, fy, fz;
    gluUnProject(point.x(), wy, 0.0, _modelView, _projection, _viewport, &nx, &ny, &nz);
    gluUnProject(point.x(), wy, 1.0, _modelView, _projection, _viewport, &fx, &fy, &fz);
    return JovBasics::JovRay(Point_3(nx, ny, nz), Point_3(fx, fy, fz));
}

Aff_transformation_3 CJov3DView::GetViewRotation() const
{
    const _3dmath::tmatrix m = GetTrackBall().GetRotationMatrix();
    return Aff_transformation_3(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0),
                                m(2, 1), m(2, 2), m(2, 3), 1.0);
}

// ---- picking

int CJov3DView::PickSquareSide(int viewportWidth) { return std::max(2, viewportWidth / 100); }

// Draws the model in GL selection mode around the point and returns the names of the nearest hit.
// A depth of -1 accepts any number of names; otherwise a hit must carry exactly that many below
// the root. When nothing matches, the result is false and names keeps its old content.
bool CJov3DView::Pick(int mode, const QPoint& point, int depth, std::vector<unsigned int>& names)
{
    if (!MakeCurrentGL())
        return false;
    const int side = PickSquareSide(_viewport[2]);
    const double aspect = _viewport[3] > 0 ? static_cast<double>(_viewport[2]) / _viewport[3] : 1.0;
    // Starts at the size the last pick needed, so a dense scene overflows once only.
    std::vector<GLuint> buffer(_selectionBufferSize);
    GLint hits = -1;
    // A dense scene overflows the buffer (a negative count): pick again with a larger one.
    while (true)
    {
        std::fill(buffer.begin(), buffer.end(), 0u);
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(kRootName);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The pick matrix must go in before the projection, so that the small square around the
        // mouse fills the whole clip volume.
        gluPickMatrix(point.x(), _viewport[3] - point.y(), side, side, _viewport);
        Project(aspect);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushMatrix();
        MoveMatrices();
        // Completes MoveMatrices to the same transformation DrawScene uses for the model.
        glTranslated(-GetModelOffset().x(), -GetModelOffset().y(), -GetModelOffset().z());
        glScissor(point.x() - side / 2, _viewport[3] - point.y() - side / 2, side, side);
        _renderer.SetRenderingMode(static_cast<JovEntities::JovGraphics::enuRenderingMode>(mode));
        glEnable(GL_SCISSOR_TEST);
        DrawModel(&_renderer);
        glDisable(GL_SCISSOR_TEST);
        _renderer.SetRenderingMode(JovEntities::JovGraphics::RenderingNormal);
        // Leaving selection mode returns the number of hit records, or -1 if the buffer was too
        // small.
        hits = glRenderMode(GL_RENDER);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        // The size is tested before it grows, so the last attempt can exceed the limit: 2^23
        // entries grow to 2^25, and then the loop ends.
        if (hits >= 0 || buffer.size() >= kMaxSelectionBuffer)
            break;
        buffer.resize(buffer.size() * 4);
    }
    _selectionBufferSize = buffer.size();
    doneCurrent();
    if (hits < 0)
        return false;

    // Hit depths are unsigned and smaller means nearer. The strict comparison below keeps the
    // first of several hits at equal depth.
    GLuint best = 0xFFFFFFFFu;
    bool found = false;
    size_t at = 0;
    for (GLint hit = 0; hit < hits && at + 3 <= buffer.size(); ++hit)
    {
        // A record is the name count, the minimum depth, the maximum depth and then the names from
        // the bottom of the stack up, so records vary in length and must be walked in order.
        const GLuint count = buffer[at];
        const GLuint zmin = buffer[at + 1];
        const size_t first = at + 3;
        if (first + count > buffer.size())
            break;
        if (count >= 2 && zmin < best && (depth == -1 || count == static_cast<GLuint>(depth) + 1))
        {
            // Skips the root name. A record with a count of 3 holding root, 7, 4 yields {7, 4} and
            // matches a depth of 2.
            names.assign(buffer.begin() + static_cast<std::ptrdiff_t>(first + 1),
                         buffer.begin() + static_cast<std::ptrdiff_t>(first + count));
            best = zmin;
            found = true;
        }
        at = first + count;
    }
    return found;
}

// ---- annotations

void CJov3DView::DrawBoundingBox(unsigned long colour, const Bbox_3& box, bool withSizes)
{
    DrawAnnotatedBox(colour, box, withSizes);
}

void CJov3DView::DrawAnnotatedBox(unsigned long colour, const Bbox_3& box, bool withSizes)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Red is in the lowest byte, as in a Win32 COLORREF: 0x00FF8000 gives red 0, green 128, blue
    // 255.
    glColor3ub(static_cast<GLubyte>(colour & 0xFF), static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF));
    const double x[2] = {box.xmin(), box.xmax()};
    const double y[2] = {box.ymin(), box.ymax()};
    const double z[2] = {box.zmin(), box.zmax()};
    glBegin(GL_LINES);
    // Each of the four passes draws one edge along x, one along y and one along z, which makes the
    // twelve edges of the box.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
        {
            glVertex3d(x[0], y[i], z[j]);
            glVertex3d(x[1], y[i], z[j]);
            glVertex3d(x[i], y[0], z[j]);
            glVertex3d(x[i], y[1], z[j]);
            glVertex3d(x[i], y[j], z[0]);
            glVertex3d(x[i], y[j], z[1]);
        }
    glEnd();
    if (withSizes)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", x[1] - x[0]);
        // Each size is written at the middle of an edge that runs along its axis.
        DrawTextAtPoint(text, Point_3((x[0] + x[1]) / 2, y[0], z[0]));
        std::snprintf(text, sizeof text, "%.1f", y[1] - y[0]);
        DrawTextAtPoint(text, Point_3(x[1], (y[0] + y[1]) / 2, z[0]));
        std::snprintf(text, sizeof text, "%.1f", z[1] - z[0]);
        DrawTextAtPoint(text, Point_3(x[1], y[0], (z[0] + z[1]) / 2));
    }
    glPopAttrib();
}

void CJov3DView::DrawTextAtPoint(const std::string& text, const Point_3& point)
{
    // The font base stays 0 until a font has been built, which InitGL does.
    if (GetFontBase() == 0 || text.empty())
        return;
    // The raster position also captures the current colour, so the colour must be set before this
    // call.
    glRasterPos3d(point.x(), point.y(), point.z());
    glPushAttrib(GL_LIST_BIT);
    // Each byte of the text calls the list at font base plus its character code. The list base is
    // part of GL_LIST_BIT, so the pop restores it.
    glListBase(GetFontBase());
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

// ---- commands

void CJov3DView::OnCommand(int id)
{
    using G = JovEntities::JovGraphics;
    switch (id)
    {
    case ID_SHADED:
        _renderer.SetDrawingMode(G::Mode3DSolid);
        break;
    case ID_SHADED_EDGES:
        _renderer.SetDrawingMode(G::Mode3DSolidWEdges);
        break;
    case ID_WIREFRAME:
        _renderer.SetDrawingMode(G::Mode3DWireframe);
        break;
    case ID_HIDDEN_EDGES:
        _renderer.SetDrawingMode(G::Mode3DHiddenEdges);
        break;
    case ID_TRIHEDRONS:
        _renderer.ShowTrihedron(!_renderer.IsTrihedronShown());
        break;
    case ID_FOLDS:
        _renderer.ShowFolds(!_renderer.IsFoldShown());
        break;
    case ID_BOUNDING_BOXES:
        _renderer.ShowBoundingBox(!_renderer.IsBoundingBoxShown(), false);
        break;
    case ID_ORTHOGRAPHIC:
        _orthographic = true;
        break;
    case ID_PERSPECTIVE:
        _orthographic = false;
        break;
    case ID_FIT:
        FitWidthCenter();
        break;
    case ID_EXPORT_BITMAP:
    {
        std::string title = _pDocument != nullptr ? _pDocument->GetTitle() : std::string();
        // Only the last extension is cut: "part.v2.x" suggests "part.v2.bmp".
        if (const size_t dot = title.rfind('.'); dot != std::string::npos)
            title.erase(dot);
        const std::string path = CJov3DMessages::Get().PromptFileName(
            TranslateJov3DText("Export bitmap"), title + ".bmp",
            CSaveFileEdit::DialogFilter(
                "Image file (*.bmp;*.gif;*.tif;*.jpg;*.png)|*.bmp;*.gif;*.tif;*.tiff;*.jpg;*.jpeg;"
                "*.png;|All Files (*.*)|*.*||")
                .toStdString());
        // An empty path skips both the export and the error message.
        if (!path.empty() && !ExportBitmap(path))
            CJov3DMessages::Get().ShowMessage(FormatJov3DText("The image could not be written to %s.", path),
                                              CJov3DMessages::Buttons::Ok);
        break;
    }
    case ID_CLIPBOARD:
        CopyToClipboard();
        break;
    default:
        // Unknown commands leave without asking for a repaint.
        return;
    }
    update();
}

bool CJov3DView::IsCommandChecked(int id) const
{
    switch (id)
    {
    case ID_SHADED:
        return _renderer.ModeIs3DSolid();
    case ID_SHADED_EDGES:
        return _renderer.ModeIs3DSolidWEdges();
    case ID_WIREFRAME:
        return _renderer.ModeIs3DWireframe();
    case ID_HIDDEN_EDGES:
        return _renderer.ModeIs3DHiddenEdges();
    case ID_TRIHEDRONS:
        return _renderer.IsTrihedronShown();
    case ID_FOLDS:
        return _renderer.IsFoldShown();
    case ID_BOUNDING_BOXES:
        return _renderer.IsBoundingBoxShown();
    case ID_ORTHOGRAPHIC:
        return _orthographic;
    case ID_PERSPECTIVE:
        return !_orthographic;
    default:
        // Commands that are plain actions, such as fit or export, end here and are shown
        // unchecked.
        return false;
    }
}

bool CJov3DView::ExportBitmap(const std::string& path)
{
    // Must be set before the redraw, because DrawScene decides by it whether to leave out the
    // background and overlays. It is reset on failure too, or the overlays would stay hidden on
    // screen. High quality stays on until the next mouse move turns it off.
    _exportMode = EXPORT_BITMAP;
    EnableHighQuality();
    RedrawNow();
    const bool written = SaveImage(path);
    if (!written)
        Log(nsCLog::ERROR, "CJov3DView::OnExportBitmap", "Failed to write the image " + path);
    _exportMode = EXPORT_NONE;
    update();
    return written;
}

bool CJov3DView::CopyToClipboard()
{
    // Set directly because EnableHighQuality does nothing without multisampling, and the copy
    // should be smoothed in that case as well.
    _renderer.SetAntialiasing(true);
    _exportMode = EXPORT_CLIPBOARD;
    EnableHighQuality();
    RedrawNow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool copied = false;
    if (MakeCurrentGL())
    {
        int left = 0, bottom = 0, right = 0, top = 0;
        GetViewport(left, bottom, right, top);
        const int w = right - left;
        const int h = top - bottom;
        if (w > 0 && h > 0)
        {
            QImage image;
            if (IsMultisamplingAvailable())
            {
                // A multisampled framebuffer cannot be read with glReadPixels, so Qt resolves it.
                // grabFramebuffer makes the context current by itself.
                doneCurrent();
                // Qt images count rows from the top: in a view 600 high, a top edge at 450 becomes
                // row 150.
                image = grabFramebuffer().copy(left, height() - top, w, h);
            }
            else
            {
                image = QImage(w, h, QImage::Format_RGB888);
                // With an alignment of 1, GL writes exactly three bytes per pixel and no padding.
                // The default of 4 is put back after the loop.
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glPixelStorei(GL_PACK_ROW_LENGTH, 0);
                // GL's rows run from bottom to top, so image row 0 is read from the topmost line.
                // Going row by row also respects the padding QImage adds at the end of its lines.
                // A failed allocation leaves a null image, and nothing is read or copied.
                for (int row = 0; row < h && !image.isNull(); ++row)
                    glReadPixels(left, bottom + h - 1 - row, w, 1, GL_RGB, GL_UNSIGNED_BYTE, image.scanLine(row));
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                doneCurrent();
            }
            if (!image.isNull())
            {
                QGuiApplication::clipboard()->setImage(image);
                copied = true;
            }
        }
        else
            doneCurrent();
    }
    QApplication::restoreOverrideCursor();
    _renderer.SetAntialiasing(true);
    _exportMode = EXPORT_NONE;
    update();
    return copied;
}

// ---- input

void CJov3DView::ClearCachesOnce()
{
    if (!_clearCachesOnce)
        return;
    ClearCaches();
    _clearCachesOnce = false;
}

void CJov3DView::keyPressEvent(QKeyEvent* event)
{
    // Space is not used up here: it still goes on to the track ball, the active tool and the base
    // class.
    if (event->key() == Qt::Key_Space)
        GetTrackBall().ToggleSphereMode();
    GetTrackBall().Key(event->key(), (event->modifiers() & Qt::KeypadModifier) != 0);
    const Win32Input::KeyArgs args = Win32Input::FromKey(*event);
    if (_pStateManager != nullptr && args.key != 0)
        _pStateManager->OnKeyDown(args.key, args.repeat, args.flags);
    update();
    CGLEnabledView::keyPressEvent(event);
}

void CJov3DView::mousePressEvent(QMouseEvent* event)
{
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    if (event->button() == Qt::LeftButton)
    {
        if (_pStateManager != nullptr)
            _pStateManager->OnLButtonDown(args.flags, args.x, args.y);
        ClearCachesOnce();
        _captured = true;
    }
    else if (event->button() == Qt::RightButton)
    {
        ClearCachesOnce();
        if (_pStateManager != nullptr)
            _pStateManager->OnRButtonDown(args.flags, args.x, args.y);
        _captured = true;
    }
}

void CJov3DView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    ClearCachesOnce();
    if (_pStateManager != nullptr)
        _pStateManager->OnLButtonDblClk(args.flags, args.x, args.y);
}

void CJov3DView::mouseReleaseEvent(QMouseEvent* event)
{
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    if (event->button() == Qt::LeftButton && _pStateManager != nullptr)
        _pStateManager->OnLButtonUp(args.flags, args.x, args.y);
    else if (event->button() == Qt::RightButton && _pStateManager != nullptr)
        _pStateManager->OnRButtonUp(args.flags, args.x, args.y);
    // buttons() no longer includes the button just released, so letting go of one while another is
    // held keeps the capture.
    if (event->buttons() == Qt::NoButton)
        _captured = false;
}

void CJov3DView::mouseMoveEvent(QMouseEvent* event)
{
    // Drops back to fast drawing on any movement, even without a button held, since mouse tracking
    // is on.
    DisableHighQuality();
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    if (_pStateManager != nullptr)
        _pStateManager->OnMouseMove(args.flags, args.x, args.y);
}

void CJov3DView::wheelEvent(QWheelEvent* event)
{
    ClearCachesOnce();
    const Win32Input::WheelArgs args = Win32Input::FromWheel(*event);
    // The tool has first call on the wheel; the base class handles it only if there is no state
    // manager or the tool declines.
    if (_pStateManager != nullptr && _pStateManager->OnMouseWheel(args.flags, args.delta, args.x, args.y))
        event->accept();
    else
        CGLEnabledView::wheelEvent(event);
}

// The window's status bar tells of this view's tool again when the view comes back to the front.
void CJov3DView::focusInEvent(QFocusEvent* event)
{
    if (_pStateManager != nullptr)
        _pStateManager->NotifyListeners();
    CGLEnabledView::focusInEvent(event);
}
