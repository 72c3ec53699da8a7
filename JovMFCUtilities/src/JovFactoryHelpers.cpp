/*
 * Loads a design file into a factory and writes a factory to a file, telling an optional listener
 * how it went. LoadFile picks a reader by the file's extension, and both directions run their work
 * inside Reported, which turns an exception into a logged error and false. The GUID generator,
 * texture wrapper factory and image store are put in place before a reader starts. A failed read
 * empties the factory; an entity or assembly that fails during a write keeps the serializer from
 * finishing its file.
 */
#include <JovMFCUtilities/JovFactoryHelpers.h>

#include <JovMFCUtilities/JovGUIDGeneratorWin32.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovTools/AttributeInterpretorByColour.h>
#include <JovTools/AttributeInterpretorSuiteLayers.h>
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovBasics/JovGUIDGenerator.h>

#include <Interchange/DES_FileReader.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace
{
// Handed to the DES loader only; the DXF branch sets no texture size.
constexpr unsigned int kForcedTextureSize = 512;
// DXF colour numbers that make cuts and creases.
const char* const kCutColours = "1;";
const char* const kCreaseColours = "2;";

// Splits the text at ';' and keeps the pieces that begin with a number. "1;" splits into "1" and
// "", which gives {1}: empty, non-numeric and out-of-range pieces are dropped without a message.
std::vector<int> ColourList(const std::string& text)
{
    std::vector<int> colours;
    size_t start = 0;
    while (start <= text.size())
    {
        // After the last ';' find returns npos, which min turns into the end of the text. start
        // then becomes size + 1, which ends the loop.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string piece = text.substr(start, end - start);
        int value = 0;
        // from_chars stops at the first character that is no digit and reports no error for it, so
        // "2x" would count as 2.
        if (!piece.empty() && std::from_chars(piece.data(), piece.data() + piece.size(), value).ec == std::errc())
            colours.push_back(value);
        start = end + 1;
    }
    return colours;
}

// The text after the last '.' of the file name, or "" when the name has none.
std::string Extension(const std::string& path)
{
    // Cutting down to the file name first keeps a dot in a folder name from counting: "v1.2/box"
    // has no extension.
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Passes the walk on to the serializer, but lets it complete the file only when no entity or
// assembly failed: the walk itself logs and passes over such failures.
class AllOrNothingVisitor : public JovEntities::JovFactoryVisitorConst
{
public:
    // The target is held by reference and must outlive this visitor.
    explicit AllOrNothingVisitor(JovEntities::JovFactoryVisitorConst& target) : _target(target) {}

    void Initialize(const JovEntities::JovFactoryBase* factory) override { _target.Initialize(factory); }
    bool Process(const JovEntities::JovEntity* entity) override
    {
        return Guarded([&] { return _target.Process(entity); });
    }
    bool ProcessAssembly(const JovEntities::JovAssembly* assembly) override
    {
        return Guarded([&] { return _target.ProcessAssembly(assembly); });
    }
    void Finish() override
    {
        // Withholding this call is what leaves the file incomplete after a failure; WriteFile then
        // reads the reason from Failure.
        if (_failure.empty())
            _target.Finish();
    }

    const std::string& Failure() const { return _failure; }

private:
    // Runs one step of the walk, notes an exception and rethrows it, so that the walk deals with
    // the failure just as it would without this wrapper.
    template <class Step>
    bool Guarded(Step&& step)
    {
        try
        {
            return step();
        }
        catch (const std::exception& e)
        {
            Record(e.what());
            throw;
        }
        catch (...)
        {
            Record("Unknown error...");
            throw;
        }
    }

    void Record(const std::string& message)
    {
        // The first failure wins, since later ones may only follow from it. An empty message is
        // replaced because an empty _failure means that nothing failed.
        if (_failure.empty())
            _failure = message.empty() ? std::string("Unknown error...") : message;
    }

    JovEntities::JovFactoryVisitorConst& _target;
    std::string _failure;
};
} // namespace

// While this is null, WriteInfo and WriteError drop their text, and results reach the caller
// through return values alone.
JovFactoryHelpersListener* JovFactoryHelpers::_pListener = nullptr;

void JovFactoryHelpers::WriteInfo(const std::string& text)
{
    if (_pListener != nullptr)
        _pListener->WriteInfo(text);
}

void JovFactoryHelpers::WriteError(const std::string& text)
{
    if (_pListener != nullptr)
        _pListener->WriteError(text);
}

// Returns what the step returns, or false after logging its exception. A step that returns false
// without throwing has to log its own reason, as those in LoadFile do.
bool JovFactoryHelpers::Reported(const std::string& failure, const std::function<bool()>& step)
{
    try
    {
        return step();
    }
    catch (const std::exception& e)
    {
        WriteError(failure + " : " + e.what());
    }
    catch (...)
    {
        WriteError(failure + " : Unknown error...");
    }
    return false;
}

// A missing file returns before the factory is touched. Any failure after that, an unsupported
// extension included, ends in factory.Clear().
bool JovFactoryHelpers::LoadFile(const std::string& path, JovEntities::JovFactory& factory)
{
    const std::string failure = "Failed to read " + path;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(path), error))
    {
        WriteError("Could not find file " + path + "...");
        return false;
    }
    const bool loaded = Reported(failure, [&] {
        // Process-wide: a program that installed its own keeps it, and later loads replace nothing.
        if (!JovBasics::JovGUIDGenerator::HasInstalledImplementation())
            JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new JovGUIDGeneratorWin32());
        if (!JovEntities::JovTextureWrapperBase::HasInstanceFactory())
            JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        // A store that the caller has already set is kept, along with the pictures in it.
        if (factory.GetImageStore() == nullptr)
            factory.SetImageStore(new JovImageStoreGdiplus());

        // The comparison is case-sensitive: "box.dxf" is read, "box.DXF" is reported as
        // unsupported.
        const std::string extension = Extension(path);
        bool read = false;
        if (extension == "des" || extension == "des3")
        {
            JovTools::JovDesLoader loader(&factory);
            loader.SetForcedTextureSize(kForcedTextureSize);
            deslib::DES_FileReader reader;
            read = reader.ReadFile(path, &loader);
        }
        else if (extension == "dxf")
        {
            // Colour 1 makes a cut and colour 2 a crease. Both interpretors are locals of this
            // branch, so they live until the drawing has been read.
            const JovTools::AttributeInterpretorByColour byColour(ColourList(kCutColours), ColourList(kCreaseColours));
            // A drawing of the 2D program reads as its native file does; any other entity is typed
            // by its colour, BYLAYER already resolved.
            const JovTools::AttributeInterpretorSuiteLayers interpretor(byColour);
            JovTools::JovDxfLoader loader(&factory, &interpretor, false);
            const JovTools::DxfReadResult result = JovTools::ReadDxfFile(path, loader);
            if (result == JovTools::DxfReadResult::NoDrawing)
            {
                // Returns here so that the general message about an invalid format does not follow
                // this more exact one.
                WriteError("no drawing in " + path);
                return false;
            }
            read = result == JovTools::DxfReadResult::Read;
        }
        else
        {
            WriteError(failure + " : Unsupported format...");
            return false;
        }
        if (!read)
            WriteError(failure + " : Invalid file format...");
        return read;
    });
    if (!loaded)
    {
        // Half a design is worse than none: a caller that went on would save or export it.
        // The readers are gone by now, so nothing still points into what is destroyed here.
        factory.Clear();
        return false;
    }
    WriteInfo("Successfully loaded " + path);
    return true;
}

// Success takes three things: no exception, no entity or assembly failure noted by the visitor,
// and a serializer that reports success.
bool JovFactoryHelpers::WriteFile(const std::string& path, const JovEntities::JovFactory& factory)
{
    const bool written = Reported("Failed to write " + path, [&] {
        JovTools::JovVisitorDesSerializer serializer(path);
        AllOrNothingVisitor visitor(serializer);
        factory.ProcessVisitor(&visitor, JovEntities::JovFilter());
        // Asked before the serializer, because after such a failure Finish was held back and the
        // visitor knows the real cause. Throwing lets Reported log it with the path.
        if (!visitor.Failure().empty())
            throw std::runtime_error(visitor.Failure());
        if (!serializer.Succeeded())
            throw std::runtime_error(serializer.GetLastError().empty() ? std::string("Unknown error...")
                                                                       : serializer.GetLastError());
        return true;
    });
    if (written)
        WriteInfo("Successfully wrote " + path);
    return written;
}
