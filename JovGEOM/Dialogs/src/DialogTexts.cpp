/*
 * Hands out the DialogTexts kept as a part of the program context.
 */
#include <Dialogs/DialogTexts.h>

#include <Services/ProgramContextReset.h>

DialogTexts& GetDialogTexts() { return ProgramContextPart<GetDialogTexts>(); }
