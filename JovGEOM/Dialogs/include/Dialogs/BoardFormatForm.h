#pragma once

#include <cstdint>

class CBddImposedFormat;
class CEG;
class CSuperBase;
class CWnd;

// The values of the board-format dialog, as its controls show them.
struct BoardFormatFields
{
    float sheetHeight = 0.0f;
    float sheetWidth = 0.0f;
    float uniformMargin = 0.0f;
    float bottomMargin = 0.0f;
    float rightMargin = 0.0f;
    float leftMargin = 0.0f;
    float topMargin = 0.0f;
    int32_t imposedSize = 1; // 1: the sheet size is given; 0: it follows from the margins
    int32_t marginMode = 0;  // 0: one uniform margin, the drawing centred across; 1: four margins
    int32_t penIndex = 1;    // line type of the format minus 1
    int32_t orderYX = 0;
};

// Which edits the user may type in, by the size and margin modes.
struct BoardFormatWritable
{
    bool size = false;       // sheet width and height
    bool leftBottom = false; // left and bottom margins
    bool rightTop = false;   // right and top margins
    bool uniformMargin = false;
};
BoardFormatWritable GetBoardFormatWritable(const BoardFormatFields& fields);

// The values that follow from the others by the two modes, each to one decimal; dx and dy are the
// size of the drawing's extents.
void ComputeBoardFormat(BoardFormatFields& fields, float dx, float dy);

// The board-format dialog apart from its widgets: it frames the drawing with a board sheet (type
// 18) in carton mode or a die board (type 67), editing the first one of that kind the drawing
// holds or adding one. The widgets read and write fields around each step.
class BoardFormatForm
{
public:
    void SetDatabase(CSuperBase* database) { m_database = database; }
    void SetGraphicEngine(CEG* engine) { m_engine = engine; }
    // 1 carton sheet, 0 die board.
    void SetCartonMode(int32_t carton) { m_cartonMode = carton; }
    int32_t GetCartonMode() const { return m_cartonMode; }

    // The caption's text number: 3068 carton sheet, 3067 die board.
    int32_t GetCaptionNumber() const;
    // The pen, the order and the values from the settings, the drawing's extents and the format
    // being edited.
    void Initialise();
    void ComputeFormat() { ComputeBoardFormat(fields, Dx(), Dy()); }
    // Leaving the height edit with an imposed size and a uniform margin centres the drawing
    // vertically, then computes.
    void LeaveHeight();
    // The order check clicked: written to "FmtCartonYX" at once.
    void SetOrderYX(int32_t checked);
    // OK: asks about a sheet smaller than the drawing (124, 123) and a negative margin (125), then
    // updates the format or adds one, drawn through parent, and stores the pen. False when the user
    // went back to the dialog; nothing has changed then.
    bool Accept(CWnd* parent);

    CBddImposedFormat* GetExistingFormat() const { return m_existing; }
    const float* GetExtents() const { return m_extents; }

    BoardFormatFields fields;

private:
    float Dx() const { return m_extents[2] - m_extents[0]; }
    float Dy() const { return m_extents[3] - m_extents[1]; }

    int32_t m_cartonMode = 1;
    CEG* m_engine = nullptr;                 // not owned
    CBddImposedFormat* m_existing = nullptr; // not owned
    float m_extents[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CSuperBase* m_database = nullptr; // not owned
};
