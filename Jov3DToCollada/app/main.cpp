// Jov3DToCollada: one assembly of a native 3D design as a COLLADA document with its images.
#include <ColladaWriter/ColladaWriter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

#include <Journal/CGlobalLog.h>

#include <exception>
#include <iostream>
#include <string>

namespace po = boost::program_options;

namespace
{
// The file and line macros expand here, so entries carry the position of this function and not
// that of the caller.
void Log(nsCLog::eSeverity severity, const std::string& text)
{
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "main", severity, text);
}

// The image formats the texture writer can encode.
bool IsTextureFormat(const std::string& format)
{
    // The comparison is case-sensitive and knows no aliases: "JPG" and "jpeg" are both refused.
    return format == "jpg" || format == "bmp" || format == "png" || format == "gif";
}
} // namespace

int main(int argc, char** argv)
{
    JovTools::JovConverterFrame frame(".dae", "Display this help message", true);
    // The options must be registered before Parse, which would otherwise reject them. The defaults
    // for quality and format guarantee a value, so the typed reads further down work when the user
    // gives neither.
    frame.Options().add_options()("assimp", "Use ASSIMP mode(key frames)")("C4D", "Use Cinema4d mode")(
        "root", "All meshes defined in absolute coordinates")("texquality,q", po::value<int>()->default_value(100),
                                                              "Texture quality (0 to 100)")(
        "texformat", po::value<std::string>()->default_value("jpg"), "Texture image format: jpg, png, bmp or gif");
    frame.SetCheckMissingInput(true);
    // Parse also returns false when the program should end normally, as after a request for help,
    // so its status is returned as it stands and not replaced by an error.
    int status = 0;
    // Parse also makes the numeric locale "C", whatever the user's language.
    if (!frame.Parse(argc, argv, status))
        return status;
    const po::variables_map& options = frame.GetVariables();
    const bool assimp = options.count("assimp") != 0;
    const bool cinema4d = options.count("C4D") != 0;
    // Accepted for the job files that pass it; it changes nothing.
    (void)options.count("root");
    const int quality = options["texquality"].as<int>();
    const std::string format = options["texformat"].as<std::string>();
    // The encoders take 0 to 100; a format they cannot write is refused, never replaced.
    if (quality < 0 || quality > 100 || !IsTextureFormat(format))
    {
        // When both values are wrong, the format is the one reported: a quality of 150 with the
        // format "tif" yields the message about the format.
        std::cerr << "Error: "
                  << (IsTextureFormat(format)
                          ? std::string("the option '--texquality' takes 0 to 100")
                          : "the option '--texformat' takes jpg, png, bmp or gif, not \"" + format + "\"")
                  << std::endl;
        return JovTools::JovConverterFrame::STATUS_USAGE;
    }

    // Comes after the checks above, so main writes no log entry of its own for a refused command
    // line.
    Journal::CGlobalLog::Initialize("Jov3DToCollada.log");
    Log(nsCLog::DEBUG, "---- Starting Jov3DToWebGL ----");
    Log(nsCLog::DEBUG, "Setting locale: C");

    if (cinema4d)
        std::cout << "Processing for Cinema4D" << std::endl;

    // Declared outside the callback because the exporter receives its address and must find it
    // alive throughout the export.
    JovEntities::JovConsoleListener listener;
    status = frame.RunGuarded([&] {
        try
        {
            Collada::ColladaWriter* exporter = Collada::ColladaWriter::GetInstance();
            frame.Configure(*exporter, &listener);
            // The cast cannot wrap, since negative values were refused above.
            exporter->SetTextureQuality(static_cast<unsigned int>(quality));
            exporter->SetTextureFormat(format);
            exporter->SetAssimpMode(assimp);
            exporter->SetCinema4d(cinema4d);
            return exporter->Export();
        }
        catch (const std::exception& e)
        {
            // The message is logged here and the exception passed on, so that RunGuarded still
            // sees it and can turn it into the exit status.
            Log(nsCLog::INFO, e.what());
            throw;
        }
        catch (...)
        {
            Log(nsCLog::FATAL, "Unknown exception");
            throw;
        }
    });
    Log(nsCLog::INFO, "---- Exiting Jov3DToWebGL ----");
    return status;
}
