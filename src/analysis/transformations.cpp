/*
 * The points of the first data set (the lines before the first "#") are read, mapped and written
 * back as "x,y" texts. Each ApplyOnce parses or evaluates its fields, reads the points, maps every
 * point with one affine formula, draws a mirror line for the reflections and passes to Finish.
 * Finish writes the set back, counts the image and repaints. Out of memory and other exceptions
 * are caught, reported through the graph's host and returned as Failed. ApplyLoop repeats
 * ApplyOnce while Running and Continuous hold and each application succeeds.
 */
#include "analysis/transformations.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <tuple>

#include "expr/real_format.h"
#include "expr/text_helpers.h"
#include "plot/canvas.h"
#include "plot/graph_window.h"

namespace kurvo {

const char* const kFillInFieldsMessage = "Please fill in all the required fields.";
const char* const kAutoScalingMessage =
    "Transformations will only work will the auto_scaling button switched off.";

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr Colour kMirrorColour = 255;  // red

// This is the index of the first "#", or the line count when there is none, so the first set is
// lines [0, end).
size_t FirstSetEnd(const DataSetList& sets) {
    const auto& lines = sets.DataSetLines;
    return size_t(std::find(lines.begin(), lines.end(), "#") - lines.begin());
}

// Evaluates a formula field as the dialogs do: the graph's angle mode and
// constants, translated, then compiled and read.
long double EvaluateField(const TGraphWindow& graph, TFormulaTrans& trans, TParser& parser,
                          const std::string& text) {
    // The angle mode is set before translation so that trigonometric names are translated for
    // degrees.
    trans.Degrees = graph.Settings.Degrees;
    trans.Instring = text;
    trans.Translate();
    // The sixteen constants go into the parser's variables; letters the parser has no cell for are
    // skipped.
    for (int k = 0; k < 16; ++k)
        if (double* cell = parser.Var(kConstantLetters[k]))
            *cell = static_cast<double>(graph.Settings.Constants[size_t(k)]);
    parser.SetExpression(trans.Outstring);
    return parser.Value();
}

DataPoint ParseCentre(const std::string& text) {
    // The centre text is "a,b", split at its comma.
    return {ParseDataReal(BeforeComma(text)), ParseDataReal(AfterComma(text))};
}

// Clips the segment to [lo, hi] x [lo, hi] (Liang-Barsky); false when it
// misses the box. Keeps far-off mirror lines within pixel coordinates.
bool ClipSegment(long double& x0, long double& y0, long double& x1, long double& y1, long double lo,
                 long double hi) {
    // Liang-Barsky keeps the parameter range [t0, t1] of the segment that lies inside the box. For
    // (-100,0)-(100,0) against [-10, 10], the edge x = -10 raises t0 to 0.45 and x = 10 lowers t1
    // to 0.55, which gives (-10,0)-(10,0).
    long double t0 = 0, t1 = 1;
    const long double dx = x1 - x0, dy = y1 - y0;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {x0 - lo, hi - x0, y0 - lo, hi - y0};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge lies wholly outside it when q < 0.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const long double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    // The start is kept in temporaries because x0 and y0 are still needed for the end point.
    const long double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

// The mirror line from (xa, ya) to (xb, yb) in graph units, dotted red
// over the background colour, on the picture.
void DrawMirrorLine(TGraphWindow& graph, long double xa, long double ya, long double xb, long double yb) {
    Canvas* picture = graph.Picture();
    const GraphView& v = graph.View;
    // With no picture or a zero range nothing is drawn.
    if (!picture || v.XRange == 0 || v.YRange == 0) return;
    // Rows are flipped because pixel rows grow downward. With XMin 0, XRange 10 and PlotWidth 500,
    // x = 2 maps to column 100.
    auto column = [&](long double x) { return (x - graph.Settings.XMin) * v.PlotWidth / v.XRange; };
    auto row = [&](long double y) {
        return v.PlotHeight - (y - graph.Settings.YMin) * v.PlotHeight / v.YRange;
    };
    long double c0 = column(xa), r0 = row(ya), c1 = column(xb), r1 = row(yb);
    // Clipping to a box a few plot sizes wide keeps the rounded ends within int. A plot of 500 by
    // 400 gives a limit of 2016.
    const long double limit = 4.0L * std::max(v.PlotWidth, v.PlotHeight) + 16;
    // The sum is non-finite when any of the four coordinates is inf or NaN.
    if (!std::isfinite(c0 + r0 + c1 + r1) || !ClipSegment(c0, r0, c1, r1, -limit, limit)) return;
    picture->SetPenColour(kMirrorColour);
    picture->SetPenWidth(1);
    picture->SetPenStyle(PenStyle::Dot);
    picture->SetBrushColour(graph.Settings.BackgroundColour);
    picture->SetBrushStyle(BrushStyle::Solid);
    picture->MoveTo(int(std::lround(c0)), int(std::lround(r0)));
    picture->LineTo(int(std::lround(c1)), int(std::lround(r1)));
    // The pen is set back to solid for later drawing.
    picture->SetPenStyle(PenStyle::Solid);
}

// Counts the image, writes the points back and draws the data set at its
// new place over the kept picture.
// Applied, or Failed when the picture could not be drawn (its message was
// shown), so that a continuous run stops there.
ApplyResult Finish(TGraphWindow& graph, const std::vector<DataPoint>& points) {
    RewriteFirstDataSet(graph.DataSets, points);
    ++graph.DataSets.DataSetImageCount;
    // Clearing FullRepaint makes the repaint draw over the kept picture.
    graph.Flags.FullRepaint = false;
    return graph.Repaint() ? ApplyResult::Applied : ApplyResult::Failed;
}

// A step that cannot get memory stops the loop with this one message.
void ShowOutOfMemory(TGraphWindow& graph) { graph.Host().ShowError(kTransformationOutOfMemory); }

}  // namespace

std::vector<DataPoint> ReadFirstDataSet(const DataSetList& sets) {
    std::vector<DataPoint> points;
    const size_t end = FirstSetEnd(sets);
    // One point per line up to the first "#". ParseDataReal throws for a text that is not a
    // number, before anything is written.
    points.reserve(end);
    for (size_t i = 0; i < end; ++i) {
        const std::string& line = sets.DataSetLines[i];
        points.emplace_back(ParseDataReal(BeforeComma(line)), ParseDataReal(AfterComma(line)));
    }
    return points;
}

void RewriteFirstDataSet(DataSetList& sets, const std::vector<DataPoint>& points) {
    // Only as many lines as there are both points and set lines are rewritten.
    const size_t end = std::min(FirstSetEnd(sets), points.size());
    // Every line is made before any is replaced: running out of memory
    // part way leaves the set as it was.
    std::vector<std::string> lines(end);
    for (size_t i = 0; i < end; ++i) lines[i] = FormatDotReal(points[i].first) + "," + FormatDotReal(points[i].second);
    // Swapping needs no allocation, so this loop cannot fail part way.
    for (size_t i = 0; i < end; ++i) sets.DataSetLines[i].swap(lines[i]);
}

ReflectionLine ParseReflectionLine(const std::string& text) {
    // For "-x", m becomes "-", which gives -1, and c is empty, which gives 0. For "5" there is no
    // "x", so the line is y = 5.
    const std::string line = text.substr(0, 20);
    const size_t x = line.find('x');
    if (x == std::string::npos) return {0, ParseReal(line)};
    std::string m = line.substr(0, x);
    const std::string c = line.substr(x + 1);
    if (m.empty() || m == "+") m = "1";
    if (m == "-") m = "-1";
    return {ParseReal(m), c.empty() ? 0 : ParseReal(c)};
}

const char* ApplyLoop::Press() {
    // In continuous mode each press toggles Running, and the caption shows what the next press
    // does.
    if (Continuous) {
        Running = !Running;
        return Running ? "Stop" : "Apply";
    }
    Running = true;
    return "Apply";
}

bool TDescriptiveTransformation::CheckFields() {
    auto filled = [](std::initializer_list<const std::string*> fields) {
        return std::all_of(fields.begin(), fields.end(), [](const std::string* f) { return !f->empty(); });
    };
    // Enlargement needs only ScaleX because the same factor applies to both axes. kTranslation and
    // any unknown kind need the two shifts.
    switch (TransformationKind) {
        case kRotation: FieldsComplete = filled({&RotationCentre, &Angle}); break;
        case kEnlargement: FieldsComplete = filled({&ScaleCentre, &ScaleX}); break;
        case kStretch: FieldsComplete = filled({&ScaleCentre, &ScaleX, &ScaleY}); break;
        case kReflectInLine: FieldsComplete = filled({&LineText}); break;
        case kReflectInX: FieldsComplete = filled({&XLine}); break;
        default: FieldsComplete = filled({&ShiftX, &ShiftY}); break;
    }
    return FieldsComplete;
}

long double TDescriptiveTransformation::Evaluate(const std::string& text) {
    return EvaluateField(graph_, trans_, parser_, text);
}

ApplyResult TDescriptiveTransformation::ApplyOnce() {
    GraphHost& host = graph_.Host();
    graph_.DataSets.DataSetTransformed = true;
    // With automatic y scaling on, the application is refused with a message and the points are
    // left as they are.
    if (graph_.Settings.AutoYScale) {
        host.ShowInformation(kAutoScalingMessage);
        return ApplyResult::Refused;
    }
    try {
        // x' = p(x - a) + q(y - b) + a + e, y' = r(x - a) + s(y - b) + b + f
        long double p = 1, q = 0, r = 0, s = 1, a = 0, b = 0, e = 0, f = 0;
        bool mirrorX = false;
        long double lineC = 0;
        ReflectionLine line;
        switch (TransformationKind) {
            case kRotation: {
                long double theta = Evaluate(Angle);
                if (graph_.Settings.Degrees) theta = theta * kPi / 180;
                std::tie(a, b) = ParseCentre(RotationCentre);
                // This rotates anticlockwise about (a, b). At 90° about (0, 0), the point (1, 0)
                // goes to (0, 1).
                p = std::cos(theta), q = -std::sin(theta), r = std::sin(theta), s = std::cos(theta);
                break;
            }
            case kEnlargement:
            case kStretch: {
                const long double kx = Evaluate(ScaleX);
                const long double ky = TransformationKind == kStretch ? Evaluate(ScaleY) : kx;
                std::tie(a, b) = ParseCentre(ScaleCentre);
                // With centre (1, 1) and factor 2, the point (3, 1) gives u = 2 and becomes (5,
                // 1).
                p = kx, s = ky;
                break;
            }
            case kReflectInLine: {
                line = ParseReflectionLine(LineText);
                const long double theta = std::atan(line.m);
                // θ is the slope angle of the line. The matrix is (cos2θ, sin2θ; sin2θ, -cos2θ),
                // and e and f move the mirror off the origin. For y = 2 (m = 0, c = 2), f = 4, so
                // (3, 5) goes to (3, -5 + 4) = (3, -1).
                p = std::cos(2 * theta), q = std::sin(2 * theta), r = q, s = -p;
                e = -2 * line.c * std::cos(theta) * std::sin(theta);
                f = 2 * line.c * std::cos(theta) * std::cos(theta);
                break;
            }
            case kReflectInX:
                // The text is cut to 20 characters and read as a number rather than evaluated as a
                // formula. With c = 3, x = 1 becomes -1 + 6 = 5.
                lineC = ParseReal(XLine.substr(0, 20));
                p = -1, e = 2 * lineC;
                mirrorX = true;
                break;
            default:
                // Shifts are plain numbers too, not formulas.
                e = ParseReal(ShiftX), f = ParseReal(ShiftY);
                break;
        }
        // Every field has been converted before the points are read, so a bad field throws with
        // the data set untouched.
        std::vector<DataPoint> points = ReadFirstDataSet(graph_.DataSets);
        for (auto& [x, y] : points) {
            const long double u = x - a, w = y - b;
            x = p * u + q * w + a + e;
            y = r * u + s * w + b + f;
        }
        if (TransformationKind == kReflectInLine) {
            // A slanted mirror is drawn across the whole x range; the x = c mirror is drawn across
            // the y range.
            const long double x0 = graph_.Settings.XMin, x1 = graph_.Settings.XMax;
            DrawMirrorLine(graph_, x0, line.m * x0 + line.c, x1, line.m * x1 + line.c);
        } else if (mirrorX) {
            DrawMirrorLine(graph_, lineC, graph_.Settings.YMin, lineC, graph_.Settings.YMax);
        }
        return Finish(graph_, points);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(graph_);
        return ApplyResult::Failed;
    } catch (const std::exception& error) {
        host.ShowError(error.what());
        return ApplyResult::Failed;
    }
}

ApplyResult TMatrixTransformation::ApplyOnce() {
    try {
        // All four entries are evaluated before anything changes, so DataSetTransformed is set
        // only once they all succeed.
        const long double a = EvaluateField(graph_, trans_, parser_, A);
        const long double b = EvaluateField(graph_, trans_, parser_, B);
        const long double c = EvaluateField(graph_, trans_, parser_, C);
        const long double d = EvaluateField(graph_, trans_, parser_, D);
        graph_.DataSets.DataSetTransformed = true;
        std::vector<DataPoint> points = ReadFirstDataSet(graph_.DataSets);
        for (auto& [x, y] : points) {
            // u holds the new x because the new y still needs the old x. With a = 0, b = -1, c =
            // 1, d = 0, the point (1, 0) goes to (0, 1).
            const long double u = a * x + b * y;
            y = c * x + d * y;
            x = u;
        }
        return Finish(graph_, points);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(graph_);
        return ApplyResult::Failed;
    } catch (const std::exception& error) {
        graph_.Host().ShowError(error.what());
        return ApplyResult::Failed;
    }
}

}  // namespace kurvo
