/*
 * Sets the fold angles of a foldable shape step by step, by clicks on its faces. A pick moves the
 * face between the page's default angle and its angle in the step before, then updates page, shape
 * and view. The page owns the current step number, and this state holds the current face, where 0
 * means none. State and page point at each other, so each destructor tells the other side and
 * either may go first. Changes to the shape run through Guarded, which logs what they throw.
 */
#include <Jov3DViews/JovStateSetFoldSteps.h>

#include "SolidStateSupport.h"

#include <Jov3DViews/Jov3DViewShape.h>

#include <JovFactory/JovShapeFoldable.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
constexpr int kIdleCursor = 11;
constexpr double kSameAngle = 0.1;
const char* const kSource = "JovStateSetFoldSteps";

template <class Operation>
void Guarded(const char* function, Operation operation)
{
    SolidStateSupport::RunLogged(kSource, function, operation);
}
} // namespace

JovStateSetFoldSteps::JovStateSetFoldSteps(JovEntities::JovShapeFoldable* shape, CShapeDefinitionPage* page)
    : JovStateDefaultWPicking3D(0), _pShape(shape), _pPage(page)
{
    _idleCursorKind = kIdleCursor;
}

CShapeDefinitionPage::~CShapeDefinitionPage()
{
    if (m_state != nullptr)
        m_state->ForgetPage();
}

JovStateSetFoldSteps::~JovStateSetFoldSteps()
{
    // The page is detached only while it still points at this state; a state that has taken it
    // over since keeps it.
    if (_pPage != nullptr && _pPage->GetState() == this)
        _pPage->SetState(nullptr);
}

void JovStateSetFoldSteps::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    _pManager = manager;
    _pView = SolidStateSupport::ShapeViewOf(manager);
    // The view is null when the manager shows something other than a shape; picking is still
    // started below.
    if (_pView != nullptr)
    {
        TakeRenderer(&_pView->GetRenderer());
        _pView->SetStrategy(CJov3DViewShape::STRATEGY_ANGLE_STEP_DEFINITION);
    }
    StartPicking(false, true);
}

int JovStateSetFoldSteps::GetCurrentStep() const { return _pPage != nullptr ? _pPage->GetCurrentStep() : 0; }

void JovStateSetFoldSteps::InvalidateView() const
{
    if (_pView != nullptr)
        _pView->update();
}

void JovStateSetFoldSteps::RefreshForm() const
{
    if (_pPage == nullptr)
        return;
    _pPage->RefreshGrid();
    _pPage->RefreshStepControls();
    _pPage->RefreshGrid();
}

void JovStateSetFoldSteps::OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity*, unsigned int name)
{
    Guarded("JovStateSetFoldSteps::OnPick", [&] {
        // Stored before the checks: SetCurrentFaceAngle writes to this face, and OnNoPick puts it
        // back to 0 when the pick is refused.
        _currentFace = name;
        if (IsCurrentStepLocked() || (_pShape != nullptr && !_pShape->CanPickFace(name)))
        {
            OnNoPick(manager, 0, 0);
            return;
        }
        if (_pShape == nullptr || _pPage == nullptr)
            return;
        const int step = GetCurrentStep();
        const double angle = _pShape->GetFoldAngle(name, step);
        double defaultAngle = 0;
        std::istringstream text(_pPage->GetDefaultAngleText());
        if (!(text >> defaultAngle))
            defaultAngle = 0;
        // With a default of 90 in step 2, a face at 30 goes to 90; a second pick finds it there
        // and returns it to its angle in step 1. In step 0 it returns to 0.
        double next = defaultAngle;
        // A face already at the default angle goes back to the angle of the step before.
        if (std::fabs(angle - defaultAngle) < kSameAngle)
            next = step > 0 ? _pShape->GetFoldAngle(name, step - 1) : 0.0;
        _pPage->SetFaceAngle(name, next);
        // A throw from the shape is logged inside this call, so the page is still refreshed after
        // it.
        SetCurrentFaceAngle(next);
        _pPage->RefreshPage();
    });
}

void JovStateSetFoldSteps::OnNoPick(JovTools::JovStateManager*, unsigned int, unsigned int)
{
    // With face 0, SetCurrentFaceAngle redraws but writes nothing to the shape.
    _currentFace = 0;
    if (_pPage != nullptr)
        _pPage->SetFaceAngle(0, 0.0);
    InvalidateView();
}

void JovStateSetFoldSteps::SetCurrentFaceAngle(double angle)
{
    if (_currentFace != 0 && _pShape != nullptr)
        Guarded("JovStateSetFoldSteps::SetCurrentFaceAngle",
                [&] { _pShape->SetFoldAngle(_currentFace, GetCurrentStep(), angle); });
    InvalidateView();
}

void JovStateSetFoldSteps::InsertStep()
{
    if (_pShape == nullptr || _pPage == nullptr)
        return;
    Guarded("JovStateSetFoldSteps::InsertStep", [&] {
        const int step = GetCurrentStep();
        _pShape->InsertStepAfter(step);
        // The new step becomes the current one: inserting after step 2 shows step 3. If the
        // insertion throws, this line is not reached and the page keeps its step.
        _pPage->SetCurrentStep(step + 1);
        RefreshForm();
    });
}

void JovStateSetFoldSteps::RemoveStep()
{
    if (_pShape == nullptr || _pPage == nullptr)
        return;
    Guarded("JovStateSetFoldSteps::RemoveStep", [&] {
        const int step = GetCurrentStep();
        _pShape->RemoveStep(step);
        // Keeps the number in range: with step 4 removed and a maximum of 3 left, step 3 becomes
        // current, while after removing step 1 of several the number stays 1.
        _pPage->SetCurrentStep(std::min(_pShape->GetMaxStep(), step));
        RefreshForm();
    });
}

void JovStateSetFoldSteps::SetStepLocked(bool locked)
{
    if (_pShape == nullptr || _pPage == nullptr)
        return;
    Guarded("JovStateSetFoldSteps::SetStepLocked", [&] {
        _pShape->SetStepLocked(GetCurrentStep(), locked);
        _pPage->RefreshGrid();
        // SetCurrentFaceAngle does not ask for the lock itself, so the face is dropped here to
        // keep later angle changes out of the locked step.
        if (locked)
            OnNoPick(_pManager, 0, 0);
    });
}

bool JovStateSetFoldSteps::IsCurrentStepLocked() const
{
    if (_pShape == nullptr || _pPage == nullptr)
        return false;
    try
    {
        return _pShape->IsStepLocked(GetCurrentStep());
    }
    catch (...)
    {
        // A query that throws counts as unlocked, and it is not logged.
        return false;
    }
}

bool JovStateSetFoldSteps::IsFaceSelected(const JovEntities::JovShapeFoldable* shape, const int& faceId) const
{
    return _pPage != nullptr && shape == _pShape && static_cast<unsigned int>(faceId) == _currentFace;
}
