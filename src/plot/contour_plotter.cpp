/*
 * Plots an implicit relation as the zero contour of a function F sampled on the view's grid of
 * device pixels. FunctionText turns the typed relation into F's text, with BarsAsAbs rewriting
 * absolute-value bars first. PlotImplicitComplete compiles it into the parser, and
 * PlotImplicitContour traces the field and draws each line and dot. TranslateForContour first
 * tries the ordinary translation and falls back to F.
 */
#include "plot/contour_plotter.h"

#include <cctype>
#include <cmath>

#include "expr/errors.h"
#include "expr/formula_trans.h"
#include "expr/parser.h"
#include "plot/asymptotes.h"
#include "plot/contour_cells.h"
#include "plot/parametric_plotter.h"
#include "plot/shading.h"
#include "plot/view_mapping.h"

namespace kurvo {

namespace {

// F at a device pixel point of the view (picture pixels times `ratio`).
class ParserField : public ContourField {
public:
    ParserField(const PlotContext& ctx, double ratio)
        : ctx_(ctx),
          parser_(*ctx.Parser),
          x0_(double(ctx.Settings.XMin)),
          y0_(double(ctx.Settings.YMax)),
          dx_(double(ctx.View.XRange / (ctx.View.PlotWidth * (long double)ratio))),
          dy_(double(ctx.View.YRange / (ctx.View.PlotHeight * (long double)ratio))) {}

