// Writes the bundled sample design: the carton's die-line, its board and the assembly that folds
// it, as a native design file. Usage: MakeSampleCarton <output.des3>
#include <SampleCarton/CartonSample.h>

#include <JovTools/JovVisitorDesSerializer.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <clocale>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 2)
    {
        std::cerr << "Usage: MakeSampleCarton <output.des3>" << std::endl;
        return 2;
    }
    try
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        const auto document = SampleCarton::CartonSample::BuildDocument();
        std::string error;
        if (!JovTools::JovVisitorDesSerializer::SaveDocument(*document, argv[1], error))
        {
            std::cerr << "Cannot write " << argv[1] << ": " << error << std::endl;
            return 1;
        }
    }
    catch (const std::exception& e)
    {
        std::cerr << "Exception caught: " << std::endl << e.what() << std::endl;
        return 1;
    }
    std::cout << "Wrote " << argv[1] << std::endl;
    return 0;
}
