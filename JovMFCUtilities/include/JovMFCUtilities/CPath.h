#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Paths as the suite stores them: Windows text (drive letters, UNC roots, '\' or '/' as separators),
// UTF-8 in memory. The file system of this machine is reached through ToNative().
namespace nsPath
{
// Kind of root at the start of a path.
enum ERootType
{
    ertNone = 0,              // relative path or empty text
    ertDriveAbs = 1,          // C:\ .
    ertDriveRel = 2,          // C:
    ertLongPathPrefix = 4,    // \\?\ followed by a root
    ertServerOnly = 5,        // \\server or \\server\ .
    ertServerShare = 6,       // \\server\share or \\server\share\ .
    ertFullyQualifiedURL = 7, // scheme://
    ertURL = 8,               // scheme:
    ertServerPart = 9         // \\server followed by more text, share not wanted
};

// Cleaning steps; they run in a fixed order whatever the order of the bits (see Clean).
enum ECleanFlags : uint32_t
{
    epcTrim = 0x0001,
    epcUnquote = 0x0002,
    epcTrimInQuote = 0x0004,
    epcCanonicalize = 0x0008,
    epcRemoveXXL = 0x0010,
    epcSlashToBackslash = 0x0020,
    epcMakePretty = 0x0040,
    epcRemoveArgs = 0x0080,
    epcRemoveIconLocation = 0x0100,
    epcExpandEnvStrings = 0x0200,
    epcDefault = 0x021F
};

// Output forms of GetStr and the display operations.
enum EStrFlags : uint32_t
{
    epsQuoteSpaces = 0x0001,
    epsPlain = 0x0002, // no effect; what callers pass for the text as it is
    epsSlashes = 0x0004
};

// File attribute bits with their Windows values, as GetAttributes reports them.
enum EFileAttributes : uint32_t
{
    efaReadOnly = 0x0001,
    efaHidden = 0x0002,
    efaSystem = 0x0004,
    efaDirectory = 0x0010,
    efaNormal = 0x0080,
    efaInvalid = 0xFFFFFFFF
};

// The standard attribute data of a file. Times count 100 ns since 1601-01-01 UTC.
struct CFileAttributeData
{
    uint32_t attributes = 0;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
    uint64_t fileSize = 0;
};

// Root of the settings tree that ToRegistry writes into.
enum class ERegistryRoot
{
    CurrentUser,
    LocalMachine
};

// Error codes ToRegistry returns (Windows values).
enum ERegistryError : long
{
    eregSuccess = 0,
    eregAccessDenied = 5,
    eregInvalidData = 13,
    eregInvalidParameter = 87
};

class CPath
{
public:
    CPath() = default;
    // From user-entered text (settings, dialogs, command lines): the default cleaning, which
    // expands %VAR% and resolves "." and "..". Paths read from files use FromStoredText.
    CPath(const char* text);
    CPath(const wchar_t* text);
    CPath(const std::string& text);
    CPath(const std::string& text, uint32_t cleanFlags);
    CPath(const CPath&) = default;
    CPath& operator=(const CPath&) = default;
    CPath& operator=(const char* text);
    CPath& operator=(const std::string& text);
    CPath& operator=(const wchar_t* text);

    // A path read from a design, job or result file: taken literally, no cleaning at all, so that
    // outside text cannot reach other files through the environment or "..".
    static CPath FromStoredText(const std::string& text);
    // A path of this machine ('/' separated) as path text ('\' separated), without cleaning.
    static CPath FromNative(const std::filesystem::path& native);
    // The path on this machine; empty when the text names a place that has no meaning here
    // (drive letters, UNC shares, URLs).
    std::filesystem::path ToNative() const;

    CPath& Assign(const std::string& text, uint32_t cleanFlags);
    CPath& operator&=(const char* more) { return Append(more); }

