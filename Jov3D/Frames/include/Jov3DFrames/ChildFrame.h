#pragma once

#include <Jov3DFrames/Jov3DFrame.h>

#include <string>

class CJov2DView;

// The 2D window: the flat drawing's view, always maximised, titled after the document with
// " : 2D".
class CChildFrame : public CJov3DFrame
{
public:
    // The clipboard commands, handed to the 2D view.
    static constexpr int ID_COPY = 57634;
    static constexpr int ID_CUT = 57635;
    static constexpr int ID_PASTE = 57637;

    explicit CChildFrame(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    QWidget* GetActiveView() const override;
    CJov2DView* GetView() const { return m_view; }
    void OnInitialUpdate() override;
    // Maximised whatever the show command asks.
    void ActivateFrame(int showCommand = -1) override;
    // The document's title followed by " : 2D".
    void OnUpdateFrameTitle() override;
    // The 2D view's commands.
    bool OnCommand(int id) override;
    bool IsCommandChecked(int id) const override;
    bool HandlesCommand(int id) const override { return Takes(id); }
    // The commands of every 2D window.
    static bool Takes(int id);
    // The name kept for the tab: the document's title.
    std::string GetDocumentName() const;

private:
    CJov2DView* m_view;
};
