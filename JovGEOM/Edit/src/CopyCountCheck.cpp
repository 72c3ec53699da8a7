/*
 * Asks for confirmation only above LargeCopyCount; the limit itself passes unasked.
 */
#include <Edit/CopyCountCheck.h>

#include <Database/ValuePrompts.h>

bool ConfirmCopyCount(CWnd* view, double copies)
{
    return copies <= LargeCopyCount || AskYesNoRes(view, LargeCopyQuestion) == 1;
}
