#pragma once

#include <Jov3DExporter/ExportJob.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the runner does for each task type, and the command lines of the programs it starts.
namespace Jov3DExporter
{
enum class TaskAction
{
    Convert,          // a scene converter beside the runner
    Archive,          // a ZAE or ZIP archive, made by the runner itself
    Upload,           // not available: the suite holds no network code
    ExtractMaterials, // the material replacer, collect mode
    ReplaceMaterials, // the material replacer, replace mode
    Open,             // the opener program
    WriteU3d,         // a design's scene as a U3D file, made by the runner itself
    PlaceU3d          // a U3D file as a 3D annotation on a page of a PDF template, made by the runner
};

struct TaskKind
{
    const char* type;
    TaskAction action;
    // The input roles, in document order.
    std::vector<const char*> inputRoles;
    // Whether the inputs carry deleteAfterUsing (all but the open tasks).
    bool inputsCarryDelete;
    // The output role; nullptr for a task without Outputs.
    const char* outputRole;
    // The program started for the task, a file name in the runner's folder; nullptr for none.
    const char* program;
};

// Numbers of a job as it writes them: the whole text one number, in the "C" form; false otherwise.
bool ReadUnsigned(const std::string& text, uint32_t& value);
bool ReadSigned(const std::string& text, int& value);
bool ReadReal(const std::string& text, double& value);
// count reals separated by single blanks.
bool ReadRealList(const std::string& text, std::size_t count, std::vector<double>& values);

// nullptr for a type the runner does not know.
const TaskKind* FindTaskKind(const std::string& type);

// The arguments after the program name for a converting or material task, every option in its
// long form with its value attached ("--name=value"), so that no value can pass for an option;
// each number list is one argument. Empty with problem set when an attribute the converter needs
// is missing or malformed.
std::vector<std::string> TaskArguments(const JobTask& task, const TaskKind& kind, const std::string& input,
                                       const std::string& output, std::string& problem);
} // namespace Jov3DExporter
