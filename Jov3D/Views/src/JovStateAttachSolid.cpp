/*
 * Links one solid to another with two picks and writes the link into the first solid's animation
 * steps. Both pick callbacks lead to Picked, which counts accepted clicks in _clicks. The first
 * click must hit the solid named at construction, the second a different one. Attach then runs and
 * the state quits. The same counter selects the prompt, so it must change before the status
 * message is shown.
 */
#include <Jov3DViews/JovStateAttachSolid.h>

#include "SolidStateSupport.h"

#include <JovTools/JovStateManager.h>

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/SolidRetriever.h>

namespace
{
using namespace SolidStateSupport;

constexpr int kSelectSlaveFace = 272;
constexpr int kSelectMasterFace = 273;
constexpr int kSelectOnSolid = 271;
constexpr int kIdleCursor = 13;
} // namespace

JovStateAttachSolid::JovStateAttachSolid(int firstSolidId, int fromStep)
    : JovStateDefaultWPicking3D(kStateId), _firstSolidId(firstSolidId), _fromStep(fromStep)
{
    _idleCursorKind = kIdleCursor;
}

void JovStateAttachSolid::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    SetHybridPicking(false);
    StartPicking(true, true);
    UpdateCursor(true);
}

void JovStateAttachSolid::OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name)
{
    Picked(manager, entity, name, false);
}

void JovStateAttachSolid::OnPickHybrid(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity,
                                       unsigned int name, const JovBasics::JovContactPoint&,
                                       const JovBasics::JovContactPoint&)
{
    Picked(manager, entity, name, true);
}

void JovStateAttachSolid::Picked(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name,
                                 bool refresh)
{
    auto* solid = dynamic_cast<JovEntities::JovSolid*>(entity);
    if (solid == nullptr)
        return;
    const int id = static_cast<int>(solid->GetId());
    if (_clicks == 0)
    {
        // Another solid brings up a message and leaves _clicks at 0, so the user can try again.
        if (id != _firstSolidId)
        {
            CJov3DMessages::Get().ShowMessage(FormatJov3DString(kSelectOnSolid, solid->GetName()),
                                              CJov3DMessages::Buttons::Ok);
            return;
        }
        _firstName = static_cast<int>(name);
        _clicks = 1;
        ShowStatusMessage(manager);
        return;
    }
    if (_clicks == 1)
    {
        // A solid is not linked to itself: the click is ignored and the state goes on waiting for
        // another solid.
        if (id == _firstSolidId)
            return;
        _secondSolidId = id;
        _secondName = static_cast<int>(name);
        _clicks = 2;
        Attach(manager, _firstSolidId, _firstName, _secondSolidId, _secondName, _fromStep);
        if (refresh)
            manager->RefreshView();
    }
    // Also reached when a pick arrives after both clicks are taken; nothing is attached a second
    // time.
    Quit(manager);
}

void JovStateAttachSolid::Attach(JovTools::JovStateManager* manager, int firstSolidId, int firstName, int secondSolidId,
                                 int secondName, int fromStep)
{
    JovEntities::JovSolid* solid = nullptr;
    CJov3DViewAssembly* view = AssemblyViewOf(manager);
    JovEntities::JovAssembly* assembly = view != nullptr ? view->GetAssembly() : nullptr;
    if (assembly == nullptr || !JovEntities::SolidRetriever::GetById(FactoryOf(manager), firstSolidId, solid))
        return;
    const unsigned int steps = assembly->GetNoAnimationSteps();
    // A zero or negative fromStep starts at step 0. With 5 steps and fromStep 3, steps 3 and 4 get
    // the link; a fromStep of 5 or more changes nothing.
    for (unsigned int step = fromStep > 0 ? static_cast<unsigned int>(fromStep) : 0; step < steps; ++step)
    {
        // Reading each step's own position first keeps whatever else it holds; replacing it with
        // one shared position would make all the steps alike.
        JovEntities::JovPositionLink position = solid->GetPosition(step);
        position.SetLink(firstSolidId, secondSolidId, firstName, secondName);
        solid->SetPosition(step, position);
    }
}

std::string JovStateAttachSolid::GetStatusText() const
{
    return SolidStateSupport::PickPrompt(_clicks, kSelectSlaveFace, kSelectMasterFace);
}
