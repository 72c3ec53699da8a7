// JovMaterialReplacer: collects the materials and textures of a design into a material task
// file with its texture folder (--input), or applies such a file to the design it names
// (--generate).
#include <JovMaterialReplacer/JovMaterialReplaceTool.h>
#include <JovMaterialReplacer/JovVisitorCollectMaterials.h>

#include <JovTools/JovConverterFrame.h>

#include <JovMFCUtilities/JovFactoryHelpers.h>
#include <JovMFCUtilities/JovFactoryHelpersListenerIO.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>

#include <boost/program_options.hpp>

#include <clocale>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace po = boost::program_options;
namespace fs = std::filesystem;

namespace
{
constexpr int kDone = 0;
constexpr int kNotFound = -1;
constexpr int kFailed = 1;

bool IsRegularFile(const std::string& path) { return JovTools::JovConverterFrame::InputFileProblem(path).empty(); }

int NotFound(const std::string& path)
{
    std::cerr << JovTools::JovConverterFrame::InputFileProblem(path) << std::endl;
    return kNotFound;
}

int Collect(const po::variables_map& variables, int format)
{
    const std::string input = variables["input"].as<std::vector<std::string>>().front();
    if (!IsRegularFile(input))
        return NotFound(input);
    const fs::path inputPath(input);
    const std::string task =
        variables.count("output")
            ? variables["output"].as<std::vector<std::string>>().front()
            : (inputPath.parent_path() / (inputPath.stem().string() + "_rep.materials.xml")).string();
    // Only recorded for the replace run, never touched here: for "-i box.des3 -o box.xml" it is
    // the input itself.
    const std::string output = fs::path(task).replace_extension().replace_extension(".des3").string();
    const char* extension = format == 0 ? "bmp" : format == 1 ? "jpg" : "png";

    JovEntities::JovFactory factory;
    if (!JovFactoryHelpers::LoadFile(input, factory))
        return kNotFound;
    JovVisitorCollectMaterials visitor(input, task, output, extension);
    factory.ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionCode(
                                         JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)));
    return visitor.Succeeded() ? kDone : kFailed;
}

int Replace(const po::variables_map& variables)
{
    const std::string task = variables["generate"].as<std::vector<std::string>>().front();
    if (!IsRegularFile(task))
        return NotFound(task);
    // A job names the new design's place itself; without it the task file's outputFile holds.
    const std::string output =
        variables.count("output") ? variables["output"].as<std::vector<std::string>>().front() : std::string();
    JovMaterialReplaceTool tool;
    return tool.ProcessTask(task, output) ? kDone : kFailed;
}
} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_NUMERIC, "C");
    try
    {
        int format = 0;
        po::options_description options("Allowed options");
        options.add_options()("help,h", "produce help message")("version", "Prints the program's version")(
            "input,i", po::value<std::vector<std::string>>(), "input 3D file (.des3) path")(
            "output,o", po::value<std::vector<std::string>>(), "output 3D file (.des3) path")(
            "format,f", po::value<int>(&format)->default_value(2),
            "image format (0:bmp 1:jpg 2:png)")("generate,g", po::value<std::vector<std::string>>(),
                                                "xml file with reference file, material/texture description");
        po::variables_map variables;
        po::store(po::parse_command_line(argc, argv, options), variables);
        po::notify(variables);

        JovFactoryHelpersListenerIO listener;
        JovFactoryHelpers::SetListener(&listener);
        int status = kDone;
        if (variables.count("help"))
            std::cout << options << "\n";
        else if (variables.count("version"))
            std::cout << "JovMaterialReplacer (jov-suite) " << JOV_SUITE_VERSION << "\n";
        else if (variables.count("input") && variables.count("generate"))
        {
            // Either run would leave the other's file unmade while the status said done.
            std::cerr << "error: give --input to collect or --generate to replace, not both" << std::endl;
            status = kFailed;
        }
        else if (variables.count("input"))
            status = Collect(variables, format);
        else if (variables.count("generate"))
            status = Replace(variables);
        else
        {
            std::cerr << "error: give --input to collect or --generate to replace" << std::endl;
            status = kFailed;
        }
        JovFactoryHelpers::SetListener(nullptr);
        return status;
    }
    catch (const std::exception& e)
    {
        std::cerr << "error: " << e.what() << "\n";
        return kFailed;
    }
    catch (...)
    {
        // Something went wrong whatever it was: a job must not take it for a finished run.
        std::cerr << "Exception of unknown type!\n";
        return kFailed;
    }
}
