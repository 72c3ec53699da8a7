/*
 * Gives command-line converters a common frame: an option table built from a layout, the parsing
 * of the arguments into checked settings, and a guarded run of the export. Parse fills the
 * settings, so it has to return true before Configure hands them to an exporter. When Parse
 * returns false, the program is to end with the status it set. RunGuarded turns the export's
 * result or exception into such a status too, and messages go to the two streams that SetStreams
 * can replace.
 */
#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovFactory.h>

#include <JovTools/JovGenericExporter.h>

#include <clocale>
#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

namespace po = boost::program_options;

namespace JovTools
{
JovConverterFrame::JovConverterFrame(const TableLayout& layout)
    : m_options("Allowed options"), m_layout(layout), m_out(&std::cout), m_err(&std::cerr)
{
    const auto name = [&layout](const std::string& longName, char shortName) {
        return layout.shortNames ? longName + "," + shortName : longName;
    };
    // The help lists the options in the order they are added, so the two hooks let a program place
    // its own options between the common ones.
    auto add = m_options.add_options();
    add(name("help", 'h').c_str(), layout.helpText.c_str());
    add("version", "Prints the program's version");
    add(name("input", 'i').c_str(), po::value<std::vector<std::string>>()->composing(), "Input file path");
    add(name("output", 'o').c_str(), po::value<std::vector<std::string>>()->composing(), "Output file path");
    if (layout.signedAssembly)
        add(name("assembly", 'a').c_str(), po::value<int>()->default_value(0), "Assembly ID");
    else
        // Read wide, so that a negative id is refused rather than wrapped around.
        add(name("assembly", 'a').c_str(), po::value<long long>()->default_value(0), "Assembly ID");
    if (layout.afterAssembly)
        layout.afterAssembly(add);
    if (layout.withTexture)
        add(name("texture", 's').c_str(), po::value<long long>()->default_value(512), "Texture image size");
    add(name("freeze", 'f').c_str(), po::value<int>()->default_value(-1), "Freezed at step");
    if (layout.afterFreeze)
        layout.afterFreeze(add);
    if (layout.withTime)
        add(name("time", 't').c_str(), po::value<double>()->default_value(1.0), "Default time");
}

namespace
{
// Fills a layout for the shorter constructor, which delegates and therefore needs it ready in its
// initialiser. Fields not set here keep the defaults of TableLayout.
JovConverterFrame::TableLayout ShortTable(const std::string& defaultExtension, const std::string& helpText,
                                          bool withTexture, const std::string& notFoundTail,
                                          const JovConverterFrame::OptionAdder& afterFreeze)
{
    JovConverterFrame::TableLayout layout;
    layout.defaultExtension = defaultExtension;
    layout.helpText = helpText;
    layout.withTexture = withTexture;
    layout.notFoundTail = notFoundTail;
    layout.afterFreeze = afterFreeze;
    return layout;
}
} // namespace

JovConverterFrame::JovConverterFrame(const std::string& defaultExtension, const std::string& helpText,
                                     const bool& withTexture, const std::string& notFoundTail,
                                     const OptionAdder& afterFreeze)
    : JovConverterFrame(ShortTable(defaultExtension, helpText, withTexture, notFoundTail, afterFreeze))
{
}

void JovConverterFrame::SetStreams(std::ostream& out, std::ostream& err)
{
    // Only the addresses are kept, so both streams must outlive the frame or be replaced before
    // they go.
    m_out = &out;
    m_err = &err;
}

// The checks run from general to particular: syntax, help, version, presence of an input, ranges,
// and last the input file itself. The first one that ends the run sets the status.
bool JovConverterFrame::Parse(int argc, const char* const argv[], int& status)
{
    // Numbers on the command line and in the files written are read and written in "C".
    std::setlocale(LC_NUMERIC, "C");
    // po::store does not overwrite a value stored earlier, so without clearing, a second Parse
    // would keep the first one's options.
    m_variables.clear();
    try
    {
        po::store(po::parse_command_line(argc, argv, m_options), m_variables);
        po::notify(m_variables);
    }
    catch (const std::exception& e)
    {
        *m_err << "Error: " << e.what() << std::endl << m_options << std::endl;
        status = STATUS_USAGE;
        return false;
    }
    if (m_variables.count("help"))
    {
        *m_out << m_options << std::endl;
        status = STATUS_OK;
        return false;
    }
    if (m_variables.count("version"))
    {
        const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
        *m_out << program << " (jov-suite) " << JOV_SUITE_VERSION << std::endl;
        status = STATUS_OK;
        return false;
    }
    m_settings = Settings();
    if (!m_variables.count("input"))
    {
        *m_err << "Input file path was not set." << std::endl;
        // With m_checkMissingInput set, the ranges are still looked at, so a bad option value ends
        // with STATUS_USAGE even though the input is missing as well. The missing input is then
        // answered further down.
        if (!m_checkMissingInput)
        {
            status = STATUS_INPUT;
            return false;
        }
    }
    else
        m_settings.inputPath = m_variables["input"].as<std::vector<std::string>>().front();
    std::string refused;
    if (!CheckRanges(refused))
    {
        *m_err << "Error: " << refused << std::endl;
        status = STATUS_USAGE;
        return false;
    }
    // With no input named, "Input file path was not set." has said it all: a line about a file
    // with no name would only puzzle.
    if (m_settings.inputPath.empty())
    {
        status = STATUS_INPUT;
        return false;
    }
    if (const std::string problem = InputFileProblem(m_settings.inputPath, m_layout.notFoundTail); !problem.empty())
    {
        *m_err << problem << std::endl;
        status = STATUS_INPUT;
        return false;
    }
    if (m_variables.count("output"))
        m_settings.outputPath = m_variables["output"].as<std::vector<std::string>>().front();
    // An output given as an empty string counts as not given. Of several outputs only the first is
    // used, as with the inputs.
    if (m_settings.outputPath.empty())
        m_settings.outputPath = DefaultOutputPath(m_settings.inputPath, m_layout.defaultExtension);
    // A signed id keeps the job's wrap-around: -1 is 4294967295.
    m_settings.assemblyId = m_layout.signedAssembly
                                ? static_cast<unsigned int>(m_variables["assembly"].as<int>())
                                : static_cast<unsigned int>(m_variables["assembly"].as<long long>());
    // The narrowing casts lose nothing, because CheckRanges has already refused values beyond the
    // allowed range.
    if (m_layout.withTexture)
        m_settings.textureSize = static_cast<unsigned int>(m_variables["texture"].as<long long>());
    m_settings.freezeStep = m_variables["freeze"].as<int>();
    if (m_layout.withTime)
        m_settings.defaultTime = m_variables["time"].as<double>();
    status = STATUS_OK;
    return true;
}

// Expects m_variables to be filled, and writes refused only when it returns false. Options that
// the layout leaves out are skipped, as asking for their value would throw.
bool JovConverterFrame::CheckRanges(std::string& refused) const
{
    const auto outside = [&](const char* option, const std::string& range) {
        refused = std::string("the option '--") + option + "' takes " + range;
        return false;
    };
    if (!m_layout.signedAssembly)
    {
        const long long id = m_variables["assembly"].as<long long>();
        if (id < 0 || id > 4294967295LL)
            return outside("assembly", "an assembly id from 0 to 4294967295");
    }
    if (m_layout.withTexture)
    {
        const long long size = m_variables["texture"].as<long long>();
        if (size < MIN_TEXTURE_SIZE || size > MAX_TEXTURE_SIZE)
            return outside("texture", "a texture size from " + std::to_string(MIN_TEXTURE_SIZE) + " to " +
                                          std::to_string(MAX_TEXTURE_SIZE) + " pixels");
    }
    if (m_variables["freeze"].as<int>() < -1)
        return outside("freeze", "-1 (not frozen) or a step from 0");
    if (m_layout.withTime)
    {
        const double time = m_variables["time"].as<double>();
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!(time >= 0.0 && time <= 1.0))
            return outside("time", "a time from 0 to 1");
    }
    return true;
}

