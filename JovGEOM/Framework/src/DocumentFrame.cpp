/*
 * Holds one process-wide pointer to the document frame, not owned, and finds the active view
 * through it, or null without a frame.
 */
#include <Framework/DocumentFrame.h>

namespace
{
DocumentFrame*& Frame()
{
    static DocumentFrame* frame = nullptr;
    return frame;
}
} // namespace

void SetDocumentFrame(DocumentFrame* frame) { Frame() = frame; }

DocumentFrame* GetDocumentFrame() { return Frame(); }

DocumentView* GetActiveDocumentView()
{
    DocumentFrame* frame = Frame();
    return frame ? frame->GetActiveView() : nullptr;
}
