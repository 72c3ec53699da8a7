#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Panels from a line: the user picks a segment, then clicks points or types lists of distances;
// each parallel copy is joined to the line before it by two segments and that line becomes a
// crease.

// The current line, shared with the preview callbacks.
struct ParallelCopyLine
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};
ParallelCopyLine& GetParallelCopyLine();

// The parallel to A-B through P; the outputs stay as they were when A-B has (nearly) no length.
void ParallelThroughPoint(const float* x1, const float* y1, const float* x2, const float* y2, float px, float py,
                          float* nx1, float* ny1, float* nx2, float* ny2);
// The parallel at distance d on the side of P (P on the line counts as the left side); the
// outputs stay as they were when A-B has no length.
void ParallelAtDistance(float x1, float y1, float x2, float y2, float px, float py, float d, float* nx1, float* ny1,
                        float* nx2, float* ny2);
// The distances of a text cut at each ";": every item must be a number (blanks around it
// allowed); empty items and zeros give nothing. False, with out empty, when an item is no
// number.
bool ParseDistanceList(const std::string& text, std::vector<float>& out);

// The command: new lines on the given layer, group and line type; an undo state (label 33640)
// for each parallel made. Nonzero when a line was made.
int32_t GLineTranslateCopy(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer, int32_t group,
                           int32_t lineType);
