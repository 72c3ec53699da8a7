#pragma once

class QTabWidget;
class QWidget;

// Puts a property sheet onto the form's placeholder (the child control 1267), at its place and
// size, and shows every page once so that each is laid out at the new size before the page that
// was current comes back. False, with nothing moved, without the form, the sheet or the
// placeholder.
bool FitPropertySheetToPlaceholder(QWidget* form, QTabWidget* sheet);
