#pragma once

#include <Framework/CDC.h>

#include <QFont>

// The Qt font of a context's font: its face, its height as a pixel size (the em square; 0 or
// less keeps the fallback's size), its weight (0 or less: normal, as "the font chooses"),
// italic and underline. A font without a face is the fallback itself.
QFont ToQFont(const TextFont& font, const QFont& fallback);
