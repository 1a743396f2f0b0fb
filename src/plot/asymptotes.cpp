/*
 * Locates and draws the vertical lines where a Cartesian curve jumps or leaves its domain.
 * EvaluateCurve is the one sampling path for the searches. FindAsymptoteAfterJump and
 * FindDomainEdge return an x that DrawAsymptote marks with a dotted line, after which the curve
 * pen is set back. Each search loop polls Escape, and PlotStopped unwinds out of it to the
 * plotter.
 */
#include "plot/asymptotes.h"

#include <cmath>

#include "expr/parser.h"
#include "plot/settings_checks.h"
#include "plot/view_mapping.h"

namespace kurvo {

namespace {

// Bisections halve an interval of at most a view's width; 1e-10 is reached
// long before this unless the numbers are so large that the ends cannot get
// that close, which must not hang.
constexpr int kMaxBisections = 200;

void Poll(const PlotContext& ctx) {
    if (ctx.Escape()) throw PlotStopped{};
}

}  // namespace

bool EvaluateCurve(const PlotContext& ctx, long double x, long double& y) {
    double out = 0;
    bool ok;
    if (ctx.Function) {
        // A compiled function takes precedence over the parser. Both work in double, so x is
        // narrowed and the result widened.
        ok = ctx.Function(double(x), out);
    } else if (ctx.Parser) {
        ctx.Parser->X = double(x);
        ok = ctx.Parser->TryValue(out);
    } else {
        return false;
    }
    // An evaluation error, an infinity and a NaN all count as undefined.
    if (!ok || !std::isfinite(out)) return false;
    y = out;
    return true;
}

Colour CurveColour(const PlotContext& ctx, bool derivativePass, bool integralPass) {
    const SettingsRecord& s = ctx.Settings;
    if (derivativePass && s.PlotDerivative) return s.DerivativeColour;
    if (integralPass && s.PlotIntegral) return s.IntegralColour;
    // A negative slot takes the first colour, and slots beyond five reuse the colours in turn.
    const int slot = ctx.Slot < 0 ? 0 : ctx.Slot;
    return s.GraphColours[slot % 5];
}

void DrawAsymptote(PlotContext& ctx, long double x, bool derivativePass, bool integralPass) {
    const SettingsRecord& s = ctx.Settings;
    const double r = ctx.Ratio();
    const int c = DeviceColumnOf(ctx, x, r);
    const int H = ctx.View.PlotHeight;
    if (s.AsymptoteBeep && ctx.Host) ctx.Host->Beep();
    auto draw = [&](Canvas& canvas) {
        canvas.SetPenMode(PenMode::Copy);
        canvas.SetPenStyle(PenStyle::Dot);
        canvas.SetPenWidth(1);
        canvas.SetBrushStyle(BrushStyle::Solid);
        // A solid brush in the background colour fills the gaps of the dotted pen.
        canvas.SetBrushColour(s.BackgroundColour);
        canvas.SetPenColour(s.AsymptoteColour);
        MoveToDevice(canvas, c, 0, r);
        LineToDevice(canvas, c, int(3 * H * r), r);
    };
    // Column 0 is not drawn on the window, but the picture always gets the line.
    if (ctx.Window && c != 0) draw(*ctx.Window);
    if (ctx.Picture) draw(*ctx.Picture);
    const Colour colour = CurveColour(ctx, derivativePass, integralPass);
    ctx.OnBoth(
        [&](Canvas& canvas) {
            canvas.SetPenStyle(PenStyle::Solid);
            canvas.SetPenWidth(UsableLineWidth(s.GraphLineWidth));
            canvas.SetPenColour(colour);
        },
        true);
}

Colour SetCurvePen(const PlotContext& ctx) {
    const Colour colour = CurveColour(ctx, false, false);
    const int width = UsableLineWidth(ctx.Settings.GraphLineWidth);
    ctx.OnBoth([&](Canvas& c) {
        c.SetPenMode(PenMode::Copy);
        c.SetPenStyle(PenStyle::Solid);
        c.SetPenWidth(width);
        c.SetPenColour(colour);
    });
    return colour;
}

std::optional<long double> FindAsymptoteAfterJump(PlotContext& ctx, long double x0) {
    const SettingsRecord& s = ctx.Settings;
    const long double step = s.XStep;
    long double f0 = 0;
    if (!(step > 0) || !EvaluateCurve(ctx, x0, f0)) return std::nullopt;

    // 1. Forward to the first point back inside the view, or the right edge.
    long double x = x0;
    long double fx = f0;
    bool defined = true;
    while (!(defined && s.YMin <= fx && fx <= s.YMax) && x < s.XMax) {
        Poll(ctx);
        // The walk goes four steps at a time; the check below ends it once x is too large for the
        // step to change it.
        const long double next = x + 4 * step;
        if (!(next > x)) break;
        x = next;
        defined = EvaluateCurve(ctx, x, fx);
    }

    if (defined && fx * f0 > 0) {
        // 2. No sign change (a double pole): the first x where |f| decreases.
        long double previous = std::fabs(f0);
        const long double end = x > x0 ? x : s.XMax;
        const long double increment = 0.1L * step;
        // Samples a tenth of a step apart, up to where the walk stopped, or up to XMax when the
        // walk did not move; undefined samples are skipped.
        for (long double p = x0 + increment; p <= end; p += increment) {
            Poll(ctx);
            if (!(p + increment > p)) break;  // too far out for the step to move x
            long double fp = 0;
            if (!EvaluateCurve(ctx, p, fp)) continue;  // the pole itself
            if (std::fabs(fp) < previous) return p;
            previous = std::fabs(fp);
        }
        return std::nullopt;
    }

    // 3. Bisection on the sign change between x0 and x.
    long double a = x0, b = x;
    long double fa = f0;
    long double mid = (a + b) / 2;
    for (int i = 0; i < kMaxBisections && std::fabs(a - b) >= 1e-10L; ++i) {
        Poll(ctx);
        mid = (a + b) / 2;
        if (mid == a || mid == b) break;
        long double fm = 0;
        if (!EvaluateCurve(ctx, mid, fm)) return mid;  // undefined right at the pole
        // Moving a while mid has a's sign keeps the sign change between a and b; a product of zero
        // also moves a.
        if (fa * fm >= 0) {
            a = mid;
            fa = fm;
        } else {
            b = mid;
        }
    }
    // When the ends start closer than 1e-10, no bisection runs and the first midpoint is returned.
    return mid;
}

long double FindDomainEdge(PlotContext& ctx, bool leftIsDefined, long double x0,
                           std::optional<long double> undefinedAt) {
    const long double step = ctx.Settings.XStep;
    // d starts eight steps on the side said to be defined and u eight steps on the other; d itself
    // is not evaluated.
    long double d = leftIsDefined ? x0 - 8 * step : x0 + 8 * step;
    long double u = leftIsDefined ? x0 + 8 * step : x0 - 8 * step;
    long double far = 0;
    // If the far point turns out defined, the known undefined sample replaces it, so the bracket
    // still spans the edge.
    if (undefinedAt && EvaluateCurve(ctx, u, far)) u = *undefinedAt;
    long double mid = (d + u) / 2;
    for (int i = 0; i < kMaxBisections; ++i) {
        Poll(ctx);
        long double y = 0;
        if (EvaluateCurve(ctx, mid, y))
            d = mid;
        else
            u = mid;
        const long double next = (d + u) / 2;
        const bool stuck = next == mid;
        mid = next;
        // The loop stops below 1e-10 or once the midpoint no longer moves. The result is the last
        // midpoint, not the defined end.
        if (std::fabs(d - u) < 1e-10L || stuck) break;
    }
    return mid;
}

}  // namespace kurvo
