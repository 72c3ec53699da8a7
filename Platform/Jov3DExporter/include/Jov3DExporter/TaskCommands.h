#pragma once

#include <Jov3DExporter/ExportJob.h>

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
    Unavailable       // the U3D tasks, whose program does not exist yet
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

// nullptr for a type the runner does not know.
const TaskKind* FindTaskKind(const std::string& type);

// The arguments after the program name for a converting or material task, every option in its
// long form with its value attached ("--name=value"), so that no value can pass for an option;
// each number list is one argument. Empty with problem set when an attribute the converter needs
// is missing or malformed.
std::vector<std::string> TaskArguments(const JobTask& task, const TaskKind& kind, const std::string& input,
                                       const std::string& output, std::string& problem);
} // namespace Jov3DExporter
