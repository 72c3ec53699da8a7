/*
 * Checks the way a drawing takes to a plotter port, from the placing arithmetic to the bytes that
 * arrive. PlotFrame and PlotOrigin are tested as plain calculations, StreamFileToPort with a
 * ready-made plot, and SendHpglToPort and RunPlotToPortCommand with a real base that is first
 * plotted to HPGL.TRA and then streamed. Ordinary files and a pseudo-terminal play the port, and a
 * recording sleeper takes the place of the waits between chunks. Settings reach the code through
 * the test's own profile and temporary folder, so they must be written before the call that reads
 * them.
 */
#include "DatabaseFixtures.h"
#include "InputLoopFixture.h"

#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Edit/PlotToPort.h>
#include <Database/CurrentBase.h>
#include <Output/PlotSetup.h>

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The wrapper sent around a plot when wrapping is on. A hex escape swallows all the hex digits
// that follow it; here the percent sign ends it, which an edit to these strings must preserve.
const std::string kHeader = "\x1b%-1B\n";
const std::string kTrailer = "\x1b%A\n\f\n";

// Binary mode keeps each byte as it is. A file that cannot be opened gives an empty string, so the
// tests check existence separately where it matters.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteWhole(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream truncates the file and is closed at the end of this statement, so the
    // text is on disk before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
}

// A sleeper that records the pauses asked for and waits for none.
struct PauseLog
{
    std::vector<int32_t> pauses;
    PortSleeper Sleeper()
    {
        // The function holds a pointer to this object, so the log must outlive the call it is
        // passed to.
        return [this](int32_t ms) { pauses.push_back(ms); };
    }
};

// A pseudo-terminal whose slave is the port; the master's bytes are read on a thread.
class Pty
{
public:
    Pty()
    {
        char name[256] = {};
        termios t{};
        cfmakeraw(&t);
        // Raw mode has just switched output processing off; it is switched on again so that the
        // sender must turn it off itself. Otherwise the newlines in the plot would arrive with an
        // added CR and the byte comparison would fail.
        t.c_oflag |= OPOST | ONLCR; // as a fresh terminal: newlines would become CR LF
        // On failure port stays empty, which the tests assert against, and the reader below stops
        // at once because master is still -1.
        if (openpty(&master, &slave, name, &t, nullptr) == 0)
            port = name;
        // Reading at the same time as the sender writes keeps the terminal's buffer from filling
        // up and blocking the sender in the test's own thread.
        reader = std::thread([this] {
            char buffer[512];
            ssize_t n;
            while ((n = ::read(master, buffer, sizeof buffer)) > 0)
                captured.append(buffer, static_cast<size_t>(n));
        });
    }
    // Closes the slave and returns everything the master got.
    std::string Finish()
    {
        ::close(slave);
        // The slave has to be closed first: the reader's loop ends when no slave is open any more.
        // Joining before captured is returned also means that the thread no longer appends to it.
        reader.join();
        ::close(master);
        return captured;
    }
    ~Pty()
    {
        // Destroying a thread that is still joinable terminates the program, so a test that leaves
        // early on a failed assertion is cleaned up here. After Finish the thread is no longer
        // joinable and nothing is closed twice.
        if (reader.joinable())
            Finish();
    }
    int master = -1;
    // Kept open until Finish, so the reader does not see the end before the sender has opened the
    // port, nor when the sender closes it.
    int slave = -1;
    std::string port;
    std::string captured;
    std::thread reader;
};

