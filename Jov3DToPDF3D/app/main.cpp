// Jov3DToPDF3D: one assembly of a native 3D design as a document with 3D content. The scene
// builder lives in the library; the document writer does not exist yet, so the program refuses
// every run rather than let the job runner take a missing document for a success.
#include <iostream>

int main()
{
    std::cerr << "Jov3DToPDF3D: writing PDF documents is not available in this build." << std::endl;
    return 1;
}
