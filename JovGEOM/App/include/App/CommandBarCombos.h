#pragma once

#include <DialogWidgets/AttributeCombos.h>

#include <Database/CSuperBaseListener.h>

#include <cstdint>

// The command bars' choices of the current pen, group and layer. The group and layer boxes follow
// the drawing database they are registered with and refill on every change of its tables.

// The current pen: text 208, then screen pens 1 to 13 by name, each drawn with its sample stroke
// on the screen background; the first row shows neither. Its row is the frame's current pen.
class CComboBoxPen : public COwnerDrawCombo
{
public:
    static constexpr int kWidth = 150;
    static constexpr int kFirstEntryText = 208;
    static constexpr int kPens = 13;

    explicit CComboBoxPen(QWidget* parent = nullptr);
    void PaintRow(QPainter& painter, const QRect& rect, int row) const override;

protected:
    void PaintFace(QPainter& painter, const QRect& field) override;
};

// The group (layer) box: one row per entry of the database's table, in table order, carrying the
// entry's number; choosing a row makes that entry current and tells every other listener.
class CAttributeBarCombo : public COwnerDrawCombo, public CSuperBaseListener
{
public:
    static constexpr int kWidth = 75;

    void SetSuperBase(CSuperBase* database) override;
    void OnBaseChanged() override { Refill(); }
    void OnAttributeRenamed(JovAttribBase* /*attribute*/) override { Refill(); }
    void OnAttributeAdded(JovAttribBase* /*attribute*/) override { Refill(); }
    void OnAttributeRemoved() override { Refill(); }

    // Rebuilds the rows from the database: the current entry's row selected; the last row when
    // the current index lies beyond them and there are two or more.
    virtual void Refill();
    // The chosen row's entry becomes current, every other listener told; nothing without a row.
    void OnExecute();
    void PaintRow(QPainter& painter, const QRect& rect, int row) const override;

protected:
    CAttributeBarCombo(bool layers, int32_t nameLimit, QWidget* parent);
    // The database's current entry on the background, once a database is attached.
    void PaintFace(QPainter& painter, const QRect& field) override;

private:
    int32_t CurrentIndex() const;

    bool m_layers;
    int32_t m_nameLimit;
};

class CComboBoxGroup : public CAttributeBarCombo
{
public:
    explicit CComboBoxGroup(QWidget* parent = nullptr) : CAttributeBarCombo(false, 79, parent) {}
};

class CComboBoxNiv : public CAttributeBarCombo
{
public:
    explicit CComboBoxNiv(QWidget* parent = nullptr) : CAttributeBarCombo(true, 19, parent) {}
};
