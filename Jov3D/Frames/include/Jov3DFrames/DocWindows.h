#pragma once

class CJov3DDoc;
class CJov3DDocTemplate;
class QMdiSubWindow;
class QWidget;

// A new window of the template for the document (no other window to copy), initialised and
// shown; null when it could not be made.
QMdiSubWindow* CreateViewFrame(CJov3DDocTemplate* docTemplate, CJov3DDoc* document);
// Brings the MDI window around a view to the front.
void BringFrameToFront(QWidget* view);
