#include <JovTools/JovState.h>

#include <JovTools/JovStateManager.h>

namespace JovTools
{
JovState::JovState(const int& stateId)
    : _leftX(0), _leftY(0), _rightX(0), _rightY(0), _cursorX(0), _cursorY(0), _pickingEnabled(false),
      _pickEntities(false), _pickSubEntities(false), _hybridPicking(false), _stateId(stateId),
      _planePoint(CGAL::ORIGIN), _planeNormal(CGAL::NULL_VECTOR), _planeTracking(false)
{
}

void JovState::Initialize(JovStateManager*) {}

void JovState::OnMouseMove(JovStateManager* manager, unsigned int, unsigned int x, unsigned int y)
{
    _cursorX = x;
    _cursorY = y;
    manager->NotifyListeners();
}

bool JovState::OnMouseWheel(JovStateManager*, unsigned int, int16_t, unsigned int, unsigned int) { return true; }

void JovState::OnRButtonDown(JovStateManager* manager, unsigned int, unsigned int x, unsigned int y)
{
    _rightX = _cursorX = x;
    _rightY = _cursorY = y;
    manager->NotifyListeners();
}

void JovState::OnRButtonUp(JovStateManager* manager, unsigned int, unsigned int, unsigned int)
{
    _rightX = _rightY = 0;
    manager->NotifyListeners();
}

void JovState::OnLButtonDown(JovStateManager* manager, unsigned int, unsigned int x, unsigned int y)
{
    _leftX = _cursorX = x;
    _leftY = _cursorY = y;
    manager->NotifyListeners();
}

void JovState::OnLButtonDblClk(JovStateManager* manager, unsigned int, unsigned int x, unsigned int y)
{
    if (_pickingEnabled)
    {
        if (_hybridPicking)
            TryAndPickHybrid(manager, x, y);
        else
            TryAndPick(manager, x, y);
    }
    else if (_planeTracking)
        OnNoPick(manager, x, y);
    _leftX = _cursorX = x;
    _leftY = _cursorY = y;
    manager->NotifyListeners();
}

void JovState::OnLButtonUp(JovStateManager* manager, unsigned int, unsigned int, unsigned int)
{
    _leftX = _leftY = 0;
    manager->NotifyListeners();
}

void JovState::OnKeyUp(JovStateManager*, unsigned int, unsigned int, unsigned int) {}

void JovState::OnKeyDown(JovStateManager* manager, unsigned int key, unsigned int, unsigned int)
{
    if (key == KEY_ESCAPE)
        Quit(manager);
}

void JovState::OnHighlight(JovEntities::JovEntity*, const unsigned int&) {}
void JovState::OnPick(JovStateManager*, JovEntities::JovEntity*, unsigned int) {}
void JovState::OnNoPick(JovStateManager*, unsigned int, unsigned int) {}
void JovState::OnPickHybrid(JovStateManager*, JovEntities::JovEntity*, unsigned int, const JovBasics::JovContactPoint&,
                            const JovBasics::JovContactPoint&)
{
}
void JovState::OnPlaneIntersect(JovStateManager*, const Point_3&) {}
void JovState::Draw(JovEntities::JovGraphics*) const {}
void JovState::DrawMessage(JovEntities::JovGraphics*) const {}
int JovState::GetStateID() const { return _stateId; }
void JovState::Quit(JovStateManager* manager) { manager->RequireQuit(); }

void JovState::StartPicking(const bool& pickEntities, const bool& pickSubEntities)
{
    _pickingEnabled = true;
    _pickEntities = pickEntities;
    _pickSubEntities = pickSubEntities;
}

void JovState::StopPicking() { _pickingEnabled = false; }

void JovState::SetHybridPicking(const bool& hybrid) { _hybridPicking = hybrid; }

void JovState::StartPlaneIntersectionTracking(const Point_3& point, const Vector_3& normal)
{
    _planePoint = point;
    _planeNormal = normal;
    _planeTracking = true;
}

void JovState::StopPlaneIntersectionTracking()
{
    _planePoint = CGAL::ORIGIN;
    _planeNormal = CGAL::NULL_VECTOR;
    _planeTracking = false;
}

void JovState::SetStatusMessage(JovStateManager* manager, const std::string& text)
{
    if (text == _statusMessage)
        return;
    _statusMessage = text;
    manager->NotifyListeners();
}

void JovState::ClearStatusMessage() { _statusMessage.clear(); }

void JovState::SetViewFilter(JovStateManager* manager, const JovEntities::JovFilter& filter)
{
    _viewFilter = filter;
    manager->RefreshView();
}

void JovState::UpdateView(JovStateManager* manager) { manager->RefreshView(); }

void JovState::ChangeState(JovStateManager* manager, JovState* state) { manager->ChangeState(state); }
} // namespace JovTools
