#include <ShellWidgets/WindowSnapshot.h>

#include <Database/CDib.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

int32_t SaveWindowAsBitmap(const std::string& path, QWidget* window)
{
    if (!window || window->width() < 3 || window->height() < 3)
        return 0;
    const QRect part(0, 0, window->width() - 2, window->height() - 2);
    QImage shot = window->grab(part).toImage();
    // A high-density screen grabs more device pixels than the window has; the file holds the
    // window's own pixels.
    if (shot.size() != part.size())
        shot = shot.scaled(part.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const std::vector<uint8_t> block = BitmapToDib(shot, 0);
    if (block.empty())
        return 0;
    return WriteDibFile(path, block);
}
