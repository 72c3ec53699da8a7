#pragma once

// What the solid and shape editing states share: the way from a manager to its view, the
// view's animation step, the document's solids and the logging of a caught exception.

#include <Jov3DViews/DocumentSolids.h>

#include <exception>
#include <string>
#include <vector>

class CJov3DView;
class CJov3DViewAssembly;
class CJov3DViewShape;

namespace JovEntities
{
class JovFactory;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
class JovStateManager;
}

namespace SolidStateSupport
{
CJov3DView* ViewOf(JovTools::JovStateManager* manager);
CJov3DViewAssembly* AssemblyViewOf(JovTools::JovStateManager* manager);
CJov3DViewShape* ShapeViewOf(JovTools::JovStateManager* manager);
// The document's design behind the manager's view; null without one.
JovEntities::JovFactory* FactoryOf(JovTools::JovStateManager* manager);
// The step the view's animation shows; 0 when the view has no animation.
int CurrentStep(const CJov3DView* view);
// Tells the assembly window's player form the step its view shows (no solid, no sender).
void TellPlayerCurrentStep(CJov3DViewAssembly* view);
// The prompt of a two-pick state: the first text before any pick, the second after one, then
// none.
std::string PickPrompt(int clicks, int firstText, int secondText);
// "Exception (function) : text", or "Unknown exception (function)" for an empty text, at ERROR
// under the source file stem.
void LogException(const char* source, const char* function, const char* what);

// Runs one model operation of a state; what it throws is logged as LogException says and the
// state goes on.
template <class Operation>
void RunLogged(const char* source, const char* function, Operation operation)
{
    try
    {
        operation();
    }
    catch (const std::exception& e)
    {
        LogException(source, function, e.what());
    }
    catch (...)
    {
        LogException(source, function, nullptr);
    }
}
} // namespace SolidStateSupport
