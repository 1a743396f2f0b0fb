#pragma once

#include <QImage>
#include <QPointF>

namespace kurvo {

// Draws a solid band `thickness` pixels wide along the segment from `a` to
// `b` (device coordinates; pixel (i, j) covers [i, i+1) x [j, j+1)) straight
// into a 32-bit image: along the longer direction one pixel per step, across
// it `thickness` pixels centred on the line. The pixels at `b` are left to
// the next segment. False when the image is not 32-bit (nothing drawn).
bool DrawBand(QImage& image, QPointF a, QPointF b, int thickness, QRgb colour);

}  // namespace kurvo
