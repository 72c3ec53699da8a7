// Jov3DToCollada: one assembly of a native 3D design as a COLLADA document with its images.
#include <ColladaWriter/ColladaWriter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

namespace po = boost::program_options;

namespace
{
void Log(nsCLog::eSeverity severity, const std::string& text)
{
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "main", severity, text);
}

bool IsTextureFormat(const std::string& format)
{
    return format == "jpg" || format == "bmp" || format == "png" || format == "gif";
}
} // namespace

int main(int argc, char** argv)
{
    JovTools::JovConverterFrame frame(".dae", "Display this help message", true);
    frame.Options().add_options()("assimp", "Use ASSIMP mode(key frames)")("C4D", "Use Cinema4d mode")(
        "root", "All meshes defined in absolute coordinates")(
        "texquality,q", po::value<int>()->default_value(100), "Texture quality")(
        "texformat", po::value<std::string>()->default_value("jpg"), "Texture image format");
    frame.SetCheckMissingInput(true);
    int status = 0;
    // Parse also makes the numeric locale "C", whatever the user's language.
    if (!frame.Parse(argc, argv, status))
        return status;
    const po::variables_map& options = frame.GetVariables();
    const bool assimp = options.count("assimp") != 0;
    const bool cinema4d = options.count("C4D") != 0;
    // Accepted for the job files that pass it; it changes nothing.
    (void)options.count("root");
    // The encoders take 0 to 100.
    const unsigned int quality = static_cast<unsigned int>(std::clamp(options["texquality"].as<int>(), 0, 100));
    const std::string format = options["texformat"].as<std::string>();

    Journal::CGlobalLog::Initialize("Jov3DToCollada.log");
    Log(nsCLog::DEBUG, "---- Starting Jov3DToWebGL ----");
    Log(nsCLog::DEBUG, "Setting locale: C");

    if (cinema4d)
        std::cout << "Processing for Cinema4D" << std::endl;

    JovEntities::JovConsoleListener listener;
    status = frame.RunGuarded([&] {
        try
        {
            Collada::ColladaWriter* exporter = Collada::ColladaWriter::GetInstance();
            frame.Configure(*exporter, &listener);
            exporter->SetTextureQuality(quality);
            if (IsTextureFormat(format))
                exporter->SetTextureFormat(format);
            exporter->SetAssimpMode(assimp);
            exporter->SetCinema4d(cinema4d);
            return exporter->Export();
        }
        catch (const std::exception& e)
        {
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
