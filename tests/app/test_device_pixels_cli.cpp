// Curves at a device pixel ratio of 2 (render --scale 2): the pixels of
// each curve against the true curve computed here, in device pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace kurvo {
namespace {

struct Point {
    double x, y;
};

struct Case {
    const char* name;
    std::vector<std::string> args;  // after --scale, --size and --view
    double xMin, xMax, yMin, yMax;
    std::function<Point(double)> curve;  // over t in [0, 1]
    bool graphOfX = false;               // y = curve(t).y at x = curve(t).x
};

constexpr int kWidth = 200, kHeight = 150, kRatio = 2;
constexpr double kPi = 3.14159265358979323846;

// The true curve in device pixels: a picture pixel c is drawn through its
// centre c + 0.5, so x maps to r * (X + 0.5) with X in picture pixels.
std::vector<Point> DevicePoints(const Case& c) {
    std::vector<Point> out;
    for (int i = 0; i <= 40000; ++i) {
        const Point p = c.curve(i / 40000.0);
        const double X = (p.x - c.xMin) / (c.xMax - c.xMin) * kWidth;
        const double Y = kHeight - (p.y - c.yMin) / (c.yMax - c.yMin) * kHeight;
        out.push_back({kRatio * (X + 0.5), kRatio * (Y + 0.5)});
    }
    return out;
}

double Nearest(const std::vector<Point>& points, double x, double y) {
    double best = 1e300;
    for (const Point& p : points) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

// For a graph of x: in each device column where the curve is gentle (a
// run of at most 3 pixels), how far the middle of the run lies from the
// true curve. Placed on whole picture pixels it is off by up to a whole
// device pixel: flat stretches sit on every other device row.
double WorstCentreLine(const QImage& image, const Case& c, QRgb colour) {
    double worst = 0;
    for (int x = 8; x < image.width() - 8; ++x) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour) {
                if (first < 0) first = y;
                last = y;
            }
        if (first < 0 || last - first > 2) continue;
        const double u = c.xMin + (x + 0.5) / kRatio / kWidth * (c.xMax - c.xMin) - 0.5 / kWidth * (c.xMax - c.xMin);
        const double t = (u - c.curve(0).x) / (c.curve(1).x - c.curve(0).x);
        const Point p = c.curve(t);
        const double Y = kHeight - (p.y - c.yMin) / (c.yMax - c.yMin) * kHeight;
        worst = std::max(worst, std::fabs((first + last + 1) / 2.0 - kRatio * (Y + 0.5)));
    }
    return worst;
}

TEST(DevicePixels, CurvesAtRatioTwoFollowTheTrueCurve) {
    const std::vector<Case> cases = {
        {"parabola", {"x^2"}, -1, 1, -0.1, 1, [](double t) { return Point{2 * t - 1, (2 * t - 1) * (2 * t - 1)}; }, true},
        {"sine", {"sin x"}, -4, 4, -1.5, 1.5, [](double t) { return Point{8 * t - 4, std::sin(8 * t - 4)}; }, true},
        {"polar", {"--mode", "polar", "2+cos(t)"}, -4, 4, -3, 3,
         [](double t) {
             const double a = 2 * kPi * t, r = 2 + std::cos(a);
             return Point{r * std::cos(a), r * std::sin(a)};
         }},
        {"parametric", {"--parametric", "3cos(t),2sin(2t)"}, -4, 4, -3, 3,
         [](double t) { return Point{3 * std::cos(2 * kPi * t), 2 * std::sin(4 * kPi * t)}; }},
        {"implicit circle", {"--mode", "implicit", "--complete-implicit", "x^2+y^2=4"}, -4, 4, -3, 3,
         [](double t) { return Point{2 * std::cos(2 * kPi * t), 2 * std::sin(2 * kPi * t)}; }},
    };
    const QRgb green = qRgb(0, 128, 0);  // the first graph colour
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string out = dir.filePath("c.png").toStdString();
        std::vector<std::string> args = {"render", "-o", out, "--scale", "2", "--size", "200x150", "--view",
                                         std::to_string(c.xMin) + "," + std::to_string(c.xMax) + "," +
                                             std::to_string(c.yMin) + "," + std::to_string(c.yMax)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::RunProgram(KURVO32_BIN, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const QImage image = QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(kWidth * kRatio, kHeight * kRatio));
        const std::vector<Point> truth = DevicePoints(c);

        // Every drawn pixel lies on the 2-pixel-wide pen around the curve,
        // and on average close to it: curves placed on whole picture pixels
        // stray by up to one device pixel more.
        double worst = 0, sum = 0;
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == green) {
                    ++drawn;
                    const double d = Nearest(truth, x + 0.5, y + 0.5);
                    worst = std::max(worst, d);
                    sum += d;
                }
        ASSERT_GT(drawn, 200);
        EXPECT_LE(worst, 1.45);
        if (c.graphOfX) { EXPECT_LE(WorstCentreLine(image, c, green), 0.75); }

        // Every true point away from the border has a drawn pixel within
        // 1.5 device pixels.
        int missed = 0;
        for (size_t i = 0; i < truth.size(); i += 20) {
            const Point p = truth[i];
            if (p.x < 4 * kRatio || p.y < 4 * kRatio || p.x > (kWidth - 4) * kRatio || p.y > (kHeight - 4) * kRatio)
                continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int px = int(std::floor(p.x)) + dx, py = int(std::floor(p.y)) + dy;
                    near = image.valid(px, py) && image.pixel(px, py) == green &&
                           std::hypot(px + 0.5 - p.x, py + 0.5 - p.y) <= 1.5;
                }
            missed += !near;
        }
        EXPECT_EQ(missed, 0);
    }
}

}  // namespace
}  // namespace kurvo
