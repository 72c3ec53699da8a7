#pragma once

#include <vector>

namespace JovEntities
{
class JovFactory;
class JovSolid;
} // namespace JovEntities

namespace SolidStateSupport
{
// Every live solid of every assembly of the design (the solids are held by the assemblies,
// never by the design's entity list).
std::vector<JovEntities::JovSolid*> DocumentSolids(JovEntities::JovFactory* factory);
} // namespace SolidStateSupport
