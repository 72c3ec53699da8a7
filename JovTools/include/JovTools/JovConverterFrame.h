#pragma once

#include <JovTools/JovGenericExporter.h>

#include <boost/program_options.hpp>

#include <functional>
#include <iosfwd>
#include <string>

namespace JovEntities
{
class JovFactory;
class JovLogListener;
} // namespace JovEntities

namespace JovTools
{
class JovGenericExporter;

// What the console converters share: the option table ("Allowed options"), the input check,
// the default output path, the exporter's configuration, the guarded export and the exit
// status, which is non-zero for every failure so that the job runner can tell.
class JovConverterFrame
{
public:
    static constexpr int STATUS_OK = 0;
    // The input is missing or names no regular file (255 as the shell sees it).
    static constexpr int STATUS_INPUT = -1;
    // The export returned false or ended with an exception.
    static constexpr int STATUS_FAILED = 1;
    // The option table rejected the command line, or an option's value is out of range (for
    // the design too: a frozen step past its last one).
    static constexpr int STATUS_USAGE = 2;
    // The texture sizes "texture" takes, in pixels.
    static constexpr long long MIN_TEXTURE_SIZE = 8;
    static constexpr long long MAX_TEXTURE_SIZE = 16384;

    struct Settings
    {
        std::string inputPath;
        std::string outputPath;
        unsigned int assemblyId = 0;
        unsigned int textureSize = 512;
        int freezeStep = -1;
        double defaultTime = 1.0;
    };

    typedef std::function<void(boost::program_options::options_description_easy_init&)> OptionAdder;

    // The shared table as one converter declares it.
    struct TableLayout
    {
        // With its dot (".obj").
        std::string defaultExtension;
        // The program's wording of "help".
        std::string helpText;
        // Declares "texture".
        bool withTexture = true;
        std::string notFoundTail = " could not be found! -> Exiting";
        // One-letter short names beside the long ones ("input,i").
        bool shortNames = true;
        // "assembly" read as a signed number; -1 stands for the job's 4294967295.
        bool signedAssembly = false;
        // Declares "time"; a converter without it names its own animation options.
        bool withTime = true;
        // A converter's options between "assembly" and "texture".
        OptionAdder afterAssembly;
        // A converter's options between "freeze" and "time", where the FBX converter has them.
        OptionAdder afterFreeze;
    };

    explicit JovConverterFrame(const TableLayout& layout);
    // The table with short names, an unsigned "assembly" and "time".
    JovConverterFrame(const std::string& defaultExtension, const std::string& helpText, const bool& withTexture,
                      const std::string& notFoundTail = " could not be found! -> Exiting",
                      const OptionAdder& afterFreeze = OptionAdder());

    // The table; a converter's own options that follow the shared ones are added here.
    boost::program_options::options_description& Options() { return m_options; }
    // A missing input is reported and then checked as an empty path, so that the not-found
    // message follows; the status stays the input check's.
    void SetCheckMissingInput(const bool& on) { m_checkMissingInput = on; }
    // Where the frame prints; standard output and error unless changed.
    void SetStreams(std::ostream& out, std::ostream& err);

    // Parses and checks the command line. False when the run ends here, with status set: "help"
    // printed the table (0), the table rejected the line, or the input failed its check.
    bool Parse(int argc, const char* const argv[], int& status);
    const Settings& GetSettings() const { return m_settings; }
    const boost::program_options::variables_map& GetVariables() const { return m_variables; }

    // Empty when step is -1 or one of the assembly's steps; else the refusal naming "--freeze".
    static std::string FrozenStepRefusal(const int& step, const unsigned int& steps);
    // "Failed to retrieve valid assembly with id = " and id; when the design (null: none read)
    // holds a 2D drawing and no assembly at all, also that it is a drawing to fold first.
    static std::string AssemblyMissing(const JovEntities::JovFactory* design, const unsigned int& id);

    // Why path cannot be read as an input file, as the converters, the material replacer and the
    // generator say it: "File ", the path and notFoundTail when nothing is there, or what is there
    // instead (a folder, no plain file). Empty for a plain file.
    static std::string InputFileProblem(const std::string& path,
                                        const std::string& notFoundTail = " could not be found! -> Exiting");

    // The shared setters, in the converters' order; listener is not owned.
    void Configure(JovGenericExporter& exporter, JovEntities::JovLogListener* listener) const;
    // Runs exportStep inside the guard: its exception is printed ("Exception caught: " and the
    // message, or "Unknown exception caught."), an option refused once the design is read
    // as a usage error ("Error: " and the message, STATUS_USAGE). STATUS_OK only when it
    // returned true.
    int RunGuarded(const std::function<bool()>& exportStep) const;

    // The input with its extension replaced (appended when it has none).
    static std::string DefaultOutputPath(const std::string& input, const std::string& extension);
    // A design-made name as a plain file name: letters, digits, "_", "-" and "." kept, every
    // other character (one per UTF-8 sequence) "_", no leading dot, never empty.
    static std::string SanitizedFileName(const std::string& name);
    // folder joined with the sanitised name; the result always lies directly inside folder.
    static std::string JoinInsideFolder(const std::string& folder, const std::string& name);

private:
    // The shared options' values against their ranges; false with the refusal naming the option.
    bool CheckRanges(std::string& refused) const;

    boost::program_options::options_description m_options;
    boost::program_options::variables_map m_variables;
    Settings m_settings;
    TableLayout m_layout;
    bool m_checkMissingInput = false;
    std::ostream* m_out;
    std::ostream* m_err;
};
} // namespace JovTools
