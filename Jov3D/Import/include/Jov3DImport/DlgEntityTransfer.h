#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <functional>
#include <vector>

class CJov3DDoc;
class QComboBox;
class QListWidget;

// "Copy entities from opened files": shapes are cloned from the left document into the right one
// and back, at once; OK and Cancel only close.
class CDlgEntityTransfer : public CJovDialog
{
public:
    // documents gives the open documents of every template (the document manager's list);
    // preferred is selected on the left when it is among them (the active document).
    CDlgEntityTransfer(std::function<std::vector<CJov3DDoc*>()> documents, CJov3DDoc* preferred,
                       QWidget* parent = nullptr);

    bool InitDialog() override;

    void OnSelChangeLeftFile();
    void OnSelChangeRightFile();
    void OnCopyToRight();
    void OnCopyToLeft();

    void FillDocumentList(QComboBox* combo, CJov3DDoc* preferred, CJov3DDoc* leftOut);
    void FillGroupList(QListWidget* list, CJov3DDoc* document);
    void FillShapeList(QListWidget* list, CJov3DDoc* document);

private:
    static CJov3DDoc* DocumentOf(const QComboBox* combo);
    void Copy(QComboBox* from, QListWidget* shapes, QComboBox* to, QListWidget* targetShapes);

    std::function<std::vector<CJov3DDoc*>()> m_documents;
    CJov3DDoc* m_preferred;
    QComboBox* m_leftCombo;
    QComboBox* m_rightCombo;
    QListWidget* m_leftGroups;
    QListWidget* m_rightGroups;
    QListWidget* m_leftShapes;
    QListWidget* m_rightShapes;
};
