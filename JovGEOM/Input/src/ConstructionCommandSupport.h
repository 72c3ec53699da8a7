#pragma once

// What the construction commands share besides the skeleton: the argument checks, the view's
// device context, the feedback drawing and the inputs.

#include <Input/ConstructionCommands.h>

#include <cstdint>

namespace ConstructionCommands
{
// The rubber-band mode of a point that shows no band of its own.
constexpr int32_t OwnBand = 100;
constexpr int32_t KindSegment = 1;
constexpr int32_t KindArc = 5;
constexpr int32_t FirstSegmentPrompt = 41467;

// True when window, engine and drawing are given; otherwise the trace lines of style and false.
bool CheckArguments(NullTraceStyle style, const char* name, CWnd* window, CEG* engine, CSuperBase* drawing);

// entity drawn in mode on dc, or at once on the window when dc is null; nothing without an entity
// or engine. The commands take a device context for each drawing only: one held across the
// input loop would keep the loop's own drawing off the view.
void DrawEntity(CWnd* window, CDC* dc, CBdd* entity, CEG* engine, int32_t mode);

// A point through the input loop, marked on the view with a small white square: 1 entered, 0
// cancelled.
int32_t GetMarkedPoint(CWnd* window, CEG* engine, int32_t prompt, int32_t mode, float* x, float* y);

// An entity of kind picked with prompt: 1 with it; 0 when nothing of that kind was picked, with
// cancelled (may be null) true when the user stopped the pick.
int32_t PickConstructionEntity(CWnd* window, CEG* engine, int32_t kind, int32_t prompt, CBdd** entity, bool* cancelled);
} // namespace ConstructionCommands
