#include <Jov3D/Jov3DStrings.h>

#include <LanguageFile/LanguageFile.h>

#include <map>

namespace
{
const std::map<int, const char*>& Table()
{
    static const std::map<int, const char*> table = {
        {101, "Please restart %1"},
        {103, "Choose and click one of the green crease lines to cut fold loop..."},
        {109, "Click the face that should be used as base face."},
        {114, "Failed to create any part from the given geometry."},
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
        {209, "This action will double the number of animation steps. Continue?"},
        {215, "About %s"},
        {221, "Model Explorer"},
        {223, "Help file could not be found.\n(Expected file: %s)"},
        {226, "Select first point"},
        {227, "Select second point"},
        {228, "Select circle center"},
        {229, "Define radius either by clicking point or typing 'R'"},
        {230, "Select first entity"},
        {231, "Select second entity"},
        {232, "2D view grp/layer filter "},
        {235, "Enter radius..."},
        {236, "Log console"},
        {237, "Enter chamfer value..."},
        {238, "Chamfer"},

        {240, "Failed to load file \"%s\" for the following reason:\n %s."},
        {241, "Input file %s could not be found..."},
        {242, "Converting file %s to %s"},
        {246, "Export"},
        {248, "2D tools"},
        {252, "Group %d"},
        {255, "Cut"},
        {256, "Radius"},
        {257, "Crease"},
        {260, "Select entity..."},
        {261, "Click and drag point to move "},
        {262, "Drag point"},
        {263, "Enter first point"},
        {264, "Enter second point"},
        {265, "Enter third point"},
        {266, "Enter next point"},
        {267, "Select first entity"},
        {268, "Select second entity"},

        // The editing states of the 3D windows.
        {118, "Click a face to edit its relative fold angle and set the sequence number"},
        {224, "Step #"},
        {225, "Angle"},
        {258, "Use tab key to switch dimension direction"},
        {269, "Select point on entity to move"},
        {270, "Select point on entity on which previous point ought to be moved"},
        {271, "Select this face/point from solid %s"},
        {272, "Select slave face..."},
        {273, "Select master face..."},

        // The model tree.
        {110, "Parts"},
        {116, "Delete %s"},
        {138, "By removing type %s you will also remove any dependant solid(s).\nTo delete type %s anyway, click "
              "'Yes'.\nTo cancel this operation, click 'No'."},
        {163, "Insert into assembly..."},
        {164, "Please select a child item of '%s'"},
        {165, "Edit..."},
        {166, "Edit %s"},
        {167, "Color"},
        {168, "Contrast"},
        {170, "Brightness"},
        {218, "Automatic"},
        {219, "More Colors..."},
        {244, "Shininess"},
        {189, "2D entities"},
        {190, "Show 2D entities"},
        {191, "Show assembly view"},
        {192, "Close file %s"},
        {249, "Duplicate %s..."},
        {259, "Reload 2D file"},
        {276, "Assemblies"},
        {278, "Create new assembly..."},
        {279, "Create new assembly..."},
        {280, "Remove assembly %s"},
        {347, "Hide %s"},
        {348, "Show %s"},
        {349, "Duplicate %s"},
        // The player form and its solid pages.
        {107, "Width"},
        {108, "Height"},
        {112, "Depth"},
        {140, "General properties"},
        {142, "Displacements"},
        {146, "Edit solid %s ..."},
        {160, "All"},
        {274, "Attach..."},
        {275, "Remove link..."},

        // The export, export-by-group, material export and upload dialogs.
        {180, "File %s already exist. Overwrite?"},
        {181, "Cannot delete file %s. Please make sure it is not opened by another application."},
        {182, "Directory %s does not exist."},
        {183, "Failed to generate file %s."},
        {216, "Jovalen (*.des)|*.des|Autodesk (*.dxf)|*.dxf|All files (*.*)|*.*|"},
        {217, "des"},
        {250, "Note: Once you have clicked OK, the file manager will show and you will be able to modify "
              "material/texture file (%s) before executing batch command file (%s). "},
        {57344, "Jovalen3D"},
        {58120, "There is no solid available to compute intersection with."},
        {57345, "Ready"},
    };
    return table;
}

const LanguageFile*& Source()
{
    static const LanguageFile* source = nullptr;
    return source;
}
} // namespace

void SetJov3DStringSource(const LanguageFile* texts) { Source() = texts; }

const LanguageFile* GetJov3DStringSource() { return Source(); }

std::optional<std::string> LoadJov3DString(int number)
{
    if (const LanguageFile* source = Source())
        if (const std::string* text = source->Find(number))
            return *text;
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
