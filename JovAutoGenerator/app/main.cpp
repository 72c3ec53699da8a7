// JovAutoGenerator: folds a flat plan (.des or .dxf) into a 3D design after the first matching
// reference design of a model list.
#include <JovAutoGenerator/AutoGenerator.h>

#include <JovTools/JovConverterFrame.h>

#include <JovMFCUtilities/JovFactoryHelpers.h>
#include <JovMFCUtilities/JovFactoryHelpersListenerIO.h>

#include <boost/program_options.hpp>

#include <clocale>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace po = boost::program_options;
using namespace JovAutoGenerator;

namespace
{
using Texts = std::vector<std::string>;

// Turns the parsed options into Settings and starts the run. A missing or unusable input is
// refused here with kNotFound, before any design is loaded. Options that can repeat use their
// first value.
int Generate(const po::variables_map& variables)
{
    if (!variables.count("input"))
    {
        std::cerr << "Input file path was not set." << std::endl;
        return kNotFound;
    }
    Settings settings;
    settings.input = variables["input"].as<Texts>().front();
    if (const std::string problem = JovTools::JovConverterFrame::InputFileProblem(settings.input); !problem.empty())
    {
        std::cerr << problem << std::endl;
        return kNotFound;
    }
    if (variables.count("output"))
        settings.output = variables["output"].as<Texts>().front();
    // An empty path counts as no path: for /d/plan.dxf the result goes to /d/plan.des3.
    if (settings.output.empty())
        settings.output = DefaultOutput(settings.input);
    settings.thickness = variables["thickness"].as<double>();
    settings.relative = variables["relative"].as<double>();
    // Without this option the point stays (0, 0), so the plan needs a panel at the origin or the
    // run fails.
    if (variables.count("pointref"))
        ParseReferencePoint(variables["pointref"].as<Texts>().front(), settings.x, settings.y);
    // Several models go into one value, separated by blanks: "a.des3 b.des3" compares both, while
    // a second -m is ignored. A path that contains a blank is split.
    if (variables.count("models"))
        settings.models = ParseModelList(variables["models"].as<Texts>().front());
    return Run(settings);
}
} // namespace

int main(int argc, char** argv)
{
    // Makes the C library read and print numbers with a decimal point whatever the environment
    // asks for, so 0.5 keeps its meaning.
    std::setlocale(LC_NUMERIC, "C");
    try
    {
        po::options_description options("Allowed options");
        options.add_options()("help,h", "produce help message")("version", "Prints the program's version")(
            "input,i", po::value<Texts>(), "input file (2D: either .des or .dxf) path")("output,o", po::value<Texts>(),
                                                                                        "output file (3D: .des3) path")(
            "thickness,t", po::value<double>()->default_value(1.0),
            "thickness value")("relative,f", po::value<double>()->default_value(0.5), "fold relative position")(
            "pointref,r", po::value<Texts>(), "reference point coordinates")(
            "models,m", po::value<Texts>(), "3D model file(s) to compare with input files");
        po::variables_map variables;
        // Unknown options and malformed values throw here. For example, "-t thick" ends in the
        // handler below with kFailed, before anything is loaded.
        po::store(po::parse_command_line(argc, argv, options), variables);
        po::notify(variables);

        JovFactoryHelpersListenerIO listener;
        JovFactoryHelpers::SetListener(&listener);
        int status = kDone;
        // Help goes before version, and both go before a run, so neither needs an input and the
        // status stays kDone.
        if (variables.count("help"))
            std::cout << options << "\n";
        else if (variables.count("version"))
            std::cout << "JovAutoGenerator (jov-suite) " << JOV_SUITE_VERSION << "\n";
        else
            status = Generate(variables);
        // The listener is a local of this block, so the helpers' pointer to it is cleared before
        // the return destroys it.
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
        // Whatever it was, the run did not finish: a job must not take it for success.
        std::cerr << "Exception of unknown type!\n";
        return kFailed;
    }
}
