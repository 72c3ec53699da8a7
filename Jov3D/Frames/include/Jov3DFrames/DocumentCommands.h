#pragma once

#include <string>
#include <vector>

class CJov3DDoc;

namespace JovEntities
{
class JovGroup;
}

// The commands of the active document that every kind of window offers: the imports into the
// design, the repeated shape, the flat design's DXF export and the 2D and 3D windows of the
// design. Their dialogs run through CJov3DDocManager::RunModal.
namespace DocumentCommands
{
constexpr int ID_IMPORT_3D = 32777;
constexpr int ID_IMPORT_SOLID = 32802;
constexpr int ID_IMPORT_LIBRARY = 33004;
constexpr int ID_IMPORT_TEXTURE = 32839;
constexpr int ID_REPETITION = 32867;
constexpr int ID_SPLIT_SOLID = 32870;
constexpr int ID_EXPORT_DXF = 32865;
constexpr int ID_SHOW_2D = 32828;
constexpr int ID_SHOW_3D = 32807;

const std::vector<int>& Ids();
// Why the command cannot run on the document now; empty when it can.
std::string DisabledReason(CJov3DDoc* document, int id);
// What the design must hold for a command of the solid creation: the repeated shape needs a
// solid in the first assembly, the split a repeated or composite solid. Empty when it holds it,
// and for every other command.
std::string ContentReason(CJov3DDoc* document, int id);
// Runs the command; false when it is not one of these.
bool Run(CJov3DDoc& document, int id);

// The steps of the commands after their dialogs, for the dialogs' callers.
// A solid read from a file (any format the asset reader knows) under that name, placed by the
// dialog's referential entry (0 box centre, 1 lower corner, 2 the file's origin), shown in its
// window; false when nothing was imported.
bool ImportSolid(CJov3DDoc& document, const std::string& path, const std::string& name, int referential);
// A picture placed as a bitmap entity of the group on layer 0, shown at once in the design's 2D
// window, which comes forward; false (the user told) when it does not load.
bool ImportTexture(CJov3DDoc& document, const std::string& path, double x, double y, double width, double height,
                   const JovEntities::JovGroup* group);
// The whole flat design as DXF; false when it could not be written, with the file's reason in
// reason when given.
bool ExportDxf(CJov3DDoc& document, const std::string& path, std::string* reason = nullptr);
} // namespace DocumentCommands
