#pragma once

#include <DialogWidgets/GeometryPages.h>

#include <cstdint>
#include <string>
#include <vector>

class CSuperBase;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The text or title-block text: its string (1470), insertion point (1265, 1266), angle (1263,
// spin 1143), height (1138, spin 1142), alignment (1135 to 1137), slant (1133 upright, 1134
// italic) and font: an outline font (1467 ticked; face 1468, underline 1469, chosen with 1345) or
// the stroke font. Ticking or clearing 1629 makes the entity the other kind on Apply: it is then
// replaced in the drawing, and the sibling pages and GetEntity name the new one. An empty text is
// refused.
class CPropTexte : public CFieldPage
{
public:
    CPropTexte();

    // The drawing that holds the text, in which it is replaced; without it the kind stays.
    void SetDatabase(CSuperBase* database) { m_database = database; }
    // The sheet's other pages on the same entity, given the new one when the text is replaced.
    void SetSiblings(std::vector<CEntityPage*> siblings) { m_siblings = std::move(siblings); }
    void ExchangeEntity(bool store) override;
    bool OnApply() override;

protected:
    void OnInitDialog() override;

private:
    void EnableFontControls();
    void OnChooseFont();

    CSuperBase* m_database = nullptr;
    std::vector<CEntityPage*> m_siblings;
    QPlainTextEdit* m_text = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QSpinBox* m_angleSpin = nullptr;
    QPushButton* m_fontButton = nullptr;
    QCheckBox* m_underline = nullptr;
    QLabel* m_fontName = nullptr;
    QButtonGroup* m_alignment = nullptr;
    QButtonGroup* m_slant = nullptr;
    QCheckBox* m_trueType = nullptr;
    QCheckBox* m_titleBlock = nullptr;
    std::string m_face;
    int32_t m_weight = 400;
    Guard m_heightGuard{EntityLocks::Size}, m_angleGuard{EntityLocks::Angle}, m_xGuard{EntityLocks::TextX},
        m_yGuard{EntityLocks::TextY};
    int32_t m_angleField = 0, m_heightField = 0, m_xField = 0, m_yField = 0;
};
