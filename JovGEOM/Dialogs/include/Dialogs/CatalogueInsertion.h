#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBddSousDessin;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The insertion of one catalogue item into the drawing: the scale is confirmed, then copies are
// dragged into place one after the other until a drag is cancelled. A copy stays one sub-drawing
// that refers to the item, or, with copy, becomes plain copies of the item's entities. An item
// with a cut mode is laid onto the segment under its insertion point, which is cut open where the
// item sits; the item's title-block texts are asked as a questionnaire.
struct CatalogueInsertion
{
    CWnd* view = nullptr;
    CEG* engine = nullptr;
    CSuperBase* database = nullptr;
    CUndoRedo* undo = nullptr;   // may be null
    CSuperBase* item = nullptr;  // the item's drawing, not changed
    float storedScale = 1.0f;    // the scale the catalogue stores with the item
    float cutMode = -1.0f;       // -1 no cut
    float defaultScale = 1.0f;   // the scale proposed
    std::string catalogueName;   // the catalogue's path without extension
    int32_t catalogueNumber = 0; // the slot, from 1
    int32_t itemNumber = 0;      // from 0
    int32_t copy = 0;
    int32_t mirror = 0;
    int32_t keepScale = 0;
    int32_t hideWhilePlacing = 0;
    // Hides (false) and shows (true) the browser's window with hide while placing.
    std::function<void(bool shown)> showWindow;
};

// The copies placed; -1 when the scale was not confirmed (nothing created).
int32_t InsertCatalogueItem(const CatalogueInsertion& insertion);

// The part of the item that lies before its insertion point: 0, 0.5 and 1 for cut modes 1, 2
// and 3, else 0.5.
float CatalogueCutFraction(float cutMode);

// Lays the sub-drawing dropped at (x, y) onto the first segment of database there: turned along
// it, moved onto its line and the segment cut open over the item's length (scale), of which the
// part fraction lies before the anchor. Nothing without a segment there.
void LayCatalogueCopyOntoSegment(CWnd* view, CEG* engine, CSuperBase* database, CBddSousDessin* sub, float x, float y,
                                 float fraction, float scale);

// Builds a questionnaire from the title-block texts of list (a "|" separates a question from the
// answer proposed), adds it to list, asks it and answers each answer followed by a backslash. The
// texts show the answers given.
std::string AskTitleBlockTexts(CWnd* view, CSuperBase* list);
