// The readers, "&Open" and "Save As &Dataset" of TDataSets.
#include <QByteArray>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "expr/errors.h"
#include "expr/real_format.h"
#include "expr/text_helpers.h"
#include "plot/data_set_plotter.h"
#include "plot/graph_window.h"
#include "workspace/atomic_write.h"
#include "workspace/data_files.h"
#include "workspace/data_sets.h"

namespace kurvo {

// Messages shown to the user by the readers and the export below.
const char kCannotReadKind[] = "Kurvo32 cannot read files of this kind.";
const char kNothingToPlot[] = "I have to have something to plot!";
const char kStepNotPositive[] = "The step must be greater than 0.";
const char kStepTooSmall[] = "The step is too small for this range.";
const char kExportNotThisMode[] =
    "Data sets can only be saved from Cartesian, polar or parametric graphs.";

namespace {

// Pi / 180.
constexpr long double kDegreesToRadians = 0.017453292519943296L;
// More points than any text editor or spreadsheet would open.
constexpr long double kMaxExportPoints = 1e7L;

// Left and right of the first `separator`; without one, "" and the line.
std::pair<std::string, std::string> SplitAt(const std::string& line, char separator) {
    // Only the first separator splits: "1\t2\t3" gives "1" and "2\t3".
    const size_t at = line.find(separator);
    if (at == std::string::npos) return {std::string(), line};
    return {line.substr(0, at), line.substr(at + 1)};
}

template <class Rewrite>
DataSetFileContent ReadLines(const std::vector<std::string>& fileLines, Rewrite rewrite) {
    DataSetFileContent content;
    // The loop reads at least once, and reading past the end of a file
    // gives an empty line.
    const size_t count = std::max<size_t>(fileLines.size(), 2);
    for (size_t i = 1; i < count; ++i) content.lines.push_back(rewrite(LineOr(fileLines, i)));
    // Each file's lines end with a "#" line after the last point.
    content.lines.push_back("#");
    return content;
}

}  // namespace

DataSetFileContent ReadCommaLines(const std::vector<std::string>& fileLines) {
    DataSetFileContent content = ReadLines(fileLines, [](const std::string& line) { return line; });
    content.labelsField = LineOr(fileLines, 0);
    content.xLabel = BeforeComma(content.labelsField);
    content.yLabel = AfterComma(content.labelsField);
    return content;
}

DataSetFileContent ReadTabLines(const std::vector<std::string>& fileLines) {
    DataSetFileContent content = ReadLines(fileLines, [](const std::string& line) {
        const auto [left, right] = SplitAt(line, '\t');
        // The first tab becomes a comma: "1\t2" gives "1,2", and a line with no tab, "5", gives
        // ",5" because SplitAt puts the whole line on the right.
        return left + "," + right;
    });
    const std::string header = LineOr(fileLines, 0);
    // Unlike a point line, a header without a tab is kept as it is, with no comma put in front.
    if (header.find('\t') != std::string::npos) {
        const auto [left, right] = SplitAt(header, '\t');
        content.labelsField = left + "," + right;
    } else {
        content.labelsField = header;
    }
    content.xLabel = BeforeComma(content.labelsField);
    content.yLabel = AfterComma(content.labelsField);
    return content;
}

TDataSets::TDataSets(TGraphWindow& graph) : graph_(graph) {
    // Both parsers get the graph as their host.
    first_.SetHost(&graph);
    second_.SetHost(&graph);
}

bool TDataSets::ReadDataSetFile(const QString& path, DataSetFileContent (*read)(const std::vector<std::string>&)) {
    // A data set has as many lines as it has points: only the byte bound
    // applies, and a file past it is refused rather than cut short.
    if (QFileInfo(path).size() > qint64(kMaxTextBytes)) {
        graph_.Host().ShowError(kCannotLoadDataSets);
        return false;
    }
    std::vector<std::string> lines;
    // Lines are cut to 255 characters, and the largest size_t lifts the line limit, which leaves
    // kMaxTextBytes as the only bound.
    const FileResult r = ReadTextLines(path, lines, 255, std::numeric_limits<size_t>::max());
    if (!r.ok()) {
        graph_.Host().ShowError(r.message);
        return false;
    }
    // The file is read into its own list and added only when every line
    // is a point: a bad line leaves the loaded sets and labels as they were.
    const DataSetFileContent content = read(lines);
    if (!DataSetLinesReadable(content.lines)) {
        // A failed read is shown with ShowError, while unreadable points use ShowInformation.
        graph_.Host().ShowInformation(kCannotLoadDataSets);
        return false;
    }
    AddFileContent(content);
    return true;
}

bool TDataSets::ReadCommaFile(const QString& path) { return ReadDataSetFile(path, ReadCommaLines); }

bool TDataSets::ReadTabFile(const QString& path) { return ReadDataSetFile(path, ReadTabLines); }

void TDataSets::AddFileContent(const DataSetFileContent& content) {
    DataSetList& sets = graph_.DataSets;
    // The labels are replaced by those of the latest file, while its lines are appended after the
    // sets already loaded.
    sets.AxisLabelsField = content.labelsField;
    graph_.Settings.XAxisLabel = content.xLabel;
    graph_.Settings.YAxisLabel = content.yLabel;
    sets.DataSetLines.insert(sets.DataSetLines.end(), content.lines.begin(), content.lines.end());
}

bool TDataSets::OpenFile(const QString& path) {
    // The suffix is compared in lower case, so "DATA.CSV" is read as a comma file.
    const QString kind = QFileInfo(path).suffix().toLower();
    // Without an OpenGraphFile handler a .kvo file falls through to the "cannot read" message.
    if (kind == "kvo" && OpenGraphFile) {
        OpenGraphFile(path);
        return true;
    }
    bool read = false;
    if (kind == "csv" || kind == "txt" || kind == "sid") {
        read = ReadCommaFile(path);
    } else if (kind == "tsv") {
        read = ReadTabFile(path);
    } else {
        // Counting a set that was never read would leave an empty "Data
        // Sets" menu enabled.
        graph_.Host().ShowInformation(kCannotReadKind);
        return false;
    }
    if (!read) return false;

    // The first repaint is full and replots everything; the second repaints once FullRepaint is
    // cleared.
    graph_.Flags.DataSetsLoaded = true;
    ++graph_.DataSets.DataSetImageCount;
    graph_.Flags.FullRepaint = true;
    graph_.Flags.ReplotAll = true;
    graph_.Repaint();
    graph_.Flags.FullRepaint = false;
    graph_.Repaint();
    // A bad line discards the sets during the repaint; the menu stays off.
    if (graph_.Flags.DataSetsLoaded) graph_.SetDataSetsMenu(true);
    return true;
}

// ---- export ------------------------------------------------------------

void TDataSets::PrepareSaveFields() {
    const SettingsRecord& s = graph_.Settings;
    SaveFields.step = "0.1";
    // T labels are used for everything except a plain Cartesian graph (not implicit, not
    // parametric). The range is taken from T for those and from X for the plain Cartesian graph.
    SaveFields.tLabels = !(s.CartesianMode && !s.ImplicitMode && !s.Parametric);
    SaveFields.start = FormatReal(SaveFields.tLabels ? s.TMin : s.XMin);
    SaveFields.end = FormatReal(SaveFields.tLabels ? s.TMax : s.XMax);
}

std::vector<std::string> TDataSets::ExportLines(const std::string& startText, const std::string& endText,
                                                const std::string& stepText, char separator) {
    const SettingsRecord& s = graph_.Settings;
    if (s.ImplicitMode) throw std::runtime_error(kExportNotThisMode);
    const double a = double(ParseReal(startText));
    const double b = double(ParseReal(endText));
    const double h = double(ParseReal(stepText));
    // Written as !(h > 0) so a NaN step is refused as well as zero or a negative one.
    if (!(h > 0)) throw std::runtime_error(kStepNotPositive);
    // The sum must grow at both ends of the range, or v = v + h stands
    // still and the loop never ends.
    if (a <= b && ((b - a) / h > kMaxExportPoints || !(a + h > a) || !(b + h > b)))
        throw std::runtime_error(kStepTooSmall);

    const std::string text = graph_.Host().FormulaText();
    auto translate = [this, &s](const std::string& formula, TParser& parser) {
        trans_.Degrees = s.Degrees;
        trans_.Root = false;
        trans_.Instring = formula;
        trans_.Translate();
        parser.SetExpression(trans_.Outstring);
        // Each of the 16 constants goes into the parser only where the parser has a cell for that
        // letter.
        for (int k = 0; k < 16; ++k)
            if (double* cell = parser.Var(kConstantLetters[k])) *cell = double(s.Constants[size_t(k)]);
    };
    const bool parametric = s.Parametric;
    if (parametric) {
        // A parametric formula is split at its outer comma: the first part goes to first_ and the
        // second to second_.
        translate(BeforeOuterComma(text), first_);
        translate(AfterOuterComma(text), second_);
    } else {
        translate(text, first_);
    }
    const bool polar = !s.CartesianMode;
    // Angles in degrees are turned into radians for cos and sin.
    const long double angleUnit = s.Degrees ? kDegreesToRadians : 1.0L;

    auto value = [](TParser& parser, long double& out) {
        try {
            out = parser.Value();
            return true;
        } catch (const Exception&) {
            // The program's expression errors drop the point; any other exception still leaves the
            // export.
            return false;  // an undefined point is left out
        }
    };
    std::vector<std::string> lines{std::string("x") + separator + "y"};
    // v grows by repeated addition, so rounding builds up: from 0 to 1 with step 0.1 the eleventh
    // value is 0.9999999999999999 in double, which is still within the range.
    for (double v = a; v <= b; v = v + h) {
        long double x = v, y = 0;
        // Both X and T hold v, so the formula is evaluated at v under either variable name.
        first_.X = first_.T = v;
        second_.T = v;
        bool ok = value(first_, y);
        if (ok && parametric) {
            long double other = 0;
            ok = value(second_, other);
            if (polar) {
                // Parametric polar: the first formula is the radius and the second the angle, in
                // the graph's angle unit.
                const long double r = y, angle = other * angleUnit;
                x = r * std::cos(angle);
                y = r * std::sin(angle);
            } else {
                // Parametric Cartesian: the two formulas give x and y.
                x = y;
                y = other;
            }
        } else if (ok && polar) {
            // Polar: the formula gives the radius at angle v.
            const long double r = y, angle = v * angleUnit;
            x = r * std::cos(angle);
            y = r * std::sin(angle);
        }
        // A point where either formula fails is left out; FormatDotReal writes "." decimals.
        if (ok) lines.push_back(FormatDotReal(x) + separator + FormatDotReal(y));
    }
    return lines;
}

bool TDataSets::ExportDataSet(const QString& path, bool tabSeparated) {
    std::vector<std::string> lines;
    try {
        lines = ExportLines(SaveFields.start, SaveFields.end, SaveFields.step, tabSeparated ? '\t' : ',');
    } catch (const Exception& error) {
        graph_.Host().ShowError(error.what());
        return false;
    } catch (const std::exception& error) {
        graph_.Host().ShowInformation(error.what());
        return false;
    }
    QByteArray bytes;
    for (const std::string& line : lines) {
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n");
    }
    // The lines are written with CR LF, and the atomic write leaves an existing file as it was
    // when saving fails.
    const FileResult r = WriteFileAtomically(path, bytes);
    if (!r.ok()) {
        graph_.Host().ShowError(r.message);
        return false;
    }
    return true;
}

}  // namespace kurvo
