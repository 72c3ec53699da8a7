/*
 * Picks the mouse cursor and the status text for an interactive state. A state reports a cursor
 * kind through GetCursorKind, UpdateCursor passes it to SetCursorKind, and that turns it into a Qt
 * shape on the widget taken from the state manager. The widget must be known before a refresh can
 * show, so Initialize and OnMouseMove take it first.
 */
#include <Jov3DViews/JovStateDefault.h>

#include <Jov3D/Jov3DStrings.h>

#include <JovTools/JovStateManager.h>

#include <QCursor>
#include <QWidget>

namespace
{
// The program's own tool cursors are not drawn yet: each shows the system shape nearest to it.
Qt::CursorShape ShapeOfKind(int kind)
{
    switch (kind)
    {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::PointingHandCursor;
    case 4:
        return Qt::SizeAllCursor;
    case 5:
        return Qt::WaitCursor;
    case 6:
    case 7:
        return Qt::CrossCursor;
    case 8:
        return Qt::CrossCursor;
    case 9:
        return Qt::ClosedHandCursor;
    case 10:
    case 11:
    case 12:
    case 13:
        return Qt::DragMoveCursor;
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

// A manager that is not a JovCursorHost leaves the widget found earlier in place.
void JovStateDefault::TakeCursorHost(JovTools::JovStateManager* manager)
{
    if (const auto* host = dynamic_cast<const JovCursorHost*>(manager))
        _cursorWidget = host->GetCursorWidget();
}

void JovStateDefault::Initialize(JovTools::JovStateManager* manager)
{
    TakeCursorHost(manager);
    JovTools::JovState::Initialize(manager);
}

void JovStateDefault::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                  unsigned int y)
{
    TakeCursorHost(manager);
    UpdateCursor(true);
    JovTools::JovState::OnMouseMove(manager, flags, x, y);
}

int JovStateDefault::GetCursorKind(bool) const { return 1; }

void JovStateDefault::SetCursorKind(int kind)
{
    if (_cursorWidget != nullptr)
        _cursorWidget->setCursor(QCursor(ShapeOfKind(kind)));
    // The kind is stored even when there is no widget to show it on.
    _cursorKind = kind;
}

void JovStateDefault::UpdateCursor(bool flag) { SetCursorKind(GetCursorKind(flag)); }

void JovStateDefault::ShowStatusMessage(JovTools::JovStateManager* manager)
{
    SetStatusMessage(manager, GetStatusText());
}

void JovStateDefault::ShowStatusMessageId(JovTools::JovState* state, JovTools::JovStateManager* manager, int stringId)
{
    // A string id that cannot be loaded sets an empty message.
    if (state != nullptr)
        state->SetStatusMessage(manager, LoadJov3DString(stringId).value_or(std::string()));
}