TEST(PlotPlacement, FrameAndOriginFollowTheOrientation)
{
    const float limits[4] = {1.0f, 2.0f, 30.0f, 40.0f}; // left, bottom, right, top
    struct Case
    {
        int32_t orientation;
        float frame[4];
        // The limits are divided by the scale before they shift the placed point. For orientation
        // 1 x is 100 - 40 / 2 = 80 and y is 200 + 1 / 2 = 200.5; for orientation 2 they are 100 -
        // 30 / 2 = 85 and 200 - 40 / 2 = 180.
        float origin[2]; // placed at (100, 200), scale 2
    } cases[] = {
        {0, {1, 2, 30, 40}, {100, 200}},
        {1, {-40, 30, -2, 1}, {80, 200.5f}},
        {2, {-1, -2, -30, -40}, {85, 180}},
        {3, {40, -30, 2, -1}, {101, 185}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        float frame[4] = {};
        ASSERT_TRUE(PlotFrame(c.orientation, limits, frame));
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(frame[i], c.frame[i]);
        float x = 0.0f, y = 0.0f;
        ASSERT_TRUE(PlotOrigin(c.orientation, limits, 2.0f, 100.0f, 200.0f, x, y));
        EXPECT_FLOAT_EQ(x, c.origin[0]);
        EXPECT_FLOAT_EQ(y, c.origin[1]);
    }
    // The sevens show that a refused orientation leaves the caller's frame as it was.
    float frame[4] = {7, 7, 7, 7};
    float x = 0.0f, y = 0.0f;
    for (int32_t bad : {-1, 4})
    {
        EXPECT_FALSE(PlotFrame(bad, limits, frame));
        EXPECT_FALSE(PlotOrigin(bad, limits, 1.0f, 0.0f, 0.0f, x, y));
    }
    EXPECT_FLOAT_EQ(frame[0], 7.0f);
    // A scale of zero is refused because the limits are divided by it.
    EXPECT_FALSE(PlotOrigin(0, limits, 0.0f, 0.0f, 0.0f, x, y));
}

class PortStreamTest : public ProgramProfileTest
{
protected:
    // The members declared below are initialised before this body runs, so the path and the text
    // are ready to be written.
    PortStreamTest() { WriteWhole(plot, data); }
    std::filesystem::path plot = dir.Path() / "HPGL.TRA";
    std::string data = "IN;\nSP1;PU0,0;PD400,0;\nPU;SP0;\n"; // 30 bytes
    PauseLog log;
};

TEST_F(PortStreamTest, TerminalGetsTheWrappedBytesUnchangedInChunks)
{
    Pty pty;
    ASSERT_FALSE(pty.port.empty());
    PortStream stream;
    // One byte of the chunk size is not used for data, so 8 means reads of 7: four full ones and a
    // shorter last one. The wrapper around the plot adds no pauses.
    stream.chunkSize = 8;
    stream.pauseMs = 250;
    stream.wrap = true;
    EXPECT_EQ(StreamFileToPort(pty.port, plot.string(), stream, log.Sleeper()), 1);
    EXPECT_EQ(pty.Finish(), kHeader + data + kTrailer);
    // 30 bytes in reads of 7: five chunks, a pause after each.
    EXPECT_EQ(log.pauses, std::vector<int32_t>(5, 250));
}

TEST_F(PortStreamTest, FilePortAndChunkSizesTooSmall)
{
    const std::filesystem::path port = dir.Path() / "port";
    // The old content is longer than the plot, so any failure to truncate would leave a tail of x
    // behind.
    WriteWhole(port, std::string(100, 'x')); // an existing file, replaced by the plot
    for (int32_t chunk : {1, 0, -5})
    {
        SCOPED_TRACE(chunk);
        log.pauses.clear();
        PortStream stream;
        stream.chunkSize = chunk; // taken as 2: one byte a read, the loop ends
        // A negative pause is passed on as 0, and there is one such call for every byte sent.
        stream.pauseMs = -3;
        EXPECT_EQ(StreamFileToPort(port.string(), plot.string(), stream, log.Sleeper()), 1);
        EXPECT_EQ(ReadWhole(port), data);
        EXPECT_EQ(log.pauses, std::vector<int32_t>(data.size(), 0));
    }
}

TEST_F(PortStreamTest, RefusedPortsAndUnreadablePlots)
{
    const std::filesystem::path missing = dir.Path() / "COM1";
    const std::filesystem::path port = dir.Path() / "port";
    WriteWhole(port, "keep");
    PortStream stream;
    // A port that does not exist is not created; a folder is no port.
    EXPECT_EQ(StreamFileToPort(missing.string(), plot.string(), stream, log.Sleeper()), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(StreamFileToPort(dir.Path().string(), plot.string(), stream, log.Sleeper()), 0);
    // A shell would run this; the port is only ever a path.
    const std::string injected = port.string() + "; touch " + (dir.Path() / "ran").string();
    EXPECT_EQ(StreamFileToPort(injected, plot.string(), stream, log.Sleeper()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ran"));
    // An unreadable plot sends nothing and is a failure.
    EXPECT_EQ(StreamFileToPort(port.string(), (dir.Path() / "none.tra").string(), stream, log.Sleeper()), 0);
    // The port still holds its old text, so it must not be truncated before the plot has been
    // opened.
    EXPECT_EQ(ReadWhole(port), "keep");
    EXPECT_TRUE(log.pauses.empty());
}

class SendToPort : public InputLoopFixture, public ProgramProfileTest
{
protected:
    SendToPort()
    {
        // This entry names the folder where the plot is written, which puts HPGL.TRA in the test's
        // temporary folder.
        profile.WriteProfileString("FILES", "REP DEFAUT", dir.Path().string());
        // A port that does not exist is refused, so the file standing for the plotter is created
        // empty first.
        WriteWhole(port, "");
        // One segment from (10, 10) to (20, 10).
        base.AddEntity(new CBddSeg(15.0f, 10.0f, 0.0f, 5.0f, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0));
    }
    ~SendToPort() override
    {
        GestBddDetachBase();
        DocBase = nullptr;
        bBaseAttache = 0;
    }
    // One value serves for all four limits. The tests use -1 to send the drawing without placement
    // and 0.5 to have the sheet placed by a click.
    int32_t Send(float limit)
    {
        return SendHpglToPort(view.get(), &engine, &base, limit, limit, limit, limit, 1.0f, port.string(), 80, 500,
                              log.Sleeper());
    }
    CSuperBase base;
    std::filesystem::path port = dir.Path() / "plotter";
    PauseLog log;
};

TEST_F(SendToPort, WithoutPlacementTheDrawingIsSentWhereItIs)
{
    profile.WriteProfileString("Traceur", "Entete HPGL2", "1");
    ASSERT_EQ(Send(-1.0f), 1);
    const std::string plot = ReadWhole(dir.Path() / "HPGL.TRA");
    // At 40 plotter units to a millimetre the segment's start at (10, 10) becomes 400,400.
    EXPECT_NE(plot.find("400,400"), std::string::npos) << plot;
    // The wrapper goes to the port alone; the plot file on disk stays without it.
    EXPECT_EQ(ReadWhole(port), kHeader + plot + kTrailer);
    EXPECT_FLOAT_EQ(GetOutputSettings().plotScale, 1.0f);
    EXPECT_FALSE(log.pauses.empty());
}

TEST_F(SendToPort, PlacementPlotsAMovedCopyAndLeavesTheDrawing)
{
    profile.WriteProfileString("Traceur", "orientation", "0");
    // Drive supplies the placing point while the send waits for it.
    const int32_t result = Drive({{5.0f, 5.0f}}, [&] { return Send(0.5f); });
    ASSERT_EQ(result, 1);
    const std::string plot = ReadWhole(port);
    // The segment, moved by (-5, -5), starts at (5, 5): 200 plotter units.
    EXPECT_NE(plot.find("200,200"), std::string::npos) << plot;
    EXPECT_EQ(plot.find("400,400"), std::string::npos) << plot;
    CBdd* segment = base.GetEntityAt(1);
    ASSERT_NE(segment, nullptr);
    // The stored segment still has its middle at (15, 10): the shift for the plot was made on a
    // copy.
    EXPECT_FLOAT_EQ(static_cast<CBddSeg*>(segment)->GetX(), 15.0f);
    EXPECT_FLOAT_EQ(static_cast<CBddSeg*>(segment)->GetY(), 10.0f);
}

// What reached a terminal port, its wrapper taken off, is a plot hp2xx draws at the drawing's size.
TEST_F(SendToPort, TerminalCaptureRendersAtTheDrawingsExtent)
{
    profile.WriteProfileString("Traceur", "Entete HPGL2", "1");
    Pty pty;
    ASSERT_FALSE(pty.port.empty());
    ASSERT_EQ(SendHpglToPort(view.get(), &engine, &base, -1, -1, -1, -1, 1.0f, pty.port, 16, 500, log.Sleeper()), 1);
    const std::string captured = pty.Finish();
    // Checked before the substr calls, because the unsigned size less the wrapper's length would
    // wrap round on a short capture.
    ASSERT_GE(captured.size(), kHeader.size() + kTrailer.size());
    ASSERT_EQ(captured.substr(0, kHeader.size()), kHeader);
    ASSERT_EQ(captured.substr(captured.size() - kTrailer.size()), kTrailer);
    const auto plot = dir.Path() / "captured.hpgl";
    WriteWhole(plot, captured.substr(kHeader.size(), captured.size() - kHeader.size() - kTrailer.size()));
    const auto picture = dir.Path() / "captured.pbm";
    std::string output;
    // Needs the hp2xx program on the machine. 254 dots an inch is 10 dots a millimetre, which
    // gives the 100 dots expected below.
    ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-m", "pbm", "-t", "-d", "254", "-f", picture.string(), plot.string()},
                                      output),
              0)
        << output;
    const std::string pbm = ReadWhole(picture);
    std::istringstream in(pbm);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    // A single whitespace byte separates the height from the pixels. Skipping more would eat pixel
    // bytes that happen to look like blanks.
    in.get();
    ASSERT_EQ(magic, "P4");
    const std::string bits = pbm.substr(static_cast<size_t>(in.tellg()));
    // Rows are padded to whole bytes with the leftmost pixel in the highest bit. A width of 101
    // takes 13 bytes, and pixel 10 is in byte 1 at a shift of 5.
    const int row = (width + 7) / 8;
    // The bounds start inside out, so a blank picture leaves right at -1 and is caught before the
    // width is measured.
    int left = width, right = -1, lowest = height, highest = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((static_cast<unsigned char>(bits[static_cast<size_t>(y * row + x / 8)]) >> (7 - x % 8)) & 1)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
    // The 10 mm segment at 10 dots a millimetre: about 100 dots long, a line thick.
    ASSERT_GE(right, 0) << "no ink";
    EXPECT_NEAR(right - left, 100, 6);
    EXPECT_LE(highest - lowest, 6);
}

TEST_F(SendToPort, RefusalsLeaveNoPlot)
{
    // A cancelled placement and an orientation outside 0 to 3 send nothing.
    EXPECT_EQ(Drive({{NAN, 0.0f}}, [&] { return Send(0.5f); }), 0);
    profile.WriteProfileString("Traceur", "orientation", "4");
    // No click is scripted, so the orientation has to be refused before a placement is asked for.
    EXPECT_EQ(Send(0.5f), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "HPGL.TRA"));
    EXPECT_EQ(SendHpglToPort(view.get(), &engine, &base, -1, -1, -1, -1, 1.0f, "", 80, 500, log.Sleeper()), 0);
    EXPECT_EQ(SendHpglToPort(nullptr, &engine, &base, -1, -1, -1, -1, 1.0f, port.string(), 80, 500), 0);
    EXPECT_EQ(ReadWhole(port), "");
    EXPECT_FLOAT_EQ(GetOutputSettings().plotScale, 1.0f);
}
// The commands read the plotter settings; an empty port or four zero limits do nothing.
TEST_F(SendToPort, ViewCommandsReadThePlotterSettings)
{
    // 33262 sends the drawing where it is and 33239 asks for a placing click, while 33240 sends
    // nothing and returns 0. In the row with right at "0" the limits are all zero.
    struct Case
    {
        int32_t command;
        const char* port; // null: the fixture's port
        const char* right;
        int32_t result;
        bool placed; // one click places the sheet
    } cases[] = {
        {33262, nullptr, "30", 1, false}, {33239, nullptr, "30", 1, true},  {33262, "", "30", 0, false},
        {33262, nullptr, "0", 0, false},  {33240, nullptr, "30", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Emptied for every case, so that bytes found afterwards come from this command and not
        // from the one before.
        WriteWhole(port, "");
        profile.WriteProfileString("Traceur", "port", c.port ? c.port : port.string());
        profile.WriteProfileString("Traceur", "droit", c.right);
        profile.WriteProfileString("Traceur", "buffer", "1");
        log.pauses.clear();
        const auto run = [&] { return RunPlotToPortCommand(c.command, view.get(), &engine, &base, log.Sleeper()); };
        EXPECT_EQ(c.placed ? Drive({{5.0f, 5.0f}}, run) : run(), c.result);
        const std::string sent = ReadWhole(port);
        EXPECT_EQ(!sent.empty(), c.result == 1);
        if (c.result == 1)
        {
            EXPECT_NE(sent.find(c.placed ? "200,200" : "400,400"), std::string::npos) << sent;
            // A buffer of 1 is raised to the smallest chunk, which carries one byte. Equal counts
            // also show that no unpaused wrapper was sent.
            EXPECT_EQ(log.pauses.size(), sent.size()); // chunks of one byte
        }
    }
}
} // namespace
