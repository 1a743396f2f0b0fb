/*
 * Writes a line segment straight into a 32-bit image's pixel memory. For each pixel step along the
 * segment's longer axis it sets a run of thickness pixels across it, clipped to the image.
 */
#include "ui/raster_band.h"

#include <algorithm>
#include <cmath>

namespace kurvo {

bool DrawBand(QImage& image, QPointF a, QPointF b, int thickness, QRgb colour) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        return false;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // Stepping along the axis with the larger extent keeps the slope within -1 to 1, so
    // neighbouring steps leave no gaps.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double from = xMajor ? a.x() : a.y(), to = xMajor ? b.x() : b.y();
    const double across = xMajor ? a.y() : a.x();
    // A zero-length or non-finite segment draws nothing but still returns true, so the caller does
    // not fall back to another way of drawing.
    if (from == to || !std::isfinite(from + to + across + dx + dy)) return true;
    const double slope = (xMajor ? dy : dx) / (to - from);
    const int w = image.width(), h = image.height();
    const long long majorLimit = xMajor ? w : h, minorLimit = xMajor ? h : w;
    // The steps whose pixel centres lie between the ends, on the image.
    const double lo = std::min(from, to), hi = std::max(from, to);
    // A step is drawn when its centre i + 0.5 lies in [lo, hi). For example, lo 2.3 and hi 5.7
    // give first = ceil(1.8) = 2 and last = ceil(5.2) - 1 = 5. Clamping to -1 and majorLimit + 1
    // before the casts keeps far-off ends within the integer range.
    const long long first = std::max(0LL, (long long)std::ceil(std::max(lo, -1.0) - 0.5));
    const long long last = std::min(majorLimit, (long long)std::ceil(std::min(hi, double(majorLimit) + 1) - 0.5)) - 1;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The alpha byte is forced to opaque, whatever colour carries.
    const QRgb pixel = 0xFF000000u | colour;
    for (long long i = first; i <= last; ++i) {
        const double centre = across + slope * (double(i) + 0.5 - from);
        // The run starts at the first pixel whose centre is within thickness / 2 of the line. For
        // example, centre 4.2 with thickness 3 gives start ceil(2.2) = 3, so pixels 3 to 5 are
        // set.
        const double start = std::ceil(centre - thickness / 2.0 - 0.5);
        if (!(start < double(minorLimit) && start + thickness > 0)) continue;
        const long long j0 = std::max(0LL, (long long)start);
        const long long j1 = std::min(minorLimit, (long long)start + thickness);
        for (long long j = j0; j < j1; ++j) {
            const long long x = xMajor ? i : j, y = xMajor ? j : i;
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
        }
    }
    return true;
}

}  // namespace kurvo
