#include <Shell/CatalogueCommand.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/ValuePrompts.h>
#include <Shell/CJovGEOMDoc.h>
#include <Framework/DocumentFrame.h>

namespace
{
CatalogueDialogs* g_catalogueDialogs = nullptr;

// The type code of the ordinary distance dimension.
constexpr int32_t kDistanceDimensionType = 25;
// "Reference length of the design:"
constexpr int32_t kReferenceLengthPrompt = 3071;
} // namespace

void SetCatalogueDialogs(CatalogueDialogs* dialogs) { g_catalogueDialogs = dialogs; }

CatalogueDialogs* GetCatalogueDialogs() { return g_catalogueDialogs; }

bool GatherCatalogueEntities(CSuperBase* database, CCurrentSelect& selection, CListe& list, float& referenceLength)
{
    bool dimensionFound = false;
    auto take = [&](CBdd* entity) {
        if (!entity || entity->IsErased() || entity->IsHidden())
            return;
        if (!dimensionFound && entity->GetType() == kDistanceDimensionType)
        {
            referenceLength = 2.0f * entity->GetRadius();
            dimensionFound = true;
            return;
        }
        list.AddReference(entity);
    };
    if (selection.GetCount() > 0)
    {
        for (int32_t i = 1; i <= selection.GetCount(); ++i)
            take(selection.GetAt(i));
    }
    else if (database)
    {
        database->First();
        for (int32_t i = 0; i < database->GetCount(); ++i)
        {
            take(database->GetCurrent());
            database->MoveNext();
        }
    }
    return dimensionFound;
}

void CJovGEOMDoc::OnAddToCatalogue()
{
    // Without the catalogue dialog there is nowhere to store the designs: nothing is asked.
    CatalogueDialogs* dialogs = GetCatalogueDialogs();
    if (!dialogs)
        return;
    DocumentView* view = GetActiveDocumentView();
    CWnd* parent = view ? view->GetWindow() : nullptr;
    CListe entities;
    float referenceLength = 1.0f;
    if (!GatherCatalogueEntities(m_database.get(), CurSel, entities, referenceLength))
        AskFloatRes(parent, kReferenceLengthPrompt, referenceLength, referenceLength);
    CatalogueAddition addition;
    addition.referenceLength = referenceLength;
    addition.entities = &entities;
    float choice = -1.0f;
    if (dialogs->AskLineChoice(parent, choice))
        addition.choice = choice;
    // Storing in a catalogue does not save the drawing, so its modified state stays as it was.
    dialogs->AddToCatalogue(parent, addition);
}
