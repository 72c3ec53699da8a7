#include <Jov3D/Jov3DStrings.h>

#include <map>

namespace
{
const std::map<int, const char*>& Table()
{
    static const std::map<int, const char*> table = {
        {129, "\nJov3D\nJov3D\nJovalen3D (*.des3)\n.des3\nJovalen3D.Document\nJovalen3D Document"},
        {104, "Executable file %s could not be found..."},
        {130, "\nJov3D\nJov3D\nJovalen (*.des;*.dxf)\n.des;.dxf\nJovalen.Document\nJovalen Document"},
        {148, "Default file coordinates"},
        {150, "Bounding box center"},
        {152, "Bounding box lower left coordinates"},
        {158, "A composite type can not be edited"},
        {162, "File %s could not be found. Please, make sure it is available."},
        {185, "Standard"},
        {186, "Solid creation"},
        {187, "3D tools"},
        {188, "View"},
        {221, "Model Explorer"},
        {223, "Help file could not be found.\n(Expected file: %s)"},
        {232, "2D view grp/layer filter "},
        {236, "Log console"},
        {240, "Failed to load file \"%s\" for the following reason:\n %s."},
        {241, "Input file %s could not be found..."},
        {242, "Converting file %s to %s"},
        {246, "Export"},
        {248, "2D tools"},
        {252, "Group %d"},
        {255, "Cut"},
        {257, "Crease"},
        {260, "Select entity..."},
        {261, "Click and drag point to move "},
        {262, "Drag point"},
        {57344, "Jovalen3D"},
        {57345, "Ready"},
    };
    return table;
}
} // namespace

std::optional<std::string> LoadJov3DString(int number)
{
    const auto found = Table().find(number);
    if (found == Table().end())
        return std::nullopt;
    return std::string(found->second);
}

std::string FormatJov3DString(int number, const std::string& insert)
{
    std::string text = LoadJov3DString(number).value_or(std::string());
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, insert);
    return text;
}

std::string FormatLoadFailedText(const std::string& path, const std::string& reason)
{
    std::string text = LoadJov3DString(240).value_or(std::string());
    if (const std::size_t first = text.find("%s"); first != std::string::npos)
    {
        text.replace(first, 2, path);
        if (const std::size_t second = text.find("%s", first + path.size()); second != std::string::npos)
            text.replace(second, 2, reason);
    }
    return text;
}
