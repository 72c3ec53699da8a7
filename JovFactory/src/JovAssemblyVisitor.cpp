/*
 * Supplies the default behaviour of the visitors that JovAssembly::ProcessVisitor drives, and
 * passes their messages to an optional listener. Without a listener, messages are dropped.
 */
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssemblyVisitor.h>
#include <JovFactory/JovLogListener.h>

namespace JovEntities
{
JovAssemblyVisitor::JovAssemblyVisitor(const Aff_transformation_3& transformation)
    : _pAssembly(nullptr), _pListener(nullptr), _transformation(transformation)
{
}

JovAssemblyVisitor::JovAssemblyVisitor(const Aff_transformation_3& transformation, JovLogListener* listener)
    : _pAssembly(nullptr), _pListener(listener), _transformation(transformation)
{
}

// Stores the assembly that GetFactory reads. An override that does not call this version leaves
// _pAssembly null.
bool JovAssemblyVisitor::Initialize(JovAssembly* assembly)
{
    _pAssembly = assembly;
    return true;
}

// Reached when a visitor does not override it; the message makes that visible, where a dimension
// is passed over silently.
void JovAssemblyVisitor::ProcessSolid(JovSolid*) { writeInfo("Using default version?"); }
void JovAssemblyVisitor::ProcessDimension(JovDimension*) {}
bool JovAssemblyVisitor::Finalize(JovAssembly*) { return true; }

// Valid only once the Initialize above has run.
JovFactory* JovAssemblyVisitor::GetFactory() { return _pAssembly->GetFactory(); }

void JovAssemblyVisitor::writeError(const std::string& file, const long& line, const std::string& function,
                                    const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}

void JovAssemblyVisitor::writeInfo(const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}
} // namespace JovEntities
