/*
 * Splits one solid and ends at once: Initialize does the whole job. The solids the splitter
 * accepts go to the chooser given at construction, the chosen one is split, and the state quits
 * whatever the outcome.
 */
#include <Jov3DViews/JovStateSplitSolid.h>

#include "SolidStateSupport.h"

#include <JovTools/JovStateManager.h>

#include <JovTools/JovShapeContainerSplitter.h>

#include <JovFactory/JovSolid.h>

#include <algorithm>

JovStateSplitSolid::JovStateSplitSolid(Chooser choose) : JovStateDefaultWPicking3D(kStateId), _choose(std::move(choose))
{
}

void JovStateSplitSolid::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    JovEntities::JovFactory* factory = SolidStateSupport::FactoryOf(manager);
    if (factory != nullptr && _choose)
    {
        const JovTools::JovShapeContainerSplitter splitter(factory);
        std::vector<JovEntities::JovSolid*> offered;
        for (JovEntities::JovSolid* solid : SolidStateSupport::DocumentSolids(factory))
            if (splitter.CanSplitSolid(solid))
                offered.push_back(solid);
        // The chooser is called even with an empty list, and null from it means that nothing is
        // split.
        JovEntities::JovSolid* chosen = _choose(offered);
        // Only a solid that was offered: the dialog cannot hand back another one.
        if (chosen != nullptr && std::find(offered.begin(), offered.end(), chosen) != offered.end())
        {
            SolidStateSupport::RunLogged("JovStateSplitSolid", "JovStateSplitSolid::Initialize",
                                         [&] { splitter.SplitSolid(chosen, false); });
            // Reached after a failed split too, since RunLogged keeps the exception from leaving.
            manager->RefreshView();
        }
    }
    Quit(manager);
}
