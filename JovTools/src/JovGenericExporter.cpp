/*
 * Runs the part of an export that does not depend on the output format: it loads the design into a
 * fresh factory, settles the time to show and hands the factory to ProcessFactory, the hook a
 * format overrides. A missing input file is reported and answered with false, while a failed read,
 * a missing assembly or a refused step throws. The path helpers derive image and companion file
 * names from the output path, and messages go to the listener if there is one.
 */
#include <JovTools/JovGenericExporter.h>

#include <SafeSave/SafeSaveFile.h>
#include <SafeSave/StagedFiles.h>

#include <JovTools/JovConverterFrame.h>
#include <JovTools/JovDesLoader.h>

#include <Interchange/DES_FileReader.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovLogListener.h>

#include <filesystem>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace JovTools
{
namespace
{
constexpr const char* kExportFunction = "JovTools::JovGenericExporter::Export";

// The exporter's store is lent to the export's document, which would otherwise destroy it.
struct LentImageStore
{
    JovEntities::JovFactory& factory;
    ~LentImageStore() { factory.ReleaseImageStore(); }
};
} // namespace

JovGenericExporter::JovGenericExporter(JovEntities::JovImageStore* imageStore)
    : _author(), _authoringTool(), _pListener(nullptr), _inputPath(), _outputPath(), _assemblyId(0), _frozenStep(-1),
      _frozenTime(1.0), _defaultTime(1.0), _textureSize(1024), _pImageStore(imageStore)
{
}

void JovGenericExporter::SetAuthor(const std::string& author, const std::string& authoringTool)
{
    _author = author;
    _authoringTool = authoringTool;
}

void JovGenericExporter::writeError(const std::string& file, const long& line, const std::string& function,
                                    const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}

void JovGenericExporter::writeInfo(const std::string& message)
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}

std::string JovGenericExporter::GetImageDirectoryPath() const
{
    // Output /out/box.abc gives the directory /out/box/. The separator is cast because it is a
    // wide character on Windows.
    std::filesystem::path directory(_outputPath);
    directory.replace_extension();
    return directory.string() + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string JovGenericExporter::GetImageFileName(const std::string& name, const std::string& formatTag) const
{
    const std::string stem = std::filesystem::path(_outputPath).stem().string();
    // Output box.abc, tag "t" and name "n.png" give box_t_n.png before sanitizing; an empty tag
    // leaves box_n.png, without a doubled underscore.
    return JovConverterFrame::SanitizedFileName(stem + (formatTag.empty() ? "" : "_" + formatTag) + "_" + name);
}

std::string JovGenericExporter::GetTitle() const { return std::filesystem::path(_inputPath).stem().string(); }

JovEntities::JovAssembly* JovGenericExporter::GetAssembly(JovEntities::JovFactory* factory) const
{
    if (factory != nullptr)
        for (JovEntities::JovAssembly* assembly : factory->GetAssemblies())
            if (assembly->GetId() == _assemblyId)
                return assembly;
    // Reached for a null factory as well as for an unknown id, so callers may dereference the
    // result unchecked.
    throw std::runtime_error(JovConverterFrame::AssemblyMissing(factory, _assemblyId));
}

void JovGenericExporter::ResolveFrozenTime(const JovEntities::JovAssembly& assembly)
{
    if (isFreezed())
        _frozenTime = assembly.GetTimeAtStep(static_cast<unsigned int>(_frozenStep));
}

bool JovGenericExporter::Export()
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(_inputPath), error);
    // A status that cannot be determined counts as not existing too, since the error code overload
    // does not throw.
    if (!std::filesystem::exists(status))
    {
        writeError(__FILE__, __LINE__, kExportFunction, "File " + _inputPath + " could not be found!\n");
        return false;
    }

    auto factory = std::make_unique<JovEntities::JovFactory>();
    factory->SetImageStore(_pImageStore);
    // Must be declared after the factory: locals are destroyed in reverse order, so the store is
    // released before the factory goes, also when a later step throws.
    const LentImageStore lent{*factory};
    {
        // The inner scope ends the loader, which holds the raw factory pointer, before the design
        // is processed.
        JovDesLoader loader(factory.get());
        loader.SetForcedTextureSize(_textureSize);
        deslib::DES_FileReader reader;
        if (!reader.ReadFile(_inputPath, &loader))
        {
            const std::string message = "Failed to read " + _inputPath + " : Invalid path or invalid file format...";
            writeError(__FILE__, __LINE__, kExportFunction, message);
            throw std::runtime_error(message);
        }
    }
    writeInfo(_inputPath + " successfully loaded.\n");
    std::ostringstream text;
    // The classic locale keeps the decimal point and leaves out digit grouping, whatever the
    // global locale is.
    text.imbue(std::locale::classic());
    if (!isFreezed())
        text << "Default time : " << _defaultTime;
    else
    {
        // A design without any assembly has no step times: the same failure as GetAssembly's.
        const JovEntities::JovAssembly& assembly = *GetAssembly(factory.get());
        // The step is checked against the assembly's step count before ResolveFrozenTime casts it
        // to unsigned and looks up its time.
        const std::string refused = JovConverterFrame::FrozenStepRefusal(_frozenStep, assembly.GetNoAnimationSteps());
        if (!refused.empty())
        {
            writeError(__FILE__, __LINE__, kExportFunction, refused);
            throw JovOptionRefused(refused);
        }
        ResolveFrozenTime(assembly);
        text << "Freezed at step : " << _frozenStep << "(time : " << _frozenTime << ")";
    }
    writeInfo(text.str());
    return ProcessFactory(*factory);
}

// The default accepts the loaded design and writes nothing.
bool JovGenericExporter::ProcessFactory(const JovEntities::JovFactory&) { return true; }

std::string JovGenericExporter::CompanionPath(const std::string& target) const
{
    // Writers have to open the answered path, not the target: with staging on, the two may differ.
    return _pStaged != nullptr ? _pStaged->Stage(target) : target;
}

std::string JovGenericExporter::CompanionFailure(const std::string& what, const std::string& target) const
{
    // The staging error comes first as the more specific one; the general last failure is asked
    // only when it is empty.
    std::string reason = _pStaged != nullptr ? _pStaged->GetError() : std::string();
    if (reason.empty())
        reason = SafeSave::LastFailureReason();
    return "Cannot write " + what + " " + target + " of " + _outputPath + (reason.empty() ? "" : ": " + reason);
}
} // namespace JovTools
