// Writes the bundled sample: the carton's flat die-line (<folder>/carton.des), its print
// (<folder>/carton-print.png) and the design with the die-line, its printed board and the
// assembly that folds it (<folder>/carton.des3).
// Usage: MakeSampleCarton <folder>
#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <clocale>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

int main(int argc, char** argv)
{
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 2)
    {
        std::cerr << "Usage: MakeSampleCarton <folder>" << std::endl;
        return 2;
    }
    try
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        const std::string folder = argv[1];
        const std::string print = folder + "/carton-print.png";
        auto design = SampleCarton::CartonSample::BuildDocument();
        if (!SampleCarton::CartonSample::WritePrint(print) || !SampleCarton::CartonSample::ApplyPrint(*design, print))
        {
            std::cerr << "Cannot make the carton's print " << print << std::endl;
            return 1;
        }
        std::cout << "Wrote " << print << std::endl;
        const std::pair<std::string, std::unique_ptr<JovEntities::JovFactory>> files[] = {
            {folder + "/carton.des", SampleCarton::CartonSample::BuildDieLineDocument()},
            {folder + "/carton.des3", std::move(design)}};
        for (const auto& [path, document] : files)
        {
            std::string error;
            if (!SampleCarton::CartonSample::Save(*document, path, error))
            {
                std::cerr << "Cannot write " << path << ": " << error << std::endl;
                return 1;
            }
            std::cout << "Wrote " << path << std::endl;
        }
    }
    catch (const std::exception& e)
    {
        std::cerr << "Exception caught: " << std::endl << e.what() << std::endl;
        return 1;
    }
    return 0;
}
