// Jov3DExporter: runs an export job file and writes its results file beside it.
//   Jov3DExporter -t <job.xml> [--task-seconds <n>]
// Exit status: 0 when every task succeeded (a written file that could not be opened afterwards is
// a warning); 1 when a task failed, the job was refused or the
// results could not be written; 2 for a command line the option table rejects.
#include <Jov3DExporter/ExportJob.h>
#include <Jov3DExporter/JobRunner.h>

#include "RunnerParts.h"

#include <boost/program_options.hpp>

#include <iostream>

namespace po = boost::program_options;

int main(int argc, char** argv)
{
    po::options_description options("Allowed options");
    options.add_options()("help,h", "Displays this help message")("version", "Prints the program's version")(
        "job,t", po::value<std::string>(), "Job file path")("task-seconds", po::value<int>()->default_value(3600),
                                                            "Longest time one task's program may run");
    po::variables_map variables;
    try
    {
        po::store(po::parse_command_line(argc, argv, options), variables);
        po::notify(variables);
    }
    catch (const std::exception& e)
    {
        std::cerr << "Error: " << e.what() << std::endl << options << std::endl;
        return 2;
    }
    if (variables.count("help"))
    {
        std::cout << options << std::endl;
        return 0;
    }
    if (variables.count("version"))
    {
        std::cout << "Jov3DExporter (jov-suite) " << JOV_SUITE_VERSION << std::endl;
        return 0;
    }
    if (!variables.count("job") || variables["job"].as<std::string>().empty() ||
        variables["task-seconds"].as<int>() <= 0)
    {
        std::cerr << "Error: a job file (-t) and a positive --task-seconds are needed" << std::endl
                  << options << std::endl;
        return 2;
    }
    const std::filesystem::path jobPath = variables["job"].as<std::string>();

    Jov3DExporter::RunnerSettings settings;
    std::error_code ec;
    settings.programFolder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    settings.taskSeconds = variables["task-seconds"].as<int>();

    std::cout << "Job " << jobPath.string() << std::endl;
    const Jov3DExporter::ExportJob job = Jov3DExporter::ReadJobFile(jobPath);
    std::vector<Jov3DExporter::TaskOutcome> outcomes;
    if (!job.problem.empty())
    {
        std::cout << "The job is refused: " << job.problem << std::endl;
        outcomes.push_back({"", false, "the job is refused: " + job.problem});
    }
    else
        outcomes = Jov3DExporter::RunJob(job, settings, std::cout);

    const std::filesystem::path resultsPath = Jov3DExporter::ResultsPathOf(jobPath);
    std::string problem;
    if (!Jov3DExporter::ReplaceFileContents(resultsPath, Jov3DExporter::ResultsDocument(outcomes), problem))
    {
        std::cerr << "The results could not be written: " << problem << std::endl;
        return 1;
    }
    bool all = true;
    for (const auto& o : outcomes)
        all = all && o.success;
    std::cout << "Results in " << resultsPath.string() << std::endl;
    return all ? 0 : 1;
}
