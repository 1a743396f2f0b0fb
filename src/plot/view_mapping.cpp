/*
 * Converts between graph units and canvas pixels for a PlotContext. RecomputeRanges derives the
 * widths of the x, y and t ranges from the settings edges. ComputeMapping turns those widths into
 * scales, offsets and axis positions, and ColumnOf and RowOf map single values, all rounding
 * through RoundPixel. The ranges must be up to date before any of these run, since each divides by
 * XRange or YRange. SquareTheAxes rewrites the y edges in place and then tells the host and the
 * replot flag.
 */
#include "plot/view_mapping.h"

#include <cmath>

namespace kurvo {

int RoundPixel(long double value) {
    constexpr long double kLimit = 268435456.0L;  // 2^28
    // NaN fails both comparisons below, so it is caught here and mapped to pixel 0.
    if (std::isnan(value)) return 0;
    // Clamping before the shift keeps the sum and the int conversion in range: 1e30 gives
    // 268435456.
    if (value > kLimit) return int(kLimit);
    if (value < -kLimit) return -int(kLimit);
    // Halves to even, as nearbyint under the default rounding gives, without
    // its library call that saves and restores the floating-point state (a
    // hot spot of every repaint): adding 1.5 * 2^63 leaves no fraction bits
    // in the 64-bit mantissa, so the sum is rounded to an integer.
    constexpr long double kShift = 13835058055282163712.0L;  // 1.5 * 2^63
    // For example, 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3.
    return int((value + kShift) - kShift);
}

void RecomputeRanges(const SettingsRecord& settings, GraphView& view) {
    view.XRange = settings.XMax - settings.XMin;
    view.YRange = settings.YMax - settings.YMin;
    view.TRange = settings.TMax - settings.TMin;
}

void ComputeMapping(PlotContext& ctx) {
    const SettingsRecord& s = ctx.Settings;
    const GraphView& v = ctx.View;
    PixelMapping& m = ctx.Mapping;
    // Pixels per unit. Width 400 and XRange 8 give XScale 50; with XMin -4, XOffset is 200, the
    // column of x = 0.
    m.XScale = v.PlotWidth / v.XRange;
    m.XOffset = -s.XMin * m.XScale;
    m.YScale = v.PlotHeight / v.YRange;
    m.YOffset = -s.YMin * m.YScale;

    // The row is measured up from the bottom edge, unlike RowOf. YMin -2, YMax 6 and height 400
    // give 100, while YMin > 0 puts the axis 10 pixels above the bottom.
    if (s.YMax >= 0)
        m.XAxisRow = s.YMin > 0 ? 10 : RoundPixel(-s.YMin * v.PlotHeight / v.YRange);
    else
        m.XAxisRow = v.PlotHeight - 10;

    if (s.XMax >= 0)
        m.YAxisColumn = s.XMin > 0 ? 10 : RoundPixel(-s.XMin * v.PlotWidth / v.XRange);
    else
        m.YAxisColumn = v.PlotWidth - 10;
}

int ColumnOf(const PlotContext& ctx, long double x) {
    // XMin -4, width 400 and XRange 8 put x = 1 at (1 + 4) * 400 / 8 = 250.
    return RoundPixel((x - ctx.Settings.XMin) * ctx.View.PlotWidth / ctx.View.XRange);
}

int RowOf(const PlotContext& ctx, long double y) {
    // The row is flipped, so y = YMin lands on PlotHeight and y = YMax lands on 0.
    return ctx.View.PlotHeight -
           RoundPixel((y - ctx.Settings.YMin) * ctx.View.PlotHeight / ctx.View.YRange);
}

int DeviceColumnOf(const PlotContext& ctx, long double x, double r) {
    // The exact test for 1 sends such pictures through the same rounding as the window.
    if (r == 1) return ColumnOf(ctx, x);
    return RoundPixel((x - ctx.Settings.XMin) * ctx.View.PlotWidth * (long double)r / ctx.View.XRange);
}

int DeviceRowOf(const PlotContext& ctx, long double y, double r) {
    if (r == 1) return RowOf(ctx, y);
    const long double h = ctx.View.PlotHeight * (long double)r;
    return RoundPixel(h - (y - ctx.Settings.YMin) * h / ctx.View.YRange);
}

// The canvas takes logical coordinates, so device pixels are divided back by r before a fractional
// move.
void MoveToDevice(Canvas& c, int x, int y, double r) {
    if (r == 1)
        c.MoveTo(x, y);
    else
        c.MoveToF(x / r, y / r);
}

void LineToDevice(Canvas& c, int x, int y, double r) {
    if (r == 1)
        c.LineTo(x, y);
    else
        c.LineToF(x / r, y / r);
}

void SquareTheAxes(PlotContext& ctx) {
    SettingsRecord& s = ctx.Settings;
    GraphView& v = ctx.View;
    // Without this guard, the divisions below would divide by zero.
    if (v.PlotWidth <= 0 || v.PlotHeight <= 0 || !(v.YRange != 0) || !(v.XRange != 0)) return;
    // f is the share of the y range below zero. With YMin -2, YRange 8, height 400, width 400 and
    // XRange 16, f is 0.25, uy 0.02, ux 0.04 and range 16, so YMin becomes -4 and YMax 12.
    const long double f = -s.YMin / v.YRange;
    const long double uy = v.YRange / v.PlotHeight;
    const long double ux = v.XRange / v.PlotWidth;
    const long double range = v.YRange / (uy / ux);
    s.YMin = -range * f;
    s.YMax = (1 - f) * range;
    v.YRange = range;
    // Either hook may be absent, and each is skipped when null.
    if (ctx.Host) ctx.Host->ViewFieldsChanged();
    if (ctx.ReplotAll) *ctx.ReplotAll = true;
}

}  // namespace kurvo