// An empty string means the step is accepted. With 3 steps, 2 passes and 3 is refused with a
// maximum of 2. The cast comes after the test for a negative step, which would otherwise turn into
// a huge number.
std::string JovConverterFrame::FrozenStepRefusal(const int& step, const unsigned int& steps)
{
    if (step == -1 || (step >= 0 && static_cast<unsigned int>(step) < steps))
        return std::string();
    // Steps count from 0: the maximum is the last step, one below the count.
    if (steps == 0)
        return "Freeze step " + std::to_string(step) +
               " exceeds maximum (none): the option '--freeze' takes -1 only: the assembly has no steps";
    return "Freeze step " + std::to_string(step) + " exceeds maximum (" + std::to_string(steps - 1) +
           "): the option '--freeze' takes -1 or a step from 0 to " + std::to_string(steps - 1);
}

// The hint about folding is added only when the design has 2D entities and no assembly at all; if
// there are others, the id alone was wrong.
std::string JovConverterFrame::AssemblyMissing(const JovEntities::JovFactory* design, const unsigned int& id)
{
    std::string message = "Failed to retrieve valid assembly with id = " + std::to_string(id);
    if (design != nullptr && design->GetAssemblies().empty() && design->Has2DEntities())
        message += ": the file holds a 2D drawing and no 3D assembly; open it in Jovalen3D and fold it first";
    return message;
}

