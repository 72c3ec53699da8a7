#pragma once

#include <functional>

class QImage;

namespace Jov3DViews
{
// Uploads picture as a new opaque, linearly filtered texture of the current context: scaled to
// the smallest power-of-two square that holds width x height, halved while it is larger than
// the context allows or than sizeLimit (0: no limit of ours); onHalved hears of each halving.
// side receives the square's side. The texture's name, bound on return.
unsigned int UploadSquareTexture(const QImage& picture, int width, int height, int sizeLimit, int& side,
                                 const std::function<void()>& onHalved = {});
} // namespace Jov3DViews
