/*
 * Writes a drawing to a plot file and streams that file to an output port in small, paced blocks.
 * RunPlotToPortCommand reads the sheet limits, port and pacing from the profile and calls
 * SendHpglToPort, which may let the user place the sheet, then writes the file and passes it to
 * StreamFileToPort. A placed plot is written from a moved copy, so the user's drawing keeps its
 * origin. The attached base and the plot scale are global state, changed for the write and put
 * back by the destructors of AttachScope and PlotScaleReset.
 */
#include <Edit/PlotToPort.h>

#include <Database/CSuperBase.h>
#include <Framework/PortDevice.h>
#include <Services/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/PlotSetup.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kSection = "Traceur";
constexpr int32_t kPlacementCursor = 159;
constexpr int32_t kPlacementBand = 100;
// Numbered texts of the messages and the placement prompt.
constexpr int32_t kPlotNotWritten = 61562;
constexpr int32_t kPlotNotSent = 61563;
constexpr int32_t kPlacePrompt = 61564;

// The frame the cursor callback draws, in drawing units (the sheet frame over the scale).
float PlacementFrame[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// Elements 0 and 2 of the frame are x offsets from the cursor, 1 and 3 are y offsets. The frame
// comes from a global that PlaceSheet fills before it installs this callback.
void PlotFrameCallback(float cx, float cy, CEG* engine, CDC* dc)
{
    const float* f = PlacementFrame;
    DrawLineScreen(dc, engine, cx + f[0], cy + f[1], cx + f[0], cy + f[3]);
    DrawLineScreen(dc, engine, cx + f[0], cy + f[3], cx + f[2], cy + f[3]);
    DrawLineScreen(dc, engine, cx + f[2], cy + f[3], cx + f[2], cy + f[1]);
    DrawLineScreen(dc, engine, cx + f[2], cy + f[1], cx + f[0], cy + f[1]);
}

void ShowPlotMessage(int32_t number, const std::string& detail)
{
    ShowMessageBox(LanguageLibrary::GetText(number) + " " + detail);
}

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        // write may accept fewer bytes than asked, so the pointer and size advance by what was
        // really taken. A zero result counts as failure, otherwise the loop could spin without
        // progress.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Puts the plot scale back to 1 when the operation returns.
struct PlotScaleReset
{
    // Running in a destructor, this also covers the early returns after a cancel or a failed
    // write.
    ~PlotScaleReset() { GetOutputSettings().plotScale = 1.0f; }
};

// Makes base current for the write and gives the former attachment back afterwards.
struct AttachScope
{
    // The former base is noted before the detach below, while the globals still describe it. It is
    // null when nothing was attached, and the destructor then leaves nothing attached.
    explicit AttachScope(CSuperBase* base) : former(bBaseAttache ? DocBase : nullptr)
    {
        GestBddDetachBase();
        GestBddAttachBase(base);
    }
    ~AttachScope()
    {
        GestBddDetachBase();
        if (former)
            GestBddAttachBase(former);
    }
    CSuperBase* former;
};

// Lets the user place the sheet's frame: the origin of the moved copy, or false when cancelled.
bool PlaceSheet(CInputView* window, CEG* engine, int32_t orientation, const float limits[4], float scale,
                float& originX, float& originY)
{
    float frame[4];
    // The result is not tested: the caller has already checked that orientation is 0 to 3 and
    // scale is not zero. Another orientation would leave frame unset.
    PlotFrame(orientation, limits, frame);
    for (int i = 0; i < 4; ++i)
        PlacementFrame[i] = frame[i] / scale;
    CSAISIE input(window, engine, kPlacementCursor, kPlacementBand);
    input.ShowCoordinates(0);
    input.SetStatusCallback(PlotFrameCallback);
    ShowStatusPaneResource(0, kPlacePrompt);
    float p = 0.0f;
    float q = 0.0f;
    const bool placed = input.GetPoint(p, q) != 0;
    ShowStatusMessage("");
    // A cancelled input stops before PlotOrigin, so the origin keeps the caller's values.
    return placed && PlotOrigin(orientation, limits, scale, p, q, originX, originY);
}
} // namespace

