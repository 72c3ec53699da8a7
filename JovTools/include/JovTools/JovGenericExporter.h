#pragma once

#include <stdexcept>
#include <string>

namespace SafeSave
{
class StagedFiles;
}

namespace JovEntities
{
class JovAssembly;
class JovFactory;
class JovImageStore;
class JovLogListener;
} // namespace JovEntities

namespace JovTools
{
// A setting the loaded design cannot take (a frozen step past its last one): the converters
// answer it as a refused command line.
class JovOptionRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The common ground of the format exporters: the settings of one export, and Export, which reads
// the native design file into a fresh document and hands it to the derived exporter's
// ProcessFactory. The listener and the image store are not owned; copies share them.
class JovGenericExporter
{
public:
    explicit JovGenericExporter(JovEntities::JovImageStore* imageStore);
    JovGenericExporter(const JovGenericExporter&) = default;
    JovGenericExporter& operator=(const JovGenericExporter&) = default;
    virtual ~JovGenericExporter() = default;

    // False when the input path does not exist; throws when it cannot be read as a design.
    // Changes nothing in the exporter but the frozen time.
    virtual bool Export();
    // The derived exporter's work on the loaded design, which lives only for this call.
    virtual bool ProcessFactory(const JovEntities::JovFactory& factory);

    void SetInputPath(const std::string& path) { _inputPath = path; }
    void SetOutputPath(const std::string& path) { _outputPath = path; }
    const std::string& GetOutputPath() const { return _outputPath; }
    void SetAssemblyId(const unsigned int& id) { _assemblyId = id; }
    const unsigned int& GetAssemblyId() const { return _assemblyId; }
    void SetAuthor(const std::string& author, const std::string& authoringTool);
    void SetListener(JovEntities::JovLogListener* listener) { _pListener = listener; }
    // Not owned; the scene visitors of a derived exporter report to it.
    JovEntities::JovLogListener* GetListener() const { return _pListener; }

    void writeError(const std::string& file, const long& line, const std::string& function, const std::string& message);
    void writeInfo(const std::string& message);

    // Frozen at step: any value but -1 counts as frozen.
    void SetFreezed(const int& step) { _frozenStep = step; }
    bool isFreezed() const { return _frozenStep != -1; }
    const int& freezeStep() const { return _frozenStep; }
    const double& freezeTime() const { return _frozenTime; }
    // A frozen export folds at the assembly's time at the frozen step; every way into an export
    // (a design file or a design in memory) sets it from the assembly it writes.
    void ResolveFrozenTime(const JovEntities::JovAssembly& assembly);
    double& GetDefaultTime() { return _defaultTime; }
    const double& GetDefaultTime() const { return _defaultTime; }
    void SetDefaultTime(const double& time) { _defaultTime = time; }
    const unsigned int& GetTextureSize() const { return _textureSize; }
    void SetTextureSize(const unsigned int& size) { _textureSize = size; }

    // The output path without its last extension, closed by the native separator: the folder
    // the derived exporters put their texture images in.
    std::string GetImageDirectoryPath() const;
    // The file name of a texture image of this export: the output's stem, the format's tag
    // (none when empty) and the design-made name, sanitised. Two outputs in one folder, or two
    // formats sharing an image folder, never write over each other's images.
    std::string GetImageFileName(const std::string& name, const std::string& formatTag) const;
    // The input file's name without its last extension.
    std::string GetTitle() const;
    // The factory's assembly with the configured id; throws std::runtime_error when it has
    // none of that id (no other assembly stands in for it).
    JovEntities::JovAssembly* GetAssembly(JovEntities::JovFactory* factory) const;

    // The companion files of the export in progress (its images, their folder, a material
    // library), put in place with the model only once the model is written: the derived
    // exporter's ProcessFactory sets it for its run. Null outside one.
    SafeSave::StagedFiles* GetStagedFiles() const { return _pStaged; }
    void SetStagedFiles(SafeSave::StagedFiles* staged) { _pStaged = staged; }
    // Where a companion file of target's name is written: its staged name during a staged run
    // (empty when none could be made), target itself otherwise.
    std::string CompanionPath(const std::string& target) const;
    // Why the companion at target could not be written, naming the export's output and the
    // system's reason when there is one: "Cannot write <what> <target> of <output>: <reason>".
    std::string CompanionFailure(const std::string& what, const std::string& target) const;

    // Read directly by the derived exporters.
    std::string _author;
    std::string _authoringTool;

private:
    JovEntities::JovLogListener* _pListener;
    std::string _inputPath;
    std::string _outputPath;
    unsigned int _assemblyId;
    int _frozenStep;
    double _frozenTime;
    double _defaultTime;
    unsigned int _textureSize;
    JovEntities::JovImageStore* _pImageStore;
    SafeSave::StagedFiles* _pStaged = nullptr;
};

// An exporter's staged files for one run of ProcessFactory, taken off again when it ends.
class StagedRun
{
public:
    StagedRun(JovGenericExporter& exporter, SafeSave::StagedFiles& staged) : m_exporter(exporter)
    {
        exporter.SetStagedFiles(&staged);
    }
    ~StagedRun() { m_exporter.SetStagedFiles(nullptr); }
    StagedRun(const StagedRun&) = delete;
    StagedRun& operator=(const StagedRun&) = delete;

private:
    JovGenericExporter& m_exporter;
};
} // namespace JovTools
