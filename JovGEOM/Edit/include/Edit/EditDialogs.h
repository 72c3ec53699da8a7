#pragma once

#include <array>
#include <cstdint>

class CPerfo;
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

// What the dimension-change dialog sets up for the change of existing dimensions; the values
// stay from one run to the next. Flags are 0 or 1.
struct DimensionChangeSettings
{
    // Given to every changed dimension.
    int32_t textMode = 0;
    // On: a text is asked and set; off: the dimensions' texts are cleared.
    int32_t textFlag = 0;
    // On: two values are asked and set; off: the dimensions' third display option is cleared.
    int32_t valuesFlag = 0;
    // On: the first display option is inverted.
    int32_t toggleOption1 = 0;
    int32_t decimalsFlag = 0;
    int16_t decimals = 1;
    // 0 horizontal, 1 vertical, 2 along the element.
    int32_t directionFlag = 0;
    int32_t direction = 2;
    // The reciprocal of the number the user typed.
    int32_t scaleFlag = 0;
    float scale = 1.0f;
    // On: angular dimensions measure the other side of their angle.
    int32_t complementaryAngle = 0;
};

// The program-wide settings of the dimension change.
DimensionChangeSettings& CurrentDimensionChange();

// The lock dialog's boxes: one three-state value per lock bit (0x01 first, 0x80 last): 0 clear,
// 1 set, 2 mixed (each entity keeps its own); and the box that clears every bit when ticked.
struct LockBoxes
{
    std::array<int32_t, 8> states{};
    int32_t clearAll = 0;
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
    // The dimension-change dialog.
    virtual bool AskDimensionChange(CWnd* parent, DimensionChangeSettings& settings) = 0;
    // The perforation dialog: a skip length and a cut length.
    virtual bool AskPerforation(CWnd* parent, CPerfo& pattern) = 0;
    // The lock dialog.
    virtual bool AskLocks(CWnd* parent, LockBoxes& boxes) = 0;
};

// Installs the dialogs (not owned; null removes them). Without them every dialog is cancelled.
void SetEditDialogs(EditDialogs* dialogs);
EditDialogs* GetEditDialogs();