void SleepMilliseconds(int32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Turns the sheet limits (left, bottom, right, top) by orientation quarter turns about the origin.
// Orientation 1 maps (x, y) to (-y, x), so limits 0, 0, 200, 100 become -100, 200, 0, 0. Outside 0
// to 3 it returns false and leaves frame unwritten.
bool PlotFrame(int32_t orientation, const float limits[4], float frame[4])
{
    const float g = limits[0], b = limits[1], d = limits[2], h = limits[3];
    const float table[4][4] = {{g, b, d, h}, {-h, d, -b, g}, {-g, -b, -d, -h}, {h, -d, b, -g}};
    if (orientation < 0 || orientation > 3)
        return false;
    for (int i = 0; i < 4; ++i)
        frame[i] = table[orientation][i];
    return true;
}

// Converts the placed point (p, q) into the drawing origin for the chosen orientation, with the
// limits divided by scale. With limits 0, 0, 200, 100, scale 2, orientation 1 and the point (50,
// 60), h is 50 and the origin is (0, 60).
bool PlotOrigin(int32_t orientation, const float limits[4], float scale, float p, float q, float& originX,
                float& originY)
{
    if (orientation < 0 || orientation > 3 || scale == 0.0f)
        return false;
    const float g = limits[0] / scale, b = limits[1] / scale, d = limits[2] / scale, h = limits[3] / scale;
    const float table[4][2] = {{p, q}, {p - h, q + g}, {p - d, q - h}, {p + b, q - d}};
    originX = table[orientation][0];
    originY = table[orientation][1];
    return true;
}

int32_t StreamFileToPort(const std::string& port, const std::string& plotFile, const PortStream& stream,
                         const PortSleeper& sleeper)
{
    FILE* in = std::fopen(plotFile.c_str(), "rb");
    if (!in)
        return 0;
    const int fd = OpenPortDevice(port, PortDirection::Output);
    if (fd < 0)
    {
        std::fclose(in);
        return 0;
    }
    const bool isTerminal = isatty(fd) != 0;
    // The lower bound of 2 matters because the loop reads chunk - 1 bytes: a chunk of 1 would read
    // nothing and never meet the end test below.
    const size_t chunk = static_cast<size_t>(std::clamp(stream.chunkSize, 2, kMaxPortChunk));
    const int32_t pause = stream.pauseMs < 0 ? 0 : stream.pauseMs;
    std::vector<char> buffer(chunk, 0);
    // The 6 counts the bytes sent, with the escape character as one.
    bool ok = !stream.wrap || WriteAll(fd, "\x1b%-1B\n", 6);
    while (ok)
    {
        // With the default buffer of 80, blocks of 79 bytes are sent.
        const size_t n = std::fread(buffer.data(), 1, chunk - 1, in);
        if (n > 0)
        {
            ok = WriteAll(fd, buffer.data(), n);
            if (sleeper)
                sleeper(pause);
        }
        // A short read means the end of the file or a read error, and ferror tells them apart. A
        // file of exactly 158 bytes takes a third, empty read to get here.
        if (n < chunk - 1)
        {
            ok = ok && !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    // The closing sequence is sent only after a complete transfer.
    if (ok && stream.wrap)
        ok = WriteAll(fd, "\x1b%A\n\f\n", 6);
    if (isTerminal)
    {
        // Everything written reaches the line before what came back is thrown away.
        ok = tcdrain(fd) == 0 && ok;
        // Discards input that arrived on the line but was not read; this and the drain apply to
        // terminal devices only.
        tcflush(fd, TCIFLUSH);
    }
    // close comes first in the test so that the descriptor is closed even when the transfer
    // failed.
    return (::close(fd) == 0 && ok) ? 1 : 0;
}

// The name is fixed, so a new plot goes to the same path as the last one while the folder setting
// is unchanged. A folder "/tmp" gives "/tmp/HPGL.TRA".
std::string PlotFilePath()
{
    std::string folder = GetProgramProfile().GetProfileString("FILES", "REP DEFAUT", Pathes::GetTempDirectory());
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "HPGL.TRA";
}

int32_t SendHpglToPort(CInputView* window, CEG* engine, CSuperBase* base, float left, float bottom, float right,
                       float top, float scale, const std::string& port, int32_t chunkSize, int32_t pauseMs,
                       const PortSleeper& sleeper)
{
    if (!base || !engine || !window || port.empty())
        return 0;
    const float limits[4] = {left, bottom, right, top};
    // A single limit equal to -1 is enough to skip placement; the base is then written as it
    // stands, without setting the plot scale.
    const bool place = left != -1.0f && bottom != -1.0f && right != -1.0f && top != -1.0f;
    PlotScaleReset scaleReset;
    // Declared outside the block below because written may point to it until the file has been
    // produced.
    CSuperBase moved;
    CSuperBase* written = base;
    if (place)
    {
        const int32_t orientation = GetProgramProfile().GetProfileInt(kSection, "orientation", 0);
        if (orientation < 0 || orientation > 3 || scale == 0.0f)
            return 0;
        GetOutputSettings().plotScale = scale;
        float ox = 0.0f;
        float oy = 0.0f;
        if (!PlaceSheet(window, engine, orientation, limits, scale, ox, oy))
            return 0;
        moved.CopyFrom(*base);
        // GestBddSetOrigin takes no base, so the copy has to be attached while the origin is set.
        // This attachment ends with the block, and the write makes its own.
        AttachScope attach(&moved);
        GestBddSetOrigin(ox, oy);
        written = &moved;
    }
    const std::string path = PlotFilePath();
    {
        AttachScope attach(written);
        if (!WriteDrawingFile(engine, path, 0))
        {
            ShowPlotMessage(kPlotNotWritten, path);
            return 0;
        }
    }
    PortStream stream;
    stream.chunkSize = chunkSize;
    stream.pauseMs = pauseMs;
    stream.wrap = GetProgramProfile().GetProfileInt(kSection, "Entete HPGL2", 0) != 0;
    if (!StreamFileToPort(port, path, stream, sleeper))
    {
        ShowPlotMessage(kPlotNotSent, port);
        return 0;
    }
    return 1;
}

int32_t RunPlotToPortCommand(int32_t commandId, CInputView* window, CEG* engine, CSuperBase* base,
                             const PortSleeper& sleeper)
{
    if (commandId != 33239 && commandId != 33262)
        return 0;
    Profile::CProfile& profile = GetProgramProfile();
    const char* keys[4] = {"gauche", "bas", "droit", "haut"};
    float limits[4];
    bool allZero = true;
    for (int i = 0; i < 4; ++i)
    {
        limits[i] = static_cast<float>(GetProgramProfileReal(kSection, keys[i], "0"));
        allZero = allZero && limits[i] == 0.0f;
    }
    const std::string port = profile.GetProfileString(kSection, "port", "");
    if (port.empty() || allZero)
        return 0;
    // This command drops the limits, which turns placement off in SendHpglToPort. The all-zero
    // test above still applies to it, as it ran on the profile's values.
    if (commandId == 33262)
        limits[0] = limits[1] = limits[2] = limits[3] = -1.0f;
    const float scale = static_cast<float>(GetProgramProfileReal(kSection, "Echelle", "1.0"));
    return SendHpglToPort(window, engine, base, limits[0], limits[1], limits[2], limits[3], scale, port,
                          profile.GetProfileInt(kSection, "buffer", 80), profile.GetProfileInt(kSection, "temps", 500),
                          sleeper);
}
