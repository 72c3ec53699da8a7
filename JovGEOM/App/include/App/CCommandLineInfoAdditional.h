#pragma once

#include <string>
#include <vector>

// The command line of the 2D program: an optional drawing and switches. A switch is a parameter
// that starts with '-', or with '/' when it names no further folder and no file of that name
// exists (an absolute path is a file). The first three letters of a switch, upper-cased, choose
// the start mode: "QLX" or "XML" (which also asks for a new drawing, the file being the command
// file); any other switch sets the mode back to "DEFAULT", so the last switch decides. "p" and
// "print" ask for printing; the first other parameter is the file name, any later one is kept
// apart to be refused. After the last parameter a
// file name turns a new drawing into opening that file.
class CCommandLineInfoAdditional
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FilePrint,
        FileNothing
    };

    // Parses every parameter in order (the program's own name not included).
    void ParseCommandLine(const std::vector<std::string>& arguments);
    // One parameter: whether it is a switch (without its leading marks) and whether it is the last.
    void ParseParam(const std::string& parameter, bool isSwitch, bool isLast);
    static bool IsSwitch(const std::string& parameter);
    static std::string SwitchText(const std::string& parameter);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    // The file names after the first, which nothing takes.
    std::vector<std::string> m_extraFileNames;
    std::string StartMode = "DEFAULT";
};
