#pragma once

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CWnd;

// Bringing another drawing file into the drawing being edited, and the technical sheet of a
// drawing: a sub-drawing flagged as one whose contents hold a useful surface and title-block texts.

// A title-block text as a question: the part before the first "|" (the whole text without one),
// and the default answer: between the first "|" and the first "|P" taken as it is, or else
// everything after the first "|" with its text variables replaced; empty without "|".
struct QuestionText
{
    std::string question;
    std::string defaultAnswer;
};
QuestionText SplitQuestionText(const std::string& text);

// Inserts the drawing at path as one sub-drawing, its title-block texts the questions of a
// questionnaire linked to it. scale -1 and -2 insert a technical sheet (at scale 1): message 228
// asks per sheet of target whether to take over the answers of its questionnaire, then the old
// sheets and title-block texts are erased, the default answers become linked texts and the sheet
// is fitted around the drawing; -1 then shows the questionnaire dialog. Any other scale (0 keeps
// the size) inserts a drawing that the user moves into place, its title-block texts answered by
// the questionnaire dialog. filter, when not empty, is applied to the drawing. Non-zero when
// something was inserted.
int32_t InsertDrawingFile(CWnd* view, CEG* engine, CSuperBase* target, float scale, const std::string& path,
                          const std::string& filter);

// Asks for the file (the open dialog in the "FILES" / "REP TRAVAUX" folder) and, when scale is 0,
// for the scale (prompt 41511, 1 preset), then InsertDrawingFile. 0 when cancelled.
int32_t InsertDrawingDialog(CWnd* view, CEG* engine, CSuperBase* target, float scale, const std::string& filter);
// Asks for the file and the group (prompt 41479), then MergeDrawingFile. 0 when cancelled.
int32_t MergeDrawingDialog(CWnd* view, CEG* engine, CSuperBase* target, float scale);

// Reads path into scratch: a native drawing as it is, any other through the V8 insertion reader
// as a paste (kind 5000) at scale (0 counts as 1). 1 when read; 0 leaves scratch empty.
// With scaleNative, a native drawing is scaled too (every entity but the useful surfaces, about
// the origin), unless scale is 0.
int32_t ReadDrawingToScratch(const std::string& path, float scale, CSuperBase& scratch, bool nativeOnly,
                             bool scaleNative = false);

// Scales and moves every technical sheet of database, with the title-block texts, so that its
// useful surface frames the rest of the drawing: lower-left corners aligned, or centred when the
// "FILES" / "CadrageFT" profile text is not "0". 1 when done; 0 with message 150 and the sheet's
// path when a sheet has no useful surface or one of no width or height.
int32_t FitTechnicalSheet(CEG* engine, CSuperBase* database);

// The segments, points, arcs, Bezier chains and elliptic arcs of the drawing at path, put in
// group and moved into place by the user from the origin, then added to target. 1 when added.
int32_t MergeDrawingFile(CWnd* view, CEG* engine, CSuperBase* target, float scale, const std::string& path,
                         uint8_t group);

// Pastes "$Paste.des" of the temporary folder: its segments, points, arcs, Bezier chains,
// elliptic arcs, distance dimensions, arrows, texts, pictures and NURBS curves, moved into place
// by the user from the lower-left corner of their extents. 1 when added.
int32_t PasteDrawing(CWnd* view, CEG* engine, CSuperBase* target);
