/*
 * Registers a file type with a freedesktop desktop by writing two files under the user's data
 * folder: a MIME package that ties the extension to a type, and a desktop entry that ties the type
 * to the program. ShellFileTypeNames derives the type and both paths, and InstallShellFileType
 * builds the contents from them. A file is written only when its content differs, and only a
 * written file has its database refreshed. A failed refresh is logged but leaves the result alone.
 */
#include <Jov3DShell/ShellFileType.h>

#include <Journal/CGlobalLog.h>
#include <SafeSave/SafeSaveFile.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace
{
constexpr const char* kFunction = "CJov3DApp::RegisterShellFileType";
// Limit for one tool run; the caller is blocked meanwhile.
constexpr int kToolMilliseconds = 60000;

std::string Lower(std::string text)
{
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Letters, digits, '.', '-' and '+' are kept; everything else becomes '-' (MIME subtypes and
// desktop file ids allow little else).
std::string NamePart(const std::string& text)
{
    // Replacement is byte for byte, so "My Box/2" becomes "my-box-2".
    std::string name = Lower(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+')
            c = '-';
    return name;
}

std::string XmlEscaped(const std::string& text)
{
    // One pass over the input, so an added ampersand is not escaped again. The apostrophe passes
    // unchanged, which is why attribute values built from this must stand in double quotes.
    std::string out;
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The program as one argument of an Exec line: quoted, with the characters that desktop entries
// reserve inside quotes escaped and '%' doubled, then the line's string escapes applied.
std::string ExecProgram(const std::string& program)
{
    std::string quoted = "\"";
    for (const char c : program)
    {
        // The prefix goes in first and the character itself follows below, so "50%" becomes
        // "50%%".
        if (c == '%')
            quoted += '%'; // a field code otherwise
        else if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The second pass must come last, because a reader undoes the string escapes before the
    // quoting. One backslash in the path is two after the first pass and four here; a dollar sign
    // ends up behind two.
    std::string line;
    for (const char c : quoted)
        line += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return line;
}

// A desktop entry value holds no line break; the string escapes cover the rest.
std::string DesktopValue(const std::string& text)
{
    std::string value;
    for (const char c : text)
    {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n' || c == '\r')
            value += ' ';
        else
            value += c;
    }
    return value;
}

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are for the comparison. A file that cannot be opened
    // reads as empty, so it counts as different and is written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when the file now holds exactly content; changed says whether it was written.
bool WriteWhenDifferent(const std::filesystem::path& path, const std::string& content, bool& changed)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error) && ReadAll(path) == content)
        return true;
    // The error code only keeps the filesystem calls from throwing; the outcome is judged by
    // SaveFile.
    std::filesystem::create_directories(path.parent_path(), error);
    std::string reason;
    if (!SafeSave::SaveFile(path.string(), content, &reason))
    {
        JOV_LOG(nsCLog::ERROR, kFunction, "Could not write " + path.string() + ": " + reason);
        return false;
    }
    // Set only after a successful write and never cleared, so the caller must start with false.
    changed = true;
    return true;
}

// A refresh of a database is a convenience: without the tool the files still stand.
void RunTool(const QString& tool, const std::filesystem::path& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
    {
        JOV_LOG(nsCLog::WARNING, kFunction, tool.toStdString() + " not found");
        return;
    }
    QProcess process;
    process.start(program, {QString::fromStdString(folder.string())});
    // The wait also returns false when the program could not be started, so one test covers that,
    // a timeout, a crash and a nonzero exit code.
    if (!process.waitForFinished(kToolMilliseconds) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
    {
        // Ends a tool that ran past the limit, then waits so that process is not destroyed while
        // it still runs.
        process.kill();
        process.waitForFinished();
        JOV_LOG(nsCLog::WARNING, kFunction, tool.toStdString() + " failed on " + folder.string());
    }
}
} // namespace

ShellFileType ShellFileTypeNames(const std::string& extension, const std::string& description)
{
    // With "des3" and "My Box" the type is application/x-my-box-des3, the package my-box-des3.xml
    // and the entry my-box.desktop.
    const std::filesystem::path dataHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    const std::string type = NamePart(description);
    const std::string ext = NamePart(extension);
    ShellFileType names;
    names.mimeType = "application/x-" + type + "-" + ext;
    names.mimeFile = dataHome / "mime" / "packages" / (type + "-" + ext + ".xml");
    names.desktopFile = dataHome / "applications" / (type + ".desktop");
    return names;
}

bool InstallShellFileType(const std::filesystem::path& program, const std::string& extension,
                          const std::string& description)
{
    // The extension comes without its dot, since the glob below adds one.
    const ShellFileType names = ShellFileTypeNames(extension, description);
    const std::string mime = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"" +
                             XmlEscaped(names.mimeType) +
                             "\">\n"
                             "    <comment>" +
                             XmlEscaped(description) +
                             " design</comment>\n"
                             "    <glob pattern=\"*." +
                             XmlEscaped(Lower(extension)) +
                             "\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n";
    // MimeType must repeat the package's type exactly, as it is the only link between the two
    // files. The %f stays outside ExecProgram, which would double its percent sign.
    const std::string desktop = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=" +
                                DesktopValue(description) +
                                "\n"
                                "Exec=" +
                                ExecProgram(program.string()) +
                                " %f\n"
                                "MimeType=" +
                                names.mimeType +
                                ";\n"
                                "Categories=Graphics;3DGraphics;\n"
                                "Terminal=false\n";
    bool mimeChanged = false;
    bool desktopChanged = false;
    // If the package fails, the entry is not attempted and desktopChanged stays false.
    const bool written = WriteWhenDifferent(names.mimeFile, mime, mimeChanged) &&
                         WriteWhenDifferent(names.desktopFile, desktop, desktopChanged);
    // The tool takes the mime folder, two levels above the package file, not packages itself.
    if (mimeChanged)
        RunTool("update-mime-database", names.mimeFile.parent_path().parent_path());
    if (desktopChanged)
        RunTool("update-desktop-database", names.desktopFile.parent_path());
    return written;
}
