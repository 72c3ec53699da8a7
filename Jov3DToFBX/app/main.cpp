// Jov3DToFBX: one assembly of a native 3D design as FBX with its PNG textures.
#include <Jov3DToFBX/FBX_Exporter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

#include <ProgramStart/OpenWritten.h>

#include <filesystem>
#include <iostream>

namespace
{
// How long the desktop's handler may take to take the file over.
constexpr int kOpenerMs = 60000;
} // namespace

int main(int argc, char** argv)
{
    namespace po = boost::program_options;
    JovTools::JovConverterFrame frame(".u3d", "Displays this help message", true, " could not be found! -> Exiting",
                                      [](po::options_description_easy_init& add) {
                                          add("format,v", po::value<int>()->default_value(-1),
                                              "Output file format index");
                                      });
    frame.Options().add_options()("root,r", "Attach all nodes to scene root node")("open",
                                                                                   "Open file using shell execute");
    int status = 0;
    if (!frame.Parse(argc, argv, status))
        return status;
    // -1 is the ASCII writer; any other index names a format of the list, or is refused rather
    // than written as some other format.
    const int format = frame.GetVariables()["format"].as<int>();
    const int formats = static_cast<int>(FBX::FBX_Exporter::WriterFormats().size());
    if (format < -1 || format >= formats)
    {
        std::cerr << "Error: the option '--format' takes -1 (FBX ascii) or a format index from 0 to " << formats - 1
                  << ", not " << format << std::endl;
        return JovTools::JovConverterFrame::STATUS_USAGE;
    }
    JovEntities::JovConsoleListener listener;
    FBX::FBX_Exporter* exporter = FBX::FBX_Exporter::GetInstance();
    status = frame.RunGuarded([&] {
        frame.Configure(*exporter, &listener);
        exporter->_formatIndex = format;
        exporter->_rootNode = frame.GetVariables().count("root") > 0;
        return exporter->Export();
    });
    if (status == JovTools::JovConverterFrame::STATUS_OK && frame.GetVariables().count("open") > 0)
    {
        // The file actually written, which carries the writer's extension; opened by the
        // desktop's handler, with no shell in between. The file stands when nothing opens it.
        const std::filesystem::path written = std::filesystem::absolute(exporter->GetOutputPath());
        const std::string warning =
            ProgramStart::OpenWrittenFile(ProgramStart::kDesktopOpener, written.string(), kOpenerMs);
        if (!warning.empty())
            std::cout << "Warning: " << warning << std::endl;
    }
    return status;
}