    CPath& Trim();
    CPath& Unquote();
    CPath& ExpandEnvStrings();
    CPath& Canonicalize();
    CPath& ShrinkXXLPath();
    CPath& MakePretty();
    CPath& Clean(uint32_t cleanFlags = epcDefault);

    operator const char*() const { return m_path.c_str(); }
    const std::string& Text() const { return m_path; }
    int GetLength() const { return static_cast<int>(m_path.size()); }
    std::string GetStr(uint32_t strFlags = epsPlain) const;
    std::wstring GetBStr(uint32_t strFlags = epsPlain) const;

    CPath& AddBackslash();
    CPath& RemoveBackslash();
    CPath& Append(const char* more);
    CPath& RemoveFileSpec();
    CPath GetPath(bool withRoot = true) const;
    std::string GetName() const;
    std::string GetTitle() const;
    std::string GetExtension() const;
    CPath& AddExtension(const char* extension, int length = -1);
    CPath& RemoveExtension();
    CPath& RenameExtension(const char* extension);

    bool IsDot() const { return m_path == "."; }
    bool IsDotDot() const { return m_path == ".."; }
    bool IsDotty() const { return IsDot() || IsDotDot(); }
    bool IsValid() const;

    ERootType GetRootType(int* length = nullptr, bool shareWanted = true) const;
    std::string GetRoot(ERootType* kind = nullptr, bool shareWanted = true) const;
    std::string SplitRoot(ERootType* kind = nullptr);
    std::string ShellGetRoot() const;
    int GetDriveNumber() const;
    char GetDriveLetter() const;

    bool IsRelative() const;
    bool IsRoot() const;
    bool IsUNC() const;
    bool IsUNCServer() const;
    bool IsUNCServerShare() const;
    bool IsURL() const;
    bool IsFileSpec() const;
    bool IsSameRoot(const char* other) const;
    bool IsPrefix(const char* other) const;
    bool IsContentType(const char* contentType) const;
    bool MatchSpec(const char* spec) const;

    // Empty when target is null or no relative path exists (different roots, ".." beyond the start).
    CPath RelativePathTo(const char* target, bool thisIsDirectory) const;
    bool MakeRelative(const CPath& base);
    bool MakeAbsolute(const CPath& base);
    CPath GetCommonPrefix(const char* other) const;
    // Both leave the path unchanged when it cannot be qualified (no current directory, drive paths).
    CPath& MakeFullPath();
    CPath& SearchAndQualify();
    // extraFolders: null-terminated list of path texts searched before the folders of PATH.
    CPath& FindOnPath(const char** extraFolders = nullptr);

    bool EnvUnexpandRoot(const char* variableName);
    bool EnvUnexpandDefaultRoots();

    // Writes the path into the settings: subkey "Software\<company>\<application>[\<section>...]"
    // names the settings file and its group, valueName the key. Returns an ERegistryError.
    long ToRegistry(ERegistryRoot root, const char* subkey, const char* valueName, bool unexpand = true) const;

    bool Exists() const;
    bool IsDirectory() const;
    // attributes are tested when the path is empty; otherwise the folder's own attributes.
    bool IsSystemFolder(uint32_t attributes = 0) const;
    uint32_t GetAttributes() const;
    bool GetAttributes(CFileAttributeData& data) const;

    // textWidth measures a text in the caller's font (pixels); the result fits widthInPixels.
    std::string GetCompactStr(const std::function<int(const std::string&)>& textWidth, unsigned int widthInPixels,
                              uint32_t strFlags = epsPlain) const;
    // At most maxChars characters including a terminating zero; compactFlags are reserved.
    std::string GetCompactStr(unsigned int maxChars, uint32_t compactFlags = 0, uint32_t strFlags = epsPlain) const;

private:
    std::string m_path;
};

// The file of the module holding addressInModule (a function or object of it); the program itself
// for null. Empty when it cannot be had.
CPath GetModuleFileNameA(const void* addressInModule = nullptr);
} // namespace nsPath
