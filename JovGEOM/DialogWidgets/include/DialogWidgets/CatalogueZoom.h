#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <cstdint>
#include <string>

class CatalogueItems;
class CSuperBase;
class QLabel;
class QWidget;

// One catalogue item enlarged: its drawing fitted into the frame (1315) on the previews'
// background, its name in 1330 and as the tooltip. The window opens with its top-left corner at
// the given screen point; a left click anywhere closes it with IDOK.
class CZoomCatal : public CModalDialog
{
public:
    CZoomCatal(QWidget* parent, int32_t screenX, int32_t screenY);

    void SetTitle(const std::string& name) { m_name = name; }
    void SetDatabase(CSuperBase* database) { m_database = database; }
    // The tooltip text: the name cut to 79 characters.
    std::string TooltipText() const;

protected:
    void OnInitDialog() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string m_name;
    int32_t m_x;
    int32_t m_y;
    CSuperBase* m_database = nullptr; // not owned
    QLabel* m_nameLabel = nullptr;
    QWidget* m_frame = nullptr;
};

// Item k of items enlarged over parent from the screen point, when it holds a drawing.
void ShowCatalogueZoom(QWidget* parent, const CatalogueItems& items, int32_t k, int32_t screenX, int32_t screenY);
