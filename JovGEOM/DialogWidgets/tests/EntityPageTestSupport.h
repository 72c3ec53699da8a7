#pragma once

// Running an entity property sheet in the widget tests: a sheet of pages on one entity, driven
// through the controls by their numbers.
#include "DialogTestSupport.h"

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <DialogWidgets/EntityPropertySheet.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A value typed into a field and the field left, as the user does.
inline void Type(QWidget* sheet, const char* id, const char* text)
{
    auto* edit = Control<QLineEdit>(sheet, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromLatin1(text));
    emit edit->textEdited(edit->text());
    emit edit->editingFinished();
}

inline void ShowTab(QWidget* sheet, int index) { sheet->findChild<QTabWidget*>()->setCurrentIndex(index); }

inline bool Ticked(QWidget* sheet, const char* id) { return Control<QCheckBox>(sheet, id)->isChecked(); }

inline CBddSeg TestSegment(LineType lineType = LineTypes::Cut, float half = 50.0f)
{
    return CBddSeg(0, 0, 30, half, 0, CListAsso(), 1, lineType, 1, 0, 0);
}

// The sheet of pages (taken) on entity, opened on its first page; step runs on the running sheet,
// which then ends with the button named.
inline int32_t RunSheet(CBdd& entity, const std::vector<CEntityPage*>& pages, const std::function<void(QWidget*)>& step,
                        const char* end)
{
    CPropEnt sheet(QStringLiteral("Propriétés Entités"), nullptr);
    for (CEntityPage* page : pages)
    {
        if (!page->GetEntity())
            page->SetEntity(&entity);
        sheet.AddPage(page);
    }
    WhenModal([&](QWidget* top) {
        step(top);
        Click(top, end);
    });
    return sheet.DoModal();
}
