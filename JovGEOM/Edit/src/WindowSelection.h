#pragma once

#include <cstdint>

class CEG;
class CListe;
class CSelect;
class CWnd;

// What the window edits do with the entries of a crossing-window selection and with the preview
// copies of CopyInsideWindow.

// Every listed entity shown again (hidden 0, then erased 0 with notify).
void RestoreSelected(CSelect& selection);
// Every listed entity drawn at once on view in the draw mode given.
void DrawSelected(CWnd* view, CEG* engine, CSelect& selection, int32_t mode);
// Every entity of list drawn in the mode given (none for a negative mode), then deleted; the list
// is emptied.
void DrawAndDeleteAll(CWnd* view, CEG* engine, CListe& list, int32_t mode);
