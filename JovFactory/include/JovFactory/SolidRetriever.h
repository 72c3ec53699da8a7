#pragma once

namespace JovEntities
{
class JovFactory;
class JovSolid;

// Finds a solid by entity id among the solids of every assembly of a document.
class SolidRetriever
{
public:
    // solid is the first solid with that id, or null; returns whether one was found.
    static bool GetById(JovFactory* factory, const int& id, JovSolid*& solid);
};
} // namespace JovEntities