void JovConverterFrame::Configure(JovGenericExporter& exporter, JovEntities::JovLogListener* listener) const
{
    exporter.SetInputPath(m_settings.inputPath);
    exporter.SetOutputPath(m_settings.outputPath);
    exporter.SetAssemblyId(m_settings.assemblyId);
    exporter.SetListener(listener);
    // Without the texture option the exporter keeps its own size. The default time is passed on in
    // any case, with the value from Settings when there is no such option.
    if (m_layout.withTexture)
        exporter.SetTextureSize(m_settings.textureSize);
    exporter.SetDefaultTime(m_settings.defaultTime);
    exporter.SetFreezed(m_settings.freezeStep);
}

// A step that returns false and one that throws both end in STATUS_FAILED. A refused option has
// its handler first, so that it ends as a usage error and not as a failed export.
int JovConverterFrame::RunGuarded(const std::function<bool()>& exportStep) const
{
    try
    {
        return exportStep() ? STATUS_OK : STATUS_FAILED;
    }
    catch (const JovOptionRefused& e)
    {
        *m_err << "Error: " << e.what() << std::endl;
        return STATUS_USAGE;
    }
    catch (const std::exception& e)
    {
        *m_err << "Exception caught: " << std::endl << e.what() << std::endl;
    }
    catch (...)
    {
        *m_err << "Unknown exception caught." << std::endl;
    }
    return STATUS_FAILED;
}

std::string JovConverterFrame::DefaultOutputPath(const std::string& input, const std::string& extension)
{
    return std::filesystem::path(input).replace_extension(extension).string();
}

// Keeps ASCII letters, digits, underscore, hyphen and dot, and puts one underscore for each other
// character: "a/b" gives "a_b", and a two-byte letter gives one underscore, not two. A leading dot
// gets an underscore before it, so ".." becomes "_..", and an empty name becomes "_".
std::string JovConverterFrame::SanitizedFileName(const std::string& name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (plain)
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('_');
        // The continuation bytes of a UTF-8 sequence belong to the character just replaced.
        while (c >= 0xC0 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80)
            ++i;
    }
    if (out.empty() || out.front() == '.')
        out.insert(out.begin(), '_');
    return out;
}

std::string JovConverterFrame::InputFileProblem(const std::string& path, const std::string& notFoundTail)
{
    // With the error code the status call does not throw; a path that cannot be found falls
    // through to the last message. An empty string means a regular file.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status))
        return {};
    if (std::filesystem::is_directory(status))
        return "File " + path + " is a folder, not a file! -> Exiting";
    if (std::filesystem::exists(status))
        return "File " + path + " is no plain file! -> Exiting";
    return "File " + path + notFoundTail;
}

std::string JovConverterFrame::JoinInsideFolder(const std::string& folder, const std::string& name)
{
    // The name has to be sanitised before joining: a path's "/" operator drops the folder when the
    // right side is absolute.
    return (std::filesystem::path(folder) / SanitizedFileName(name)).string();
}
} // namespace JovTools
