/*
 * Adds up the outline lengths of the selected entities and shows the total behind a localized
 * caption in a message box; a null or empty selection shows nothing.
 */
#include <Input/SelectionLength.h>

#include <Database/CCurrentSelect.h>
#include <Compound/LineStatistics.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TextFormat.h>

void MeasureSelectionLength(CCurrentSelect* selection)
{
    if (selection == nullptr || selection->GetCount() <= 0)
        return;
    float total = 0.0f;
    for (int32_t i = 1; i <= selection->GetCount(); ++i)
        total += OutlineLength(selection->GetAt(i));
    ShowMessageBox(LanguageLibrary::GetText(32845) + " " + FixedText(total, 7, 5));
}
