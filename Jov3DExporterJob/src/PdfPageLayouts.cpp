#include <Jov3DExporterJob/PdfPageLayouts.h>

PdfPageLayouts& PdfPageLayouts::GetInstance()
{
    static PdfPageLayouts layouts;
    return layouts;
}

const PdfPageLayout* PdfPageLayouts::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_layouts[static_cast<std::size_t>(index)];
}
