// Placing an annotation on a page of an existing document: libharu writes new documents only, so
// qpdf reads the template, takes the annotation over from the document libharu made and writes
// the result.
#include <Jov3DToPDF3D/PdfDocument.h>

#include <SafeSave/SafeSaveFile.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace PDF3DExport
{
// The page index counts from 0 and the rectangle is given as left, bottom, right, top. On failure
// the result is false with the reason in error; exceptions thrown on the way are turned into the
// same form, so the caller has one kind of failure to handle.
bool PlaceAnnotation(const std::string& annotationDocument, const std::string& templatePath, int pageIndex,
                     const std::array<double, 4>& rectangle, const std::string& outputPath, std::string& error)
{
    try
    {
        QPDF source;
        source.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it and resolves objects as they are needed,
        // so annotationDocument must stay unchanged until the writing is done.
        source.processMemoryFile("annotation", annotationDocument.data(), annotationDocument.size());
        std::vector<QPDFPageObjectHelper> sourcePages = QPDFPageDocumentHelper(source).getAllPages();
        QPDFObjectHandle annotations =
            sourcePages.empty() ? QPDFObjectHandle::newNull() : sourcePages.front().getObjectHandle().getKey("/Annots");
        if (!annotations.isArray() || annotations.getArrayNItems() != 1)
        {
            error = "the annotation document holds no single annotation";
            return false;
        }
        QPDFObjectHandle annotation = annotations.getArrayItem(0);
        // The page it points to stays behind; the template's page takes its place.
        annotation.removeKey("/P");

        QPDF target;
        target.setSuppressWarnings(true);
        target.processFile(templatePath.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(target).getAllPages();
        // The sign is tested before the cast, since -1 would become a huge unsigned number. A
        // template of 3 pages takes 0 to 2.
        if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages.size())
        {
            error = "the template " + templatePath + " has " + std::to_string(pages.size()) + " pages, no page " +
                    std::to_string(pageIndex) + " (0 is the first)";
            return false;
        }
        QPDFObjectHandle page = pages[static_cast<std::size_t>(pageIndex)].getObjectHandle();
        // The copy needs an indirect object; for a direct one qpdf throws, which ends in the
        // handler below. Stream data may still be fetched from the source during the write, so
        // source has to outlive it.
        QPDFObjectHandle placed = target.copyForeignObject(annotation);
        placed.replaceKey("/P", page);
        placed.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(rectangle[0], rectangle[1],
                                                                                          rectangle[2], rectangle[3])));
        QPDFObjectHandle pageAnnotations = page.getKey("/Annots");
        // A page without annotations answers with a null object. The new array is put on the page
        // before the append, which works because both handles refer to the same array. Existing
        // annotations stay in front of the new one.
        if (!pageAnnotations.isArray())
        {
            pageAnnotations = QPDFObjectHandle::newArray();
            page.replaceKey("/Annots", pageAnnotations);
        }
        pageAnnotations.appendItem(placed);

        QPDFWriter writer(target);
        writer.setOutputMemory();
        // 3D annotations need PDF 1.6; the view entries are those of 1.7.
        writer.setMinimumPDFVersion("1.7");
        writer.write();
        // The view passed to SaveFile points into this buffer, so the pointer must be held until
        // the call returns. Because the whole result is in memory first, a qpdf error leaves the
        // output path untouched.
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return SafeSave::SaveFile(
            outputPath, std::string_view(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()),
            &error);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}
} // namespace PDF3DExport
