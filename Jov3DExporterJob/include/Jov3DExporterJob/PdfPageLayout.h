#pragma once

#include <string>

// Where the 3D annotation goes on a page of the PDF template.
class PdfPageLayout
{
public:
    // Where the annotation's buttons sit. Any other value is kept and written as "UNKNOWN".
    enum EButtonPosition : int
    {
        TOP = 0,
        BOTTOM = 1,
        LEFT = 2,
        RIGHT = 3
    };

    PdfPageLayout() = default;
    PdfPageLayout(const PdfPageLayout&) = default;
    PdfPageLayout& operator=(const PdfPageLayout&) = default;
    virtual ~PdfPageLayout() = default;

    std::string name; // not written into a job
    int pageNumber = 0;
    int positionX = 0;
    int positionY = 0;
    int width = 0;
    int height = 0;
    EButtonPosition buttonPosition = TOP;
    bool showToolBar = false;
};
