#pragma once

#include <Jov3DViews/JovStateDefault.h>

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFilter.h>

#include <vector>

class CJov3DDoc;

namespace UNDO
{
class Command;
}

namespace JovEntities
{
class JovEntity;
class JovGroup;
class JovLayer;
} // namespace JovEntities

// The default state of the 2D view and the base of every 2D state: a click toggles the one
// entity under the cursor, a drag with any button or modifier held pans, the wheel zooms at the
// cursor, a double click edits a segment or an arc, and the keys Escape, Delete, X, A, C, F and
// the arrows act (see OnKeyDown).
class JovStateDefault2D : public JovStateDefault
{
public:
    static constexpr int kStateId = 32934;

    explicit JovStateDefault2D(const int& stateId = kStateId);

    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    bool OnMouseWheel(JovTools::JovStateManager* manager, unsigned int flags, int16_t delta, unsigned int x,
                      unsigned int y) override;
    void OnRButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDblClk(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                         unsigned int y) override;
    void OnLButtonUp(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    // Escape unselects everything and quits (a state id of 0 stays); the other keys act only for
    // a state id other than 0.
    void OnKeyDown(JovTools::JovStateManager* manager, unsigned int key, unsigned int repeat,
                   unsigned int flags) override;
    // 2D states pick with the functions below.
    void TryAndPick(JovTools::JovStateManager*, unsigned int&, unsigned int&) override {}
    void TryAndHighlight(JovTools::JovStateManager*, unsigned int&, unsigned int&) override {}
    void TryAndPickHybrid(JovTools::JovStateManager*, unsigned int&, unsigned int&) override {}
    std::string GetStatusText() const override;
    // 4 while the left button is down; 1 without selection marking; else 6 for modes 0 and 2,
    // 7 for mode 1, 2 otherwise.
    int GetCursorKind(bool flag) const override;

    // A typed point; the creation states take it.
    virtual void OnPointEntered(JovTools::JovStateManager* manager, const Point_2& point);
    virtual bool IsRelativeEntryOffered() const { return _previousPoint; }
    virtual bool IsRelativeEntryPreset() const { return _previousPoint; }
    virtual void SetSelectionMarking(const bool& on, const int& mode);
    virtual bool IsSelectionMarkingOn() const { return _selectionMarking; }

    void SetPointEntry(bool on) { _pointEntry = on; }
    bool IsPointEntryOn() const { return _pointEntry; }
    int GetSelectionMode() const { return _selectionMode; }
    int GetLastMouseX() const { return _lastMouseX; }
    int GetLastMouseY() const { return _lastMouseY; }

protected:
    int _lastMouseX = 0;
    int _lastMouseY = 0;
    Point_2 _lastPoint = Point_2(0, 0);
    bool _pointEntry = false;
    bool _previousPoint = false;
    bool _selectionMarking = false;
    int _selectionMode = 5;
    bool _leftButtonDown = false;
};

// The picking of every 2D state. Each converts the client position through the renderer's
// picking box and looks only at the 2D entities of the view's visible groups and layers; it
// finds nothing without a view or while the drawing box is narrower than one unit.
namespace Picking2D
{
using PointOfEntity = std::pair<std::pair<JovEntities::JovEntity2D::PtType, const JovEntities::JovEntity*>, Point_2>;

// The 2D entities of the view's visible groups and layers.
JovEntities::JovFilter ViewFilter(JovTools::JovStateManager* manager);
} // namespace Picking2D

bool PickEntities2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                    std::vector<JovEntities::JovEntity2D*>& entities);
// The entity only when exactly one lies under the cursor.
JovEntities::JovEntity2D* PickEntity2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x,
                                       unsigned int y);
// The nearest special point; true when it lies within the picking tolerance of the cursor.
bool PickPoint2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                 Point_2& cursorPoint, Picking2D::PointOfEntity& snap);
bool PickPoint2DExcluding(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                          Point_2& cursorPoint, Picking2D::PointOfEntity& snap,
                          const std::vector<const JovEntities::JovEntity*>& excluded);
// The nearest end point of an entity near the cursor; without one, point holds the cursor point.
bool PickPointOfEntity2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                         JovEntities::JovEntity2D*& entity, Point_2& point, int& pointType, int& pointIndex);
// 6 (crease) when the pen combo box shows its second entry, else 1 (cut), also without it.
unsigned char GetCurrentPenCode(JovTools::JovStateManager* manager);
// The document's current group, or a new "Group 0" in a factory without groups; null without a
// view.
const JovEntities::JovGroup* GetCurrentGroup(JovTools::JovStateManager* manager);
const JovEntities::JovLayer* GetCurrentLayer(JovTools::JovStateManager* manager);
bool IsSelectionEmpty2D(JovTools::JovStateManager* manager);
// The four sides of the axis-parallel window with corners p and q, p to (q.x, p.y) to q to
// (p.x, q.y) to p, with the renderer's current pen.
void DrawWindow2D(JovEntities::JovGraphics* renderer, const Point_2& p, const Point_2& q);
// The document of the manager's view; null without one.
CJov3DDoc* GetDocument2D(JovTools::JovStateManager* manager);
// Runs a new command through the document's history (which keeps or deletes it); without a
// document the command is deleted. True when it was kept.
bool RunCommand2D(JovTools::JovStateManager* manager, UNDO::Command* command);
// The click's drawing point: the special point of a visible entity within the picking
// tolerance unless snap is false, else the cursor position; snapKind is the kind of the point
// taken, 5 for the cursor position.
Point_2 PickInputPoint2D(JovTools::JovState* state, JovTools::JovStateManager* manager, unsigned int x, unsigned int y,
                         bool snap, int& snapKind);
void DeselectAll2D(JovTools::JovState* state, JovTools::JovStateManager* manager);
