/*
 * Draws curves driven by a parameter t: a parametric pair (x(t), y(t)), a polar pair (radius(t),
 * angle(t)), or a polar curve whose angle is t itself. SampleCount fixes how many t values are
 * taken. PlotParameterCurve evaluates one or two parsers at each t, maps the point to device
 * pixels and joins it to the previous point on the picture and the window.
 */
#include "plot/parametric_plotter.h"

#include <cmath>

#include "expr/errors.h"
#include "expr/parser.h"
#include "plot/asymptotes.h"
#include "plot/view_mapping.h"

namespace kurvo {

namespace {

constexpr long double kDegreesToRadians = 0.017453292519943296L;

// A failed or non-finite value throws EEvaluationError, which ends the whole run instead of
// skipping the sample.
double Evaluate(TParser& parser) {
    double value = 0;
    if (!parser.TryValue(value) || !std::isfinite(value)) throw EEvaluationError();
    return value;
}

}  // namespace

// Counts samples from `from` to `to`, both ends included. It gives zero for non-finite input, a
// non-positive step, an empty range, or a step too small to move `from`. With 0, 1 and 0.25, the
// four steps give five samples; at most 1e12 steps are taken.
long long SampleCount(long double from, long double to, long double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) return 0;
    if (step <= 0 || from > to || from + step == from) return 0;
    long double steps = (to - from) / step;
    // A run of 1024 steps over a full turn must not lose its closing
    // sample to the rounding of the step.
    steps = std::floor(steps + 1e-7L);
    constexpr long double kMaxSteps = 1e12L;
    if (steps > kMaxSteps) steps = kMaxSteps;
    return (long long)steps + 1;
}

PlotResult PlotParameterCurve(const PlotContext& ctx, ParameterCurve kind, TParser* second,
                              bool startAtTiny) {
    if (!ctx.FormulaReady || ctx.Parser == nullptr) return PlotResult::Done;
    if (kind != ParameterCurve::Polar && second == nullptr) return PlotResult::Done;
    const SettingsRecord& s = ctx.Settings;
    TParser& first = *ctx.Parser;

    SetCurvePen(ctx);

    long double start = s.TMin;
    // When the caller asks, a start of exactly zero is moved just past it, so t = 0 itself is
    // never evaluated.
    if (startAtTiny && start == 0) start = 1e-6L;
    // r samples per step at the picture's ratio r, placed in device pixels.
    const double r = ctx.Ratio();
    // With XStep 0.1 at ratio 2, t advances by 0.05, which doubles the samples.
    const long double step = s.XStep / r;
    const long long count = SampleCount(start, s.TMax, step);
    const bool degrees = s.Degrees;

    BusyCursorScope cursor(ctx.Host);
    for (long long i = 0; i < count; ++i) {
        if (ctx.Escape()) return PlotResult::Stopped;
        // t is recomputed from i rather than accumulated, so rounding in the step does not build
        // up over the run.
        const long double t = start + (long double)i * step;

        first.T = double(t);
        const long double a = Evaluate(first);
        long double x = 0, y = 0;
        if (kind == ParameterCurve::ParametricCartesian) {
            second->T = double(t);
            x = a;
            y = Evaluate(*second);
        } else {
            long double angle = t;
            if (kind == ParameterCurve::ParametricPolar) {
                second->T = double(t);
                angle = Evaluate(*second);
            }
            if (degrees) angle *= kDegreesToRadians;
            x = a * std::cos(angle);
            y = a * std::sin(angle);
        }

        const int column = DeviceColumnOf(ctx, x, r);
        const int row = DeviceRowOf(ctx, y, r);
        ctx.OnBoth([&](Canvas& c) {
            // The first sample moves the pen there before its LineTo, so no line joins it to an
            // earlier pen position.
            if (i == 0) MoveToDevice(c, column, row, r);
            LineToDevice(c, column, row, r);
        });
    }
    // One family member is finished, so the host moves on to the next one while a family is
    // active.
    if (s.FamilyActive && ctx.Host) ctx.Host->AdvanceFamily();
    return PlotResult::Done;
}

PlotResult PlotParametricCartesian(const PlotContext& ctx, TParser& second) {
    return PlotParameterCurve(ctx, ParameterCurve::ParametricCartesian, &second, false);
}

PlotResult PlotParametricPolar(const PlotContext& ctx, TParser& second) {
    return PlotParameterCurve(ctx, ParameterCurve::ParametricPolar, &second, false);
}

}  // namespace kurvo
