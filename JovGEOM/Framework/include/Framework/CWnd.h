#pragma once

#include <Framework/CObject.h>

class CDC;

// A window of the application framework, as far as the drawing code uses one: it lends a device
// context for drawing outside a repaint and takes it back. The base window has none to lend.
class CWnd : public CObject
{
public:
    virtual CDC* GetDC() { return nullptr; }
    virtual void ReleaseDC(CDC* /*dc*/) {}
};
