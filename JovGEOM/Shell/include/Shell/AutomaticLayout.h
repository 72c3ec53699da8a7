#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBdd;
class CSuperBase;
class CXmlDocumentWrapper;

// The hand-off of the drawing's geometry to the outside automatic layout program, which answers
// with an XML file whose root element says what to do ("order") and with which drawing ("file").

// An annotation taken out of the drawing for the hand-off, with its hidden state before.
struct HiddenAnnotation
{
    CBdd* entity = nullptr;
    int32_t hidden = 0;
};
// Hides and erases, telling the listeners, every live entity of type code above 10 (everything
// but segments, points, arcs, Bezier curves and ellipses); the entities it changed, in order.
std::vector<HiddenAnnotation> HideAnnotations(CSuperBase* database);
// Gives exactly those entities back their hidden state and un-erases them, telling the listeners.
void RestoreAnnotations(const std::vector<HiddenAnnotation>& hidden);

struct LayoutAnswer
{
    std::string order; // "1" open the layout, "2" not implemented, anything else nothing
    std::string file;  // the layout drawing
};
// The root element's "order" and "file"; both empty for a document without a root.
LayoutAnswer ReadLayoutAnswer(const CXmlDocumentWrapper& document);
// Whether the answer's file may be opened: an existing regular file with a drawing extension.
bool IsLayoutDrawing(const std::string& path);
