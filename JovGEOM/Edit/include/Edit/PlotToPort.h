#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CEG;
class CInputView;
class CSuperBase;

// Sending the drawing to a plotter: the drawing is written as an HP-GL/2 plot file "HPGL.TRA"
// in the "FILES"/"REP DEFAUT" folder (default: the private work folder) and streamed to a port,
// in chunks with a pause after each. A port is a path opened as an existing device or file,
// never created and never handed to a shell; a terminal gets raw output at the speed set in the
// system. Main thread only.

// Waits the pause after a chunk, in milliseconds; tests pass one that does not wait.
using PortSleeper = std::function<void(int32_t milliseconds)>;
// The sleeper that waits on the clock.
void SleepMilliseconds(int32_t milliseconds);

// The plotter frame (x1, y1, x2, y2) of the sheet limits (left, bottom, right, top) for
// orientation 0 to 3 (quarter turns counter-clockwise): false, frame untouched, for any other.
bool PlotFrame(int32_t orientation, const float limits[4], float frame[4]);
// The origin of the drawing when the sheet's reference point is placed at (p, q) with scale s;
// false for an orientation outside 0 to 3 or a scale of 0.
bool PlotOrigin(int32_t orientation, const float limits[4], float scale, float p, float q, float& originX,
                float& originY);

constexpr int32_t kMaxPortChunk = 65536;

struct PortStream
{
    int32_t chunkSize = 80; // bytes per read, less one; below 2 taken as 2
    int32_t pauseMs = 500;  // below 0 taken as 0
    bool wrap = false;      // ESC%-1B LF before, ESC%A LF FF LF after the data
};
// Streams plotFile to port: 1 when every byte was sent (a terminal drained before its input is
// purged); 0 when the port cannot be opened, is no device or regular file, refuses the serial
// settings, or a write fails, and when the plot file cannot be read (nothing then is sent).
int32_t StreamFileToPort(const std::string& port, const std::string& plotFile, const PortStream& stream,
                         const PortSleeper& sleeper);

// The plot file's path: "HPGL.TRA" in the "FILES"/"REP DEFAUT" folder, or in the work folder.
std::string PlotFilePath();

// Writes the drawing of base to the plot file and streams it to port. With none of the four
// limits -1 the user first places the sheet's frame on the window; a moved copy of the drawing
// is then written at the given scale, the drawing itself stays where it is. 1 when the file was
// written and streamed; 0 on a null argument (base, engine, window in that order), an empty
// port name, a cancelled placement, an orientation outside 0 to 3, or a failure of the write
// or the stream (with a message). The plot scale is 1 again on return.
int32_t SendHpglToPort(CInputView* window, CEG* engine, CSuperBase* base, float left, float bottom, float right,
                       float top, float scale, const std::string& port, int32_t chunkSize, int32_t pauseMs,
                       const PortSleeper& sleeper = SleepMilliseconds);

// The view commands: 33239 places the sheet first, 33262 sends the drawing where it is. Both read
// "Traceur": the limits "gauche", "bas", "droit", "haut", "Echelle", "buffer", "temps" and "port",
// and do nothing (0) when the port is empty or the four limits are all 0. SendHpglToPort's result;
// 0 for another id. A nonzero result leaves the drawing as it was: nothing for the undo to keep.
int32_t RunPlotToPortCommand(int32_t commandId, CInputView* window, CEG* engine, CSuperBase* base,
                             const PortSleeper& sleeper = SleepMilliseconds);
