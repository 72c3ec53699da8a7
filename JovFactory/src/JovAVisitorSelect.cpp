/*
 * Collects the solids whose id equals the wanted one; each walk starts from an empty list.
 */
#include <JovFactory/JovAVisitorSelect.h>
#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovAVisitorSelect::JovAVisitorSelect(const int& id) : _id(id) {}

bool JovAVisitorSelect::Initialize(JovAssembly*)
{
    _solids.clear();
    return true;
}

void JovAVisitorSelect::ProcessSolid(JovSolid* solid)
{
    if (static_cast<int>(solid->GetId()) == _id)
        _solids.push_back(solid);
}
} // namespace JovEntities
