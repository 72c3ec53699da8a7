// SolidMesher -i <input> -o <output> -d <deflexion>
// Reads an IGES or STEP file, meshes every face with the relative deflexion and writes one
// binary STL. Progress goes to standard output, errors to standard error; any failure ends
// with status 1 and leaves no output file (the STL writer renames its work file over the
// target only when everything was written).
#include "SolidMesherCore.h"

#include <Journal/CGlobalLog.h>
#include <Journal/CLogAppender.h>

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Standard_Failure.hxx>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace
{
constexpr double kMinDeflexion = 0.0001;
constexpr double kMaxDeflexion = 0.1;

// The STL writer reports through the log; a console program shows those lines on stderr.
class StdErrAppender : public Journal::CLogAppender
{
public:
    bool Append(nsCLog::eSeverity, const std::string&, long, const std::string&, const std::string& message) override
    {
        std::cerr << message << '\n';
        return true;
    }
};

void Usage()
{
    std::cerr << "Usage: SolidMesher -i <IGES or STEP file> -o <STL file> -d <deflexion " << kMinDeflexion << " to "
              << kMaxDeflexion << ">\n";
}

// The deflexion as the C locale writes it, whatever the user's locale.
bool ParseDeflexion(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

} // namespace

int main(int argc, char** argv)
{
    std::string input, output, deflexionText;
    for (int a = 1; a < argc; ++a)
    {
        const std::string option = argv[a];
        std::string* target = option == "-i"   ? &input
                              : option == "-o" ? &output
                              : option == "-d" ? &deflexionText
                                               : nullptr;
        if (!target || a + 1 >= argc)
        {
            std::cerr << "Error: unexpected argument " << option << '\n';
            Usage();
            return 1;
        }
        *target = argv[++a];
    }
    if (input.empty() || output.empty() || deflexionText.empty())
    {
        std::cerr << "Error: -i, -o and -d each need a value\n";
        Usage();
        return 1;
    }
    double deflexion = 0;
    if (!ParseDeflexion(deflexionText, deflexion) || deflexion < kMinDeflexion || deflexion > kMaxDeflexion)
    {
        std::cerr << "Error: the deflexion " << deflexionText << " is not a number from " << kMinDeflexion << " to "
                  << kMaxDeflexion << '\n';
        return 1;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(input, error))
    {
        std::cerr << "Error: input file " << input << " could not be found\n";
        return 1;
    }
    StdErrAppender appender;
    Journal::CGlobalLog::AddLogAppender(&appender);
    int status = 1;
    try
    {
        // The readers' own trace would drown our progress lines.
        Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
        status = SolidMesher::Mesh(input, output, deflexion);
    }
    catch (const Standard_Failure& failure)
    {
        std::cerr << "Error: " << failure.GetMessageString() << '\n';
    }
    catch (const std::exception& failure)
    {
        std::cerr << "Error: " << failure.what() << '\n';
    }
    Journal::CGlobalLog::RemoveLogAppender(&appender);
    return status;
}
