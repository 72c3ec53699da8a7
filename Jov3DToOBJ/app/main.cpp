// Jov3DToOBJ: one assembly of a native 3D design as OBJ with its MTL library and textures.
#include <Jov3DToOBJ/OBJ_Exporter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

int main(int argc, char** argv)
{
    JovTools::JovConverterFrame frame(".obj", "Displays this help message", true);
    int status = 0;
    if (!frame.Parse(argc, argv, status))
        return status;
    JovEntities::JovConsoleListener listener;
    return frame.RunGuarded([&] {
        OBJ::OBJ_Exporter* exporter = OBJ::OBJ_Exporter::GetInstance();
        frame.Configure(*exporter, &listener);
        return exporter->Export();
    });
}
