#pragma once

#include <cstdint>

class CSuperBase;
class CWnd;

// What the attribute dialog hands back after OK: a line-type position (0-based over the line
// types 1 to 13), a layer and a group, each with its box saying whether it is to be changed, and
// the perforation pattern edited through its perforation button.
struct AttributeChoice
{
    int32_t lineTypeIndex = 0;
    uint8_t layer = 0;
    uint8_t group = 0;
    bool changeLineType = false;
    bool changeLayer = false;
    bool changeGroup = false;
    int32_t perfoSkip = 0;
    int32_t perfoCut = 0;
};

// The dialogs of the edit commands, as the program provides them. Each shows its fields preset
// from what it is given and answers true on OK with the fields as the user left them; tests
// install their own.
class EditDialogs
{
public:
    virtual ~EditDialogs() = default;
    // The attribute dialog on the document's database.
    virtual bool AskAttributes(CWnd* parent, CSuperBase* database, AttributeChoice& choice) = 0;
};

// Installs the dialogs (not owned; null removes them). Without them every dialog is cancelled.
void SetEditDialogs(EditDialogs* dialogs);
EditDialogs* GetEditDialogs();
