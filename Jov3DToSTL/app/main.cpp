// Jov3DToSTL: the solids of one assembly of a native 3D design as an STL file.
#include <Jov3DToSTL/STL_Exporter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

int main(int argc, char** argv)
{
    JovTools::JovConverterFrame frame(".stl", "Displays this help message", false);
    int status = 0;
    if (!frame.Parse(argc, argv, status))
        return status;
    JovEntities::JovConsoleListener listener;
    return frame.RunGuarded([&] {
        STL::STL_Exporter* exporter = STL::STL_Exporter::GetInstance();
        frame.Configure(*exporter, &listener);
        return exporter->Export();
    });
}
