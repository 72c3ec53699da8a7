/*
 * Collects the solids that the filter accepts; the list is emptied when a walk starts, so results
 * never mix.
 */
#include <JovFactory/JovAVisitorSelectType.h>
#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovAVisitorSelectType::JovAVisitorSelectType(JovFilter filter) : _filter(filter) {}

bool JovAVisitorSelectType::Initialize(JovAssembly*)
{
    _solids.clear();
    return true;
}

void JovAVisitorSelectType::ProcessSolid(JovSolid* solid)
{
    if (_filter.Accept(solid))
        _solids.push_back(solid);
}
} // namespace JovEntities
