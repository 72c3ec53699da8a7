/*
 * Sorts the program's arguments into switches and file names and derives from them the start mode
 * and the shell command. ParseCommandLine classifies an argument, strips a switch of its prefix
 * and hands it to ParseParam, which keeps the state.
 */
#include <App/CCommandLineInfoAdditional.h>

#include <Services/StringHelpers.h>

#include <algorithm>
#include <filesystem>

bool CCommandLineInfoAdditional::IsSwitch(const std::string& parameter)
{
    if (parameter.size() < 2)
        return false;
    if (parameter[0] == '-')
        return true;
    // A second slash marks a path, so "/home/a.des" is a file name. "/p" is a switch unless a file
    // of that name exists.
    if (parameter[0] != '/' || parameter.find('/', 1) != std::string::npos)
        return false;
    std::error_code error;
    return !std::filesystem::exists(parameter, error);
}

std::string CCommandLineInfoAdditional::SwitchText(const std::string& parameter)
{
    const std::size_t start = parameter.find_first_not_of("-/");
    return start == std::string::npos ? std::string() : parameter.substr(start);
}

void CCommandLineInfoAdditional::ParseCommandLine(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const bool isSwitch = IsSwitch(arguments[i]);
        ParseParam(isSwitch ? SwitchText(arguments[i]) : arguments[i], isSwitch, i + 1 == arguments.size());
    }
}

void CCommandLineInfoAdditional::ParseParam(const std::string& parameter, bool isSwitch, bool isLast)
{
    if (isSwitch)
    {
        // Three letters decide, in either case, and the last switch wins: "-XML -p" ends with the
        // mode DEFAULT and the command FilePrint.
        const std::string mode = strings::UpperAscii(parameter.substr(0, 3));
        if (mode == "QLX")
            StartMode = "QLX";
        else if (mode == "XML")
        {
            StartMode = "XML";
            m_nShellCommand = FileNew;
        }
        else
            StartMode = "DEFAULT";
        if (parameter == "p" || parameter == "P" || parameter == "print")
            m_nShellCommand = FilePrint;
    }
    else if (m_strFileName.empty())
        m_strFileName = parameter;
    else
        m_extraFileNames.push_back(parameter);
    // Decided at the last argument, since the file name may stand before or after the switches.
    if (isLast && m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}
