/*
 * Applies one change of steps to each solid it is given and keeps the largest number of positions
 * found afterwards. JovAssembly reports that number to its listeners.
 */
#include <JovFactory/JovAVisitorSolidPositionStep.h>
#include <JovFactory/JovSolid.h>

#include <algorithm>

namespace JovEntities
{
JovAVisitorSolidPositionStep::JovAVisitorSolidPositionStep(const enuMode& mode, int step)
    : _mode(mode), _step(step), _noSteps(0)
{
}

bool JovAVisitorSolidPositionStep::Initialize(JovAssembly*)
{
    _noSteps = 0;
    return true;
}

void JovAVisitorSolidPositionStep::ProcessSolid(JovSolid* solid)
{
    // Converted for all modes but read by three: JovAssembly passes -1 with ModeAdd, which ignores
    // it.
    const unsigned int step = static_cast<unsigned int>(_step);
    switch (_mode)
    {
    case ModeAdd:
        solid->AddPosition();
        break;
    case ModeInsertBefore:
        solid->InsertPositionBefore(step);
        break;
    case ModeInsertAfter:
        solid->InsertPositionAfter(step);
        break;
    case ModeRemove:
        solid->RemovePosition(step);
        break;
    case ModeReverse:
        solid->ReverseStepPositionsOrder();
        break;
    case ModeInsertSymetric:
        solid->InsertSymetricStepPositions();
        break;
    default:
        break;
    }
    // Read after the change, so an added or removed position is already counted.
    _noSteps = std::max(_noSteps, static_cast<unsigned int>(solid->GetNoPositions()));
}
} // namespace JovEntities
