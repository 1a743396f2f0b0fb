// A picture drawn again at a pixel ratio puts its hair lines straight into
// the image as bands: the same pixels, within one, as the painter's own
// stroke of a pen as wide as the ratio, and nothing out of the image for
// any end points.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>
#include <random>

#include "ui/raster_band.h"

namespace kurvo {
namespace {

constexpr QRgb kInk = 0xFF000000, kPaper = 0xFFFFFFFF;

QImage Paper() {
    QImage image(200, 160, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

// Pixels of `a` with no pixel of `b` within one pixel.
int Unmatched(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != kInk) continue;
            bool near = false;
            for (int v = std::max(0, y - 1); v <= std::min(a.height() - 1, y + 1) && !near; ++v)
                for (int u = std::max(0, x - 1); u <= std::min(a.width() - 1, x + 1) && !near; ++u)
                    near = b.pixel(u, v) == kInk;
            n += !near;
        }
    return n;
}

TEST(RasterBand, PolylinesMatchThePaintersStrokeAtTheSameScale) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-20, 120), y(-20, 100);
    for (double scale : {2.0, 3.0}) {
        for (int round = 0; round < 20; ++round) {
            QPainterPath path(QPointF(x(random), y(random)));
            for (int i = 0; i < 6; ++i) path.lineTo(x(random), y(random));
            QImage bands = Paper(), stroked = Paper();
            for (int i = 1; i < path.elementCount(); ++i)
                ASSERT_TRUE(DrawBand(bands, QPointF(path.elementAt(i - 1)) * scale, QPointF(path.elementAt(i)) * scale,
                                     int(scale), kInk));
            QPainter p(&stroked);
            p.scale(scale, scale);
            p.setPen(QPen(QColor(kInk), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPath(path);
            p.end();
            EXPECT_EQ(Unmatched(bands, stroked), 0) << scale << " " << round;
            // The painter's round joins reach a pixel further at the sharpest corners.
            EXPECT_LE(Unmatched(stroked, bands), 2) << scale << " " << round;
        }
    }
}

TEST(RasterBand, BandsAreAsWideAsAskedAndFarEndsCostNothing) {
    QImage image = Paper();
    // A level line at y = 41 (a pixel edge) covers rows 40 and 41 only.
    DrawBand(image, {10, 41}, {30, 41}, 2, kInk);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) rows += image.pixel(20, y) == kInk;
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(image.pixel(20, 40), kInk);
    EXPECT_EQ(image.pixel(20, 41), kInk);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    for (auto [a, b] : {std::pair<QPointF, QPointF>{{-1e300, 50}, {1e300, 50.5}},
                        {{1e18, -1e18}, {-1e18, 1e18}},
                        {{inf, 0}, {0, 0}},
                        {{nan, 3}, {4, 5}},
                        {{500, 500}, {900, 900}}}) {
        QImage other = Paper();
        EXPECT_TRUE(DrawBand(other, a, b, 3, kInk));
    }
    QImage indexed(8, 8, QImage::Format_Indexed8);
    EXPECT_FALSE(DrawBand(indexed, {0, 0}, {5, 5}, 2, kInk));
}

}  // namespace
}  // namespace kurvo
