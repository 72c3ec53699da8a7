#include <Edit/CopyCountCheck.h>

#include <Production/ValuePrompts.h>

bool ConfirmCopyCount(CWnd* view, double copies)
{
    return copies <= LargeCopyCount || AskYesNoRes(view, LargeCopyQuestion) == 1;
}
