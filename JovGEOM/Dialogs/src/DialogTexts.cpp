#include <Dialogs/DialogTexts.h>

#include <Services/ProgramContextReset.h>

DialogTexts& GetDialogTexts()
{
    static DialogTexts texts;
    return texts;
}

namespace
{
[[maybe_unused]] const bool dialogTextsReset = RegisterProgramContextReset([] { GetDialogTexts() = DialogTexts(); });
} // namespace
