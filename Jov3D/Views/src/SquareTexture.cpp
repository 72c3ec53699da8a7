/*
 * Scales a picture to a square power-of-two size in memory and uploads it as a texture. It needs a
 * current OpenGL context from the size query on, and the caller has to delete the returned name.
 */
#include "SquareTexture.h"

#include <QImage>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace Jov3DViews
{
unsigned int UploadSquareTexture(const QImage& picture, int width, int height, int sizeLimit, int& side,
                                 const std::function<void()>& onHalved)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    side = 1;
    // A picture of 300 x 200 gets a side of 512.
    while (side < std::max(width, height))
        side *= 2;
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    // A driver answer of 0 or less counts as unknown, and sizeLimit then stands alone.
    if (sizeLimit > 0 && (maximum <= 0 || sizeLimit < maximum))
        maximum = sizeLimit;
    // A side of 4096 under a limit of 1024 is halved twice, with two calls of onHalved.
    while (maximum > 0 && side > maximum)
    {
        side /= 2;
        if (onHalved)
            onHalved();
    }
    // Bytes B, G, R, A per pixel; the alpha is made opaque as the picture is drawn opaque.
    std::vector<unsigned char> scaled(static_cast<size_t>(side) * side * 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(source.bytesPerLine() / 4));
    gluScaleImage(GL_BGRA, source.width(), source.height(), GL_UNSIGNED_BYTE, source.constBits(), side, side,
                  GL_UNSIGNED_BYTE, scaled.data());
    // Back to the default, or later uploads would read their rows with this picture's length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (size_t i = 3; i < scaled.size(); i += 4)
        scaled[i] = 255;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_BGRA, GL_UNSIGNED_BYTE, scaled.data());
    return name;
}
} // namespace Jov3DViews
