// Fuzz harness: reading a job and building every task's command line over arbitrary bytes must
// return, never crash, hang or read out of bounds.
#include <Jov3DExporter/ExportJob.h>
#include <Jov3DExporter/TaskCommands.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Jov3DExporter::ExportJob job = Jov3DExporter::ReadJob(reinterpret_cast<const char*>(data), size);
    for (const Jov3DExporter::JobTask& task : job.tasks)
    {
        const Jov3DExporter::TaskKind* kind = Jov3DExporter::FindTaskKind(task.type);
        if (!kind || !task.problem.empty())
            continue;
        std::string problem;
        Jov3DExporter::TaskArguments(task, *kind, task.inputs.front().path->text,
                                     task.outputs.empty() ? std::string() : task.outputs.front().path->text, problem);
    }
    return 0;
}
