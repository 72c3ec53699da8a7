// Writes the bundled sample: the carton's flat die-line (<folder>/carton.des), its print
// (<folder>/carton-print.png) and the design with the die-line, its printed board and the
// assembly that folds it, with the point of view its first step is shown from (<folder>/carton.des3).
// Usage: MakeSampleCarton <folder>
// With SOURCE_DATE_EPOCH set (the SampleFiles target sets it), the files carry that date and
// identifiers drawn from it, so they are the same bytes run to run.
#include <SampleCarton/CartonSample.h>

#include <JovBasics/JovGUIDGenerator.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <utility>

namespace
{
// Version 4 GUIDs from a generator seeded with the build's date: the same sequence every run.
class ReproducibleGUIDs : public JovBasics::JovGUIDGeneratorImpl
{
public:
    explicit ReproducibleGUIDs(const std::string& seed)
    {
        std::seed_seq sequence(seed.begin(), seed.end());
        m_random.seed(sequence);
    }

    std::string GetGUIDString() const override
    {
        unsigned char b[16];
        for (unsigned char& c : b)
            c = static_cast<unsigned char>(m_random() & 0xFFu);
        b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
        b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
        char text[37];
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                      b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
        return text;
    }

private:
    mutable std::mt19937 m_random;
};
} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_NUMERIC, "C");
    const char* const usage = "Usage: MakeSampleCarton <folder>";
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h"))
    {
        std::cout << usage << std::endl;
        return 0;
    }
    // An option is never taken for the folder, nor is a folder that is not there.
    std::error_code error;
    if (argc != 2 || first.empty() || first.front() == '-' || !std::filesystem::is_directory(first, error))
    {
        if (argc == 2 && !first.empty() && first.front() == '-')
            std::cerr << "MakeSampleCarton: unknown option " << first << std::endl;
        else if (argc == 2)
            std::cerr << "MakeSampleCarton: " << first << " is no folder" << std::endl;
        std::cerr << usage << std::endl;
        return 2;
    }
    try
    {
        const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
        if (epoch != nullptr && *epoch != '\0')
            JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new ReproducibleGUIDs(epoch));
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        const std::string folder = argv[1];
        const std::string print = folder + "/carton-print.png";
        auto design = SampleCarton::CartonSample::BuildDocument();
        if (!SampleCarton::CartonSample::WritePrint(print) || !SampleCarton::CartonSample::ApplyPrint(*design, print))
        {
            std::cerr << "Cannot make the carton's print " << print << std::endl;
            return 1;
        }
        if (!SampleCarton::CartonSample::StorePointOfView(*design))
        {
            std::cerr << "The carton has no assembly to keep its point of view" << std::endl;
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
