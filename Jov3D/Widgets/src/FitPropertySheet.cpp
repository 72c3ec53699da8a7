/*
 * Moves a tab sheet onto the spot a placeholder widget marks in a form, or returns false and moves
 * nothing when one of the three is missing.
 */
#include <Jov3DWidgets/FitPropertySheet.h>

#include <QTabWidget>
#include <QWidget>

namespace
{
constexpr const char* kPlaceholder = "1267";
}

bool FitPropertySheetToPlaceholder(QWidget* form, QTabWidget* sheet)
{
    if (form == nullptr || sheet == nullptr)
        return false;
    const QWidget* placeholder = form->findChild<QWidget*>(kPlaceholder);
    if (placeholder == nullptr)
        return false;
    QRect place(placeholder->mapTo(form, QPoint(0, 0)), placeholder->size());
    // setGeometry counts from the sheet's own parent, so the place is converted; mapFrom needs the
    // form to be an ancestor of that parent.
    if (sheet->parentWidget() != nullptr && sheet->parentWidget() != form)
        place.moveTopLeft(sheet->parentWidget()->mapFrom(form, place.topLeft()));
    sheet->setGeometry(place);
    const int current = sheet->currentIndex();
    // Each page becomes current once at the new size, so currentChanged handlers run along the
    // way.
    for (int page = 0; page < sheet->count(); ++page)
        sheet->setCurrentIndex(page);
    sheet->setCurrentIndex(current);
    sheet->update();
    return true;
}
