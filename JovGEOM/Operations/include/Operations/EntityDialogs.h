#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBdd;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The pages of the entity property sheet.
enum class PropertyPage
{
    General,
    Segment,
    Arc,
    Bezier,
    Ellipse,
    Pose,
    Dimension,
    Text,
    Hatch,
    Picture,
    Nurbs,
    SubDrawing,
    Vertices,
    Associations
};

// What the property sheet is opened with: the entity, the view and its engine that every page
// receives, the active document's base (the general page) and the caller's base (the text and
// sub-drawing pages), the pages in order, the one shown first, and the template and caption
// (text numbers; 0 for none) of the entity's own page.
struct PropertySheetRequest
{
    CWnd* view = nullptr;
    CEG* engine = nullptr;
    CBdd* entity = nullptr;
    CSuperBase* documentBase = nullptr;
    CSuperBase* callerBase = nullptr;
    std::string caption;
    std::vector<PropertyPage> pages;
    int32_t activePage = 0;
    int32_t pageTemplate = 0;
    int32_t pageCaption = 0;
};

// The entity dialogs the commands of the drawing open: the modeless text dialog, the property
// sheet and the dialogs that stand in its place for some entities. The program installs the one
// that shows them; tests install their own. Without one nothing is shown and every dialog counts
// as cancelled.
class EntityDialogs
{
public:
    virtual ~EntityDialogs() = default;
    // Creates the modeless text dialog from templateNumber on view, with the engine, the base
    // the texts go to and the view's undo stack.
    virtual void OpenTextDialog(CWnd* view, CEG* engine, CSuperBase* base, CUndoRedo* undo, int32_t templateNumber) = 0;
    // Shows the sheet modally: true when closed with OK, or cancelled after an Apply wrote its
    // pages. edited enters as the request's entity
    // and leaves as the entity the text page holds when that page replaced its text.
    virtual bool ShowPropertySheet(const PropertySheetRequest& request, CBdd*& edited) = 0;
    // The format dialog on base, mode 1 the board format, 0 the wood format: true on OK.
    virtual bool ShowFormatDialog(CWnd* view, CEG* engine, CSuperBase* base, int32_t mode) = 0;
    // The register-mark parameters dialog: true on OK.
    virtual bool ShowRegisterMarkDialog(CWnd* view, CBdd* mark) = 0;
};

// Installs the dialogs (not owned; null removes them).
void SetEntityDialogs(EntityDialogs* dialogs);
EntityDialogs* GetEntityDialogs();