    // u counts device columns right from XMin and v counts rows down from YMax. With XRange 10,
    // PlotWidth 500 and ratio 2, dx is 0.01, so u = 100 gives XMin + 1.
    bool At(double u, double v, double& f) override {
        parser_.X = x0_ + u * dx_;
        parser_.Y = y0_ - v * dy_;
        return parser_.TryValue(f);
    }
    // Escape ends the trace early.
    bool Stop() override { return ctx_.Escape(); }

private:
    const PlotContext& ctx_;
    TParser& parser_;
    double x0_, y0_, dx_, dy_;
};

// Every pair of absolute-value bars as abs( ): the translator turns only the
// first pair into ABS, and |x|+|y| has two. A bar closes when an operand
// ends just before it, else it opens.
std::string BarsAsAbs(const std::string& text) {
    std::string out;
    int open = 0;
    for (char c : text) {
        if (c != '|') {
            out += c;
            continue;
        }
        // The last non-blank character decides. At the start of the text it counts as "(", so the
        // bar opens.
        const size_t last = out.find_last_not_of(' ');
        const char before = last == std::string::npos ? '(' : out[last];
        const bool operandEnds = std::isalnum(static_cast<unsigned char>(before)) || before == ')' ||
                                 before == '.' || before == '!' || before == '\xB2' || before == '\xB3';
        // For "|x|+|y|", the first bar opens, the one after x closes and the one after + opens,
        // giving "abs(x)+abs(y)". Besides letters, digits, ")", "." and "!", the bytes 0xB2 and
        // 0xB3 also end an operand.
        if (open > 0 && operandEnds) {
            out += ')';
            --open;
        } else {
            out += "abs(";
            ++open;
        }
    }
    return out;
}

// F's text for the slot's relation as typed.
std::string FunctionText(TFormulaTrans& translator, const std::string& typedText, uint8_t relation,
                         const std::vector<std::string>& aliasLines, bool degrees) {
    const std::string equation = ImplicitFunctionEquation(typedText, relation, aliasLines);
    // An empty equation yields an empty F, which callers treat as nothing to plot.
    if (equation.empty()) return {};
    return TranslateSimpleSort(translator, BarsAsAbs(equation), degrees);
}

CanvasPoint PixelOf(ContourPoint p) { return {RoundPixel(p.u), RoundPixel(p.v)}; }

// A traced line in device pixels at the picture's ratio r; strict
// boundaries dashed 9 on, 7 off (in device pixels).
void DrawLine(const PlotContext& ctx, const std::vector<ContourPoint>& line, Colour colour, double r) {
    const long long dashOn = std::llround(9 * r), dashPeriod = std::llround(16 * r);
    CanvasPoint last = PixelOf(line.front());
    ctx.OnBoth([&](Canvas& c) { MoveToDevice(c, last.x, last.y, r); });
    long long dashLength = 0;
    bool moved = false;
    for (size_t i = 1; i < line.size(); ++i) {
        const CanvasPoint next = PixelOf(line[i]);
        // Points that round to the same pixel add no segment and no dash length.
        if (next.x == last.x && next.y == last.y) continue;
        if (ctx.Strict) {
            const double dc = double(next.x) - last.x, dr = double(next.y) - last.y;
            dashLength += std::llround(std::sqrt(dc * dc + dr * dr));
            const Colour pen = dashLength % dashPeriod < dashOn ? colour : ctx.Settings.BackgroundColour;
            ctx.OnBoth([&](Canvas& c) { c.SetPenColour(pen); });
        }
        ctx.OnBoth([&](Canvas& c) { LineToDevice(c, next.x, next.y, r); });
        last = next;
        moved = true;
    }
    // A line within one pixel still shows: one pixel long.
    if (!moved) ctx.OnBoth([&](Canvas& c) { LineToDevice(c, last.x + int(std::ceil(r)), last.y, r); });
    // After dashing, the pen goes back to the curve colour for the next line.
    if (ctx.Strict) ctx.OnBoth([&](Canvas& c) { c.SetPenColour(colour); });
}

}  // namespace

PlotResult PlotImplicitContour(PlotContext& ctx) {
    if (!ctx.FormulaReady || ctx.Parser == nullptr) return PlotResult::Done;
    if (ctx.View.PlotWidth <= 0 || ctx.View.PlotHeight <= 0) return PlotResult::Done;
    if (!(ctx.View.XRange > 0) || !(ctx.View.YRange > 0)) return PlotResult::Done;
    BusyCursorScope cursor(ctx.Host);
    // Refined down to device pixels at the picture's ratio.
    const double r = ctx.Ratio();
    ParserField field(ctx, r);
    ContourLines lines;
    // The grid is the plot size in device pixels, rounded.
    const bool finished = TraceContour(field, int(std::lround(ctx.View.PlotWidth * r)),
                                       int(std::lround(ctx.View.PlotHeight * r)), lines);
    const Colour colour = SetCurvePen(ctx);
    // Lines traced before a stop are still drawn; Stopped is then returned and the family is not
    // advanced.
    for (const auto& line : lines.Lines) DrawLine(ctx, line, colour, r);
    for (const ContourPoint& dot : lines.Dots) DrawLine(ctx, {dot}, colour, r);
    if (!finished) return PlotResult::Stopped;
    if (ctx.Settings.FamilyActive && ctx.Host && !ctx.FamilyAdvanceDeferred) ctx.Host->AdvanceFamily();
    return PlotResult::Done;
}

PlotResult PlotImplicitComplete(PlotContext& ctx, const std::string& typedText, uint8_t relation,
                                TFormulaTrans& translator, const std::vector<std::string>& aliasLines) {
    if (!ctx.FormulaReady || ctx.Parser == nullptr) return PlotResult::Done;
    try {
        const std::string f = FunctionText(translator, typedText, relation, aliasLines, ctx.Settings.Degrees);
        if (f.empty()) return PlotResult::Done;
        ctx.Parser->SetExpression(f);
    } catch (const Exception&) {
        return PlotResult::Done;
    }
    return PlotImplicitContour(ctx);
}

void TranslateForContour(TFormulaTrans& translator, const std::string& text, uint8_t relation, bool degrees,
                         const std::function<void(const std::string&)>& compile) {
    translator.Degrees = degrees;
    translator.Root = false;
    translator.Instring = text;
    try {
        translator.Translate();
        // A relation solvable as typed is compiled from the translator's output and used as is.
        compile(translator.Outstring);
        return;
    } catch (const Exception&) {
        // Not solvable as typed: the slot holds F.
    }
    const std::string f = FunctionText(translator, text, relation, {}, degrees);
    // An exception from compiling F is not caught here.
    compile(f);
    translator.Instring = text;
    // The translator is left as if it had produced F, with no second function and ycount 2.
    translator.Outstring = f;
    translator.Root = false;
    translator.SecondFn.clear();
    translator.ycount = 2;
}

}  // namespace kurvo
