/*
 * Gives the visitor its default behaviour: an assembly is accepted with true without being looked
 * at, and messages go on to the listener, or are dropped when there is none.
 */
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovFactoryVisitor.h>

namespace JovEntities
{
bool JovFactoryVisitor::ProcessAssembly(JovAssembly*) { return true; }

void JovFactoryVisitor::writeInfo(const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}

void JovFactoryVisitor::writeError(const std::string& file, const long& line, const std::string& function,
                                   const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}
} // namespace JovEntities
