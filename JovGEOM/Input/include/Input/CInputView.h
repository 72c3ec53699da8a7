#pragma once

#include <Framework/CWnd.h>

#include <cstdint>
#include <memory>
#include <vector>

class CEG;
class CSuperBase;
class ScreenDrawingList;
class QImage;
class QObject;
class QPainter;

// The view as the input loops see it. The drawing is painted once into a cached image; the
// loops' transient figures (bands, previews, the cross, typed text) go to an overlay image
// through the device context GetDC lends, which starts black and is shown over the cache with
// xor composition: a white xor figure inverts what lies under it, and drawing it a second time
// gives the drawing back. Moving the cursor therefore never repaints the drawing.
//
// The loops read the events of the view's event object (the view widget in the program, any
// object in tests) with an event filter. The view's zoom, scroll, pan and zoom-window commands
// are the view program's; here they are hooks a view overrides.
class CInputView : public CWnd
{
public:
    // engine, base (not owned, may be null): what Redraw paints. eventTarget (not owned): the
    // object whose events are the view's.
    CInputView(CEG* engine, CSuperBase* base, QObject* eventTarget, int32_t width, int32_t height);
    ~CInputView() override;
    CInputView(const CInputView&) = delete;
    CInputView& operator=(const CInputView&) = delete;

    QObject* EventTarget() const { return m_target; }
    // The engine and database a new drawing brings; the images keep their size.
    void Attach(CEG* engine, CSuperBase* base);
    // New image sizes (at least 1 x 1) for a resized window; both start black. False, nothing
    // changed, while a device context is lent on them.
    bool ResizeImages(int32_t width, int32_t height);
    CEG* GetEngine() const { return m_engine; }
    int32_t Width() const;
    int32_t Height() const;

    // A device context on the overlay; each one must be given back with ReleaseDC, which tells
    // the view that the overlay changed (OverlayChanged).
    CDC* GetDC() override;
    void ReleaseDC(CDC* dc) override;
    // A device context on the cached drawing, for entities drawn outside a repaint (a candidate
    // highlighted and drawn back); given back with ReleaseDC.
    CDC* GetDrawingDC();

    // Repaints the drawing into the cache (background, then the database in draw mode 0) and
    // clears the overlay, as a repaint of the window clears what was drawn over it. A large
    // drawing is painted from its ScreenDrawingList, built again unless the repaint follows
    // MarkViewMoved; after a pure scroll only the strips it uncovers are painted, the rest of the
    // previous picture moved along.
    virtual void Redraw();
    // The next Redraw follows a change of the engine's window only (a pan, a zoom): the drawing
    // itself is as the last repaint painted it.
    void MarkViewMoved() { m_viewMoved = true; }
    // The cache, then the overlay xor-composed over it, at the painter's origin. The painter
    // must paint on a raster surface.
    void Compose(QPainter& painter) const;
    // What the view shows.
    QImage Composed() const;
    const QImage& Overlay() const;
    const QImage& Cache() const;

    // Whether the cursor is over the view: the loops learn it from the enter and leave events
    // of the view and from mouse moves inside its client rectangle.
    bool IsCursorInside() const { return m_cursorInside; }
    void SetCursorInside(bool inside) { m_cursorInside = inside; }

    // The cursor resource shown over the view (0 for the default).
    int32_t GetCursorShape() const { return m_cursorShape; }
    virtual void SetCursorShape(int32_t resource) { m_cursorShape = resource; }
    virtual void SetFocus() {}
    // Client to screen coordinates (the program maps through its widget).
    virtual void ClientToScreen(int32_t& /*x*/, int32_t& /*y*/) const {}

    // The view program's commands that the loops call.
    virtual void PanView(float /*dx*/, float /*dy*/) {}
    virtual void ZoomInAt(int32_t /*x*/, int32_t /*y*/) {}
    virtual void ZoomOutAt(int32_t /*x*/, int32_t /*y*/) {}
    // 166 left, 167 right, 168 up, 169 down, 170 page up, 171 page down.
    virtual void ScrollView(int32_t /*command*/) {}
    // The interactive zoom window: a nested input with its own CSAISIE.
    virtual void ZoomWindowInteractive() {}

protected:
    // The overlay changed: the program's view schedules a repaint of its widget.
    virtual void OverlayChanged() {}

private:
    struct OverlayContext;
    // Where the last picture of the cache was painted: a world point and its pixel.
    struct Picture
    {
        bool valid = false;
        const CEG* engine = nullptr;
        const CSuperBase* base = nullptr;
        float x = 0.0f, y = 0.0f;
        int32_t px = 0, py = 0;
        float width = 0.0f, height = 0.0f;
    };
    void RememberPicture();
    // The whole pixels the picture moved by when the mapping since then is the same scale moved
    // by whole pixels, less than half the image's size; false otherwise.
    bool ScrollSincePicture(int32_t& dx, int32_t& dy) const;
    void PaintFromList(bool scrolled, int32_t dx, int32_t dy, bool white);
    CEG* m_engine;
    CSuperBase* m_base;
    QObject* m_target;
    std::unique_ptr<QImage> m_cache;
    std::unique_ptr<QImage> m_overlay;
    std::vector<std::unique_ptr<OverlayContext>> m_contexts;
    bool m_cursorInside = true;
    int32_t m_cursorShape = 0;
    std::unique_ptr<ScreenDrawingList> m_list;
    bool m_listStale = false;
    bool m_viewMoved = false;
    Picture m_picture;
};

// Repaints the window at once when it is an input view (the view program's); other windows are
// left to their own repaints.
void RedrawViewWindow(CWnd* window);
