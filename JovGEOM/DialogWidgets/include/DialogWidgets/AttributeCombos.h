#pragma once

#include <QComboBox>

#include <cstdint>
#include <string>
#include <vector>

class CPen;
class QPainter;
class QRect;
class QString;

// One row of a pen list: the name written from the row's top-left corner on the background
// (white on black, black on any other), then a stroke of the pen at the row's middle from 60 % of
// its width to its right edge. Taken literally: no mnemonic is read in the name.
void PaintPenRow(QPainter& painter, const QRect& rect, const QString& name, const CPen& pen, int32_t background);
// The row's name from its top-left corner on a filled background, its first maxCharacters only.
void PaintNamedRow(QPainter& painter, const QRect& rect, const QString& name, int32_t background, int32_t text,
                   int32_t maxCharacters);

// A combo box whose rows and face it paints itself: the drop-down rows through PaintRow (with
// the focus rectangle on the focused row), the face by the style and then PaintFace.
class COwnerDrawCombo : public QComboBox
{
public:
    explicit COwnerDrawCombo(QWidget* parent);

    virtual void PaintRow(QPainter& painter, const QRect& rect, int row) const = 0;

protected:
    // The current row in the face's edit field; nothing without one.
    virtual void PaintFace(QPainter& painter, const QRect& field);
    void paintEvent(QPaintEvent* event) override;
};

struct StructItemComboDeg
{
    int32_t index = 0;
    int32_t colour = 0; // 0x00BBGGRR
    std::string name;
};

// A list of named items, each painted on its own colour with its name in the inverse colour
// (group and layer choices, register-mark pen colours).
class CComboDegrade : public COwnerDrawCombo
{
public:
    explicit CComboDegrade(QWidget* parent = nullptr);
    void PaintRow(QPainter& painter, const QRect& rect, int row) const override;

    // The background colour and the colour new items take.
    void SetBackgroundColor(int32_t colour);
    void ResetContent();
    // Appends an item of the default colour: its index.
    int32_t AddItem(const std::string& name);
    // The default colour becomes colour, then the items from first on run through the rainbow.
    void SpreadRainbow(int32_t colour, int32_t first);
    // Lists the items with their index as item data and selects the remembered selection clamped
    // into the list (the first item; none in an empty list).
    void FillList();

    const std::vector<StructItemComboDeg>& Items() const { return m_items; }
    // The item a row paints: its item data clamped into the items; null without items.
    const StructItemComboDeg* ItemOfRow(int row) const;

    int32_t selection = -1; // remembered between fillings

private:
    std::vector<StructItemComboDeg> m_items;
    int32_t m_background = 0x00FFFFFF;
    int32_t m_defaultColour = 0;
};

struct StructInfoStylo
{
    int32_t index = 0;
    int32_t colour = 0; // 0x00BBGGRR
    int32_t width = 0;
    int32_t style = 0; // PenStyle
    std::string name;
};

// A list of pens, each shown with its name and a sample stroke.
class CComboListeStylo : public COwnerDrawCombo
{
public:
    explicit CComboListeStylo(QWidget* parent = nullptr);

    void SetBackgroundColor(int32_t colour) { m_background = colour; }
    int32_t BackgroundColor() const { return m_background; }
    void ResetContent();
    // Appends a pen: its index.
    int32_t AddPen(const std::string& name, int32_t width, int32_t style, int32_t colour);
    void FillList();

    const std::vector<StructInfoStylo>& Pens() const { return m_pens; }
    const StructInfoStylo* PenOfRow(int row) const;
    void PaintRow(QPainter& painter, const QRect& rect, int row) const override;

    int32_t selection = -1;

private:
    std::vector<StructInfoStylo> m_pens;
    int32_t m_background = 0x00FFFFFF;
};
