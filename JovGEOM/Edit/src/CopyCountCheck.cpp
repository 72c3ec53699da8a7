#include <Edit/CopyCountCheck.h>

#include <Production/ValuePrompts.h>

bool ConfirmCopyCount(CWnd* view, int64_t copies)
{
    return copies <= LargeCopyCount || AskYesNoRes(view, LargeCopyQuestion) == 1;
}
