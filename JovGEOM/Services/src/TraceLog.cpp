#include <Services/TraceLog.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <TextCodec/Cp1252Codec.h>

#include <fstream>
#include <string>

namespace
{
struct TraceState
{
    std::ofstream file;
    int32_t lineNumber = 0;
};

TraceState& State()
{
    static TraceState state;
    return state;
}
} // namespace

void TraceLog(std::string_view text)
{
    TraceState& state = State();
    if (!state.file.is_open())
        return;
    ++state.lineNumber;
    state.file << state.lineNumber << ": " << TextCodec::Cp1252Codec::FromUtf8(std::string(text)) << '\n';
    state.file.flush();
}

int32_t OpenTraceLog(const std::filesystem::path& path)
{
    CloseTraceLog();
    TraceState& state = State();
    state.file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!state.file.is_open())
    {
        state.file.clear();
        return 0;
    }
    state.lineNumber = 0;
    return 1;
}

void CloseTraceLog()
{
    TraceState& state = State();
    if (state.file.is_open())
        state.file.close();
    state.file.clear();
    state.lineNumber = 0;
}

int32_t OpenSessionTrace()
{
    const std::string path = GetProgramProfile().GetProfileString("Preferences", "Debug", "");
    if (path.empty() || !OpenTraceLog(std::filesystem::u8path(path)))
        return 0;
    TraceLog("Debut Session JOVALEN Géométrie");
    TraceLog("app init instance");
    return 1;
}

void CloseSessionTrace()
{
    TraceLog("Fermeture Fichier Police.jov");
    TraceLog("Fin Session JOVALEN Géométrie");
    CloseTraceLog();
}
