#pragma once

#include <JovMFCUtilities/JovFactoryHelpersListener.h>

#include <functional>
#include <string>

namespace JovEntities
{
class JovFactory;
}

// One call to load a whole design and one to save it, for programs without a user interface.
// Each call reports one line to the process-wide listener (none: silent).
class JovFactoryHelpers
{
public:
    JovFactoryHelpers() = default;
    JovFactoryHelpers& operator=(const JovFactoryHelpers&) { return *this; }
    JovFactoryHelpers& operator=(JovFactoryHelpers&&) { return *this; }

    // Not owned; replaces the listener set before (which is not deleted).
    static void SetListener(JovFactoryHelpersListener* listener) { _pListener = listener; }

    // A native design (".des", ".des3") or a DXF drawing (".dxf"; colour 2 creases, every other
    // colour cuts, millimetres), by the file name's extension compared with its letter case.
    // Once the file is found, installs the GUID generator and the texture-wrapper factory when
    // none is installed yet, and gives the factory an image store when it has none. A failed
    // load leaves the factory cleared (its image store emptied, still there): no half design.
    static bool LoadFile(const std::string& path, JovEntities::JovFactory& factory);
    // Always the native format, whatever the extension. Any record that cannot be written fails
    // the whole write, and the file at path stays as it was.
    static bool WriteFile(const std::string& path, const JovEntities::JovFactory& factory);

private:
    static void WriteInfo(const std::string& text);
    static void WriteError(const std::string& text);
    // step's result; an exception escaping it is reported after failure, and gives false.
    static bool Reported(const std::string& failure, const std::function<bool()>& step);

    static JovFactoryHelpersListener* _pListener;
};
