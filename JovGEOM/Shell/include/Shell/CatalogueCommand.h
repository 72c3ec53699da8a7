#pragma once

#include <cstdint>

class CCurrentSelect;
class CListe;
class CSuperBase;
class CWnd;

// What the catalogue addition hands to the catalogue dialog.
struct CatalogueAddition
{
    float referenceLength = 1.0f;
    float choice = -1.0f;       // -1: no choice made
    CListe* entities = nullptr; // references to the entities to store, not owned
};

// The two dialogs of the catalogue addition. The program installs the provider that shows them;
// without one both are cancelled.
class CatalogueDialogs
{
public:
    virtual ~CatalogueDialogs() = default;
    // The line choice dialog, preset with choice: true on OK with choice the one made.
    virtual bool AskLineChoice(CWnd* parent, float& choice) = 0;
    // The catalogue dialog that adds the entities to a catalogue file: true on OK.
    virtual bool AddToCatalogue(CWnd* parent, const CatalogueAddition& addition) = 0;
};

// Installs the provider (not owned; null removes it).
void SetCatalogueDialogs(CatalogueDialogs* dialogs);
CatalogueDialogs* GetCatalogueDialogs();

// The entities to store: those of selection when it holds any, else every entity of database, in
// order, leaving out erased and hidden ones. The first distance dimension met gives
// referenceLength (twice its radius) and stays out of list; later ones go in. True when a
// distance dimension was found (referenceLength untouched otherwise).
bool GatherCatalogueEntities(CSuperBase* database, CCurrentSelect& selection, CListe& list, float& referenceLength);
