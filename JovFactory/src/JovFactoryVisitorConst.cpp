/*
 * Same defaults for the visitor that gets const assemblies: ProcessAssembly returns true without
 * reading its argument, and info and error messages reach the listener only if one is set.
 */
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovFactoryVisitorConst.h>

namespace JovEntities
{
bool JovFactoryVisitorConst::ProcessAssembly(const JovAssembly*) { return true; }

void JovFactoryVisitorConst::writeInfo(const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}

void JovFactoryVisitorConst::writeError(const std::string& file, const long& line, const std::string& function,
                                        const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}
} // namespace JovEntities
