/*
 * Leads from a state manager to its typed view, its factory and the solids in it, and writes the
 * log entries for RunLogged. The lookups build on ViewOf, and a manager or view of another type
 * comes out as null instead of an error, so callers have to test the result.
 */
#include "SolidStateSupport.h"

#include <Jov3DViews/DlgEditSolidParent.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimation.h>

#include <Journal/CGlobalLog.h>

namespace SolidStateSupport
{
CJov3DView* ViewOf(JovTools::JovStateManager* manager)
{
    auto* manager3D = dynamic_cast<JovStateManager3D*>(manager);
    return manager3D != nullptr ? manager3D->GetView() : nullptr;
}

CJov3DViewAssembly* AssemblyViewOf(JovTools::JovStateManager* manager)
{
    // A dynamic_cast of null gives null, so a missing view needs no test of its own here.
    return dynamic_cast<CJov3DViewAssembly*>(ViewOf(manager));
}

CJov3DViewShape* ShapeViewOf(JovTools::JovStateManager* manager)
{
    return dynamic_cast<CJov3DViewShape*>(ViewOf(manager));
}

JovEntities::JovFactory* FactoryOf(JovTools::JovStateManager* manager)
{
    CJov3DView* view = ViewOf(manager);
    return view != nullptr && view->GetDocument() != nullptr ? &view->GetDocument()->GetFactory() : nullptr;
}

int CurrentStep(const CJov3DView* view)
{
    const auto* animation =
        view != nullptr ? dynamic_cast<const JovEntities::JovStrategyAnimation*>(view->GetStrategy()) : nullptr;
    return animation != nullptr ? animation->GetCurrentStep() : 0;
}

std::vector<JovEntities::JovSolid*> DocumentSolids(JovEntities::JovFactory* factory)
{
    std::vector<JovEntities::JovSolid*> solids;
    if (factory == nullptr)
        return solids;
    // The list follows the order of the assemblies and of the solids in them. Solids marked
    // deleted are left out, so callers need not test for them.
    for (JovEntities::JovAssembly* assembly : factory->GetAssemblies())
        if (assembly != nullptr)
            for (JovEntities::JovSolid* solid : assembly->GetSolids())
                if (solid != nullptr && !solid->IsDeleted())
                    solids.push_back(solid);
    return solids;
}

void TellPlayerCurrentStep(CJov3DViewAssembly* view)
{
    // CurrentStep gives 0 for a view without an animation, so the player is then set to step 0.
    if (view != nullptr && view->GetPlayer() != nullptr)
        view->GetPlayer()->SetCurrentStep(CurrentStep(view), nullptr, -1);
}

std::string PickPrompt(int clicks, int firstText, int secondText)
{
    if (clicks != 0 && clicks != 1)
        return std::string();
    // A text that cannot be loaded gives an empty prompt, the same as a click count other than 0
    // or 1.
    return LoadJov3DString(clicks == 0 ? firstText : secondText).value_or(std::string());
}

void LogException(const char* source, const char* function, const char* what)
{
    // Only null, which RunLogged passes for a throw that is not a std::exception, gives the second
    // form. An empty text keeps the first one and ends after the colon.
    const std::string text = what != nullptr ? std::string("Exception (") + function + ") : " + what
                                             : std::string("Unknown exception (") + function + ")";
    Journal::CGlobalLog::writeLog(source, 0, function, nsCLog::ERROR, text);
}
} // namespace SolidStateSupport
