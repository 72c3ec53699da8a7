// Jov3DToFBX: one assembly of a native 3D design as FBX with its PNG textures.
#include <Jov3DToFBX/FBX_Exporter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>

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
    JovEntities::JovConsoleListener listener;
    FBX::FBX_Exporter* exporter = FBX::FBX_Exporter::GetInstance();
    status = frame.RunGuarded([&] {
        frame.Configure(*exporter, &listener);
        exporter->_formatIndex = frame.GetVariables()["format"].as<int>();
        exporter->_rootNode = frame.GetVariables().count("root") > 0;
        return exporter->Export();
    });
    if (status == JovTools::JovConverterFrame::STATUS_OK && frame.GetVariables().count("open") > 0)
    {
        // The file actually written, which carries the writer's extension; opened by the
        // desktop's handler, with no shell in between.
        const std::filesystem::path written = std::filesystem::absolute(exporter->GetOutputPath());
        QProcess::startDetached("xdg-open", QStringList{QString::fromStdString(written.string())},
                                QString::fromStdString(written.parent_path().string()));
    }
    return status;
}
