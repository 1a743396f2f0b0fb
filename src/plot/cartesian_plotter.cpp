/*
 * Plots y = f(x), its derivative or a running integral, or x as a function of y in inverse mode,
 * by sampling at a fixed step. CartesianRun keeps one pass's state. Run checks the view, picks the
 * direction and step, sets the pen and calls Plot. Plot walks the samples, joins neighbouring
 * pixels with lines and breaks the curve at errors and large jumps, calling the asymptote searches
 * when they are shown. Escape raises PlotStopped, which Run catches; afterwards the pen goes back
 * to the first placed point and InverseMode is cleared.
 */
#include "plot/cartesian_plotter.h"

#include <cmath>

#include "plot/asymptotes.h"
#include "plot/settings_checks.h"
#include "plot/view_mapping.h"

namespace kurvo {

namespace {

class CartesianRun {
public:
    CartesianRun(PlotContext& ctx, bool derivativePass, bool integralPass)
        : ctx_(ctx), s_(ctx.Settings), derivative_(derivativePass), integral_(integralPass) {}

    PlotResult Run();

private:
    bool Sample(long double u, long double& value);
    void Plot();

    PlotContext& ctx_;
    SettingsRecord& s_;
    const bool derivative_;
    const bool integral_;
    bool inverse_ = false;
    long double step_ = 0;
    double ratio_ = 1;  // device pixels per picture pixel
    long double integralSum_ = 0;
    bool firstPlaced_ = false;
    int firstColumn_ = 0;
    int firstRow_ = 0;
};

bool CartesianRun::Sample(long double u, long double& value) {
    if (derivative_) {
        long double ahead = 0, here = 0;
        if (!EvaluateCurve(ctx_, u + 1e-8L, ahead) || !EvaluateCurve(ctx_, u, here)) return false;
        // Forward difference with h = 1e-8: (f(u+h) - f(u)) / h.
        value = (ahead - here) * 1e8L;
    } else if (integral_) {
        long double here = 0;
        if (!EvaluateCurve(ctx_, u, here)) return false;
        // A left Riemann sum kept across samples, so the integral starts at the first defined
        // sample and undefined samples add nothing.
        integralSum_ = here * step_ + integralSum_;
        value = integralSum_;
    } else if (!EvaluateCurve(ctx_, u, value)) {
        return false;
    }
    return std::isfinite(value);
}

void CartesianRun::Plot() {
    const GraphView& v = ctx_.View;
    long double u = inverse_ ? s_.YMin : s_.XMin;
    const long double uEnd = inverse_ ? s_.YMax : s_.XMax;
    bool penUp = true;
    bool hasPrevious = false;  // a point was placed since the last error
    int prevRow = 0, prevColumn = 0;
    bool asymptoteDrawn = false;
    bool afterError = false;
    long double lastError = u;  // the last sample that raised an error
    long long dashLength = 0;
    const Colour colour = CurveColour(ctx_, derivative_, integral_);
    // Poles and domain edges are searched along x; in inverse mode the
    // curve is only broken.
    const bool searches = s_.ShowAsymptotes && !inverse_;
    // Along y a jump is measured in rows, and in inverse mode in columns. A plot height of 400 at
    // ratio 1 allows 800 rows between neighbouring samples.
    const long long jumpLimit = std::llround((inverse_ ? 2 * v.PlotWidth : 2 * v.PlotHeight) * ratio_);
    // Dashes of 9 pixels on, 7 off, counted in device pixels.
    const long long dashOn = std::llround(9 * ratio_), dashPeriod = std::llround(16 * ratio_);

    // The edge searches may move u back by a few steps; this bound only
    // matters for curves whose domain flickers between samples.
    const long double samples = std::ceil((uEnd - u) / step_);
    // Bounds the loop. For a range of 10 at step 0.01, the 1000 samples allow 16064 iterations;
    // above 1e8 samples the cap is fixed.
    const long long maxIterations =
        samples > 1e8L ? 1600000000LL : 16 * (long long)(samples > 0 ? samples : 0) + 64;

    for (long long iteration = 0; u <= uEnd && iteration < maxIterations; ++iteration) {
        if (ctx_.Escape()) throw PlotStopped{};
        long double value = 0;
        if (!Sample(u, value)) {
            lastError = u;
            u += step_;
            afterError = true;
            // The error sample is remembered, then the edge between the last drawn point and it is
            // searched from its defined left side.
            if (hasPrevious && searches && !asymptoteDrawn) {
                u = FindDomainEdge(ctx_, true, u, lastError);
                DrawAsymptote(ctx_, u, derivative_, integral_);
            }
            u += step_;  // an error skips one extra step
            hasPrevious = false;
            // Clearing hasPrevious makes the next defined sample start a new piece with MoveTo
            // instead of a line.
            prevRow = prevColumn = 0;
            continue;
        }

        int column, row;
        if (inverse_) {
            column = DeviceColumnOf(ctx_, value, ratio_);
            row = DeviceRowOf(ctx_, u, ratio_);
        } else {
            column = DeviceColumnOf(ctx_, u, ratio_);
            row = DeviceRowOf(ctx_, value, ratio_);
        }
        const long long jump = inverse_ ? std::llabs((long long)column - prevColumn)
                                        : std::llabs((long long)row - prevRow);

        if (!penUp && hasPrevious && jump <= jumpLimit && !afterError) {
            Colour pen = colour;
            if (ctx_.Strict) {
                const double dx = prevColumn - column, dy = prevRow - row;
                dashLength += std::llround(std::sqrt(dx * dx + dy * dy));
                // Strict curves are dashed by total drawn length. At ratio 1 a length of 20 gives
                // 20 mod 16 = 4, which is under 9, so the pen is on.
                pen = dashLength % dashPeriod < dashOn ? colour : s_.BackgroundColour;
            }
            ctx_.OnBoth([&](Canvas& c) {
                if (ctx_.Strict) c.SetPenColour(pen);
                LineToDevice(c, column, row, ratio_);
            });
            u += step_;
            prevRow = row;
            prevColumn = column;
            asymptoteDrawn = false;
            continue;
        }

        // A jump beyond the limit starts a new piece. asymptoteDrawn is set even when no pole is
        // found, so the search runs only once until a line is drawn again; derivative passes never
        // search.
        if (hasPrevious && jump > jumpLimit && !asymptoteDrawn && !derivative_ && searches &&
            !afterError) {
            if (auto pole = FindAsymptoteAfterJump(ctx_, u)) {
                u = *pole;
                DrawAsymptote(ctx_, u, derivative_, integral_);
            }
            asymptoteDrawn = true;
        }
        // The first defined sample after an error searches the domain edge from its undefined left
        // side.
        if (afterError && searches && !asymptoteDrawn && !derivative_) {
            u = FindDomainEdge(ctx_, false, u, lastError);
            DrawAsymptote(ctx_, u, derivative_, integral_);
            u += step_;
            asymptoteDrawn = true;
        }
        afterError = false;
        // The new piece starts at the sampled point even where a search has moved u on.
        ctx_.OnBoth([&](Canvas& c) { MoveToDevice(c, column, row, ratio_); });
        if (!firstPlaced_) {
            firstPlaced_ = true;
            firstColumn_ = column;
            firstRow_ = row;
        }
        u += step_;
        penUp = false;
        hasPrevious = true;
        prevRow = row;
        prevColumn = column;
    }
}

PlotResult CartesianRun::Run() {
    const GraphView& v = ctx_.View;
    if (!ctx_.FormulaReady || (!ctx_.Function && !ctx_.Parser)) return PlotResult::Done;
    if (v.PlotWidth <= 0 || v.PlotHeight <= 0 || !(v.XRange > 0) || !(v.YRange > 0) ||
        !(s_.XStep > 0)) {
        if (ctx_.InverseMode) *ctx_.InverseMode = false;
        return PlotResult::Done;
    }

    // INV raises InverseMode when it is evaluated: one look at the left
    // edge lets the very first run of such a formula sample y.
    if (ctx_.InverseMode && !*ctx_.InverseMode) {
        long double ignored = 0;
        EvaluateCurve(ctx_, s_.XMin, ignored);
    }
    inverse_ = ctx_.Inverse();
    // In inverse mode the step is scaled by the ranges: XStep 0.01 with XRange 10 and YRange 20
    // gives 0.02.
    step_ = inverse_ ? s_.XStep * v.YRange / v.XRange : s_.XStep;
    // At a pixel ratio r the samples of r = 1 and r - 1 more between each
    // pair: one plot step means the same per picture pixel at every r.
    ratio_ = ctx_.Ratio();
    // At ratio 2 the step halves, adding one sample between each pair.
    if (ratio_ != 1) step_ /= ratio_;

    const Colour colour = CurveColour(ctx_, derivative_, integral_);
    ctx_.OnBoth([&](Canvas& c) {
        c.SetPenMode(PenMode::Copy);
        c.SetPenStyle(PenStyle::Solid);
        c.SetPenWidth(UsableLineWidth(s_.GraphLineWidth));
        c.SetPenColour(colour);
    });

    if (ctx_.Host) ctx_.Host->SetBusyCursor(true);
    bool stopped = false;
    try {
        Plot();
    } catch (const PlotStopped&) {
        stopped = true;
    }
    if (ctx_.Host) ctx_.Host->SetBusyCursor(false);
    // Whether the pass finished or stopped, the pen is moved back to the first point.
    if (firstPlaced_) ctx_.OnBoth([&](Canvas& c) { MoveToDevice(c, firstColumn_, firstRow_, ratio_); });
    if (ctx_.InverseMode) *ctx_.InverseMode = false;
    if (stopped) return PlotResult::Stopped;
    // A stopped pass does not advance the family.
    if (s_.FamilyActive && ctx_.Host && !ctx_.FamilyAdvanceDeferred) ctx_.Host->AdvanceFamily();
    return PlotResult::Done;
}

}  // namespace

PlotResult PlotCartesian(PlotContext& ctx, bool derivativePass, bool integralPass) {
    return CartesianRun(ctx, derivativePass, integralPass).Run();
}

}  // namespace kurvo
