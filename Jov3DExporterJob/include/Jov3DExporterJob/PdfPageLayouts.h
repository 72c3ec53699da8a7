#pragma once

#include <Jov3DExporterJob/PdfPageLayout.h>

#include <vector>

// The process-wide list of page layouts, in order; empty until the program fills it.
class PdfPageLayouts
{
public:
    static PdfPageLayouts& GetInstance();
    PdfPageLayouts(const PdfPageLayouts&) = delete;
    PdfPageLayouts& operator=(const PdfPageLayouts&) = delete;

    int GetCount() const { return static_cast<int>(m_layouts.size()); }
    // Null for an index outside the list, so that no caller reads past its end.
    const PdfPageLayout* GetAt(int index) const;
    void Add(const PdfPageLayout& layout) { m_layouts.push_back(layout); }

private:
    PdfPageLayouts() = default;

    std::vector<PdfPageLayout> m_layouts;
};
