#pragma once

#include <cstdint>
#include <string>

class CSuperBase;
class CUndoRedo;
class CWnd;

// The view's four display switches: erased entities shown alone, technical sheets, dimensions
// and construction lines (line type 3) hidden. All 0 with every drawing.
struct DisplayFilterSwitches
{
    int32_t erasedOnly = 0;
    int32_t technicalSheetsHidden = 0;
    int32_t dimensionsHidden = 0;
    int32_t constructionHidden = 0;
};

// The filter dialog the filter command opens, as the program's dialogs provide it: true on OK
// with the dialog's text in result.
class DisplayFilterDialogRunner
{
public:
    virtual ~DisplayFilterDialogRunner() = default;
    virtual bool Run(CWnd* view, int32_t firstUse, CSuperBase* database, const std::string& text,
                     std::string& result) = 0;
};
// Installs the dialog (not owned; null: the filter command's dialog counts as cancelled).
void SetDisplayFilterDialogRunner(DisplayFilterDialogRunner* runner);

// The line-type list of text with line type 3 taken out (a list left empty is dropped with its
// term), or put in at the end of the first "PEN=" list (a new term "PEN= 3;" without one).
std::string WithoutConstructionLines(const std::string& text);
std::string WithConstructionLines(const std::string& text);
// Whether the first "PEN=" list of text holds line type 3.
bool HidesConstructionLines(const std::string& text);

// The view's display filter commands: 32787 the filter dialog, 33257 erased entities alone, 33385
// technical sheets, 32890 dimensions, 33071 construction lines, 33259 clear the filters, 33387
// clear them in the sub-drawings too. The view is repainted after a change. 1 when the command
// ran; 0 for another id or without a database.
int32_t RunDisplayFilterCommand(int32_t command, CWnd* view, CSuperBase* database, DisplayFilterSwitches& switches,
                                CUndoRedo* undo);
