// kurvo32 eval: translate, compile and evaluate one formula headless.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCommandLineOption>
#include <cmath>

#include "commands.h"
#include "data_folder.h"
#include "expr/encoding.h"
#include "expr/errors.h"
#include "expr/formula_trans.h"
#include "expr/parser.h"
#include "expr/real_format.h"
#include "ordered_args.h"
#include "plot/graph_window.h"
#include "workspace/program_version.h"

namespace kurvo::app {
namespace {

// Printed for -h and --help.
const char* kUsage =
    "Usage: kurvo32 eval [OPTIONS] TEXT\n"
    "Evaluates TEXT once and prints its value.\n\n"
    "  --engine           TEXT is engine syntax (SIN(X)*2); it is not translated\n"
    "  --degrees          translate trigonometric names for degrees\n"
    "  --var NAME=VALUE   set a variable (A..Z without F..L); may repeat; VALUE\n"
    "                     takes \".\" (and \",\" with --decimal-comma)\n"
    "  --show             also print the translation (translated:, second:, ycount:)\n"
    "  --decimal-comma    use \",\" as the decimal separator for this run\n"
    "  --data DIR         start as the graph window does from the data folder DIR:\n"
    "                     the constants and angle mode of sett.dat, the user\n"
    "                     functions f..l and the alias list of the mode\n"
    "  --version          print the program's version\n\n"
    "The constants (e = 2.718281828 and p = 3.141592654 unless sett.dat says\n"
    "otherwise) are set first, as in the graph window; --var overrides them.\n"
    "TEXT may start with \"-\" (-x^2); after \"--\" the argument is TEXT.\n"
    "Exit status: 0 value printed, 2 compile error or bad options, 3 undefined value.\n";

void PrintLine(const std::string& cp1252Text) {
    // The text is converted from CP1252 to UTF-8, and each carriage return becomes a line break on
    // output.
    std::string text = Cp1252ToUtf8(cp1252Text);
    for (char& c : text)
        if (c == '\r') c = '\n';
    std::printf("%s\n", text.c_str());
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "kurvo32 eval: %s\n", message.c_str());
    // Status 2 is the status the usage text gives for bad options.
    return 2;
}

// Only the parsers and the translator of the graph object are used; it
// never plots here.
class EvalHost : public GraphHost {
public:
    // Each member returns a fixed default. Messages sent to this host are dropped, and no picture
    // is ever made.
    std::string FormulaText() const override { return {}; }
    void SetFormulaText(const std::string&) override {}
    std::string RelationText() const override { return "y="; }
    std::string ViewFieldText(ViewField) const override { return "0"; }
    void SetViewFieldText(ViewField, const std::string&) override {}
    bool HasTFields() const override { return false; }
    bool HasPlotStepField() const override { return false; }
    std::string PlotStepFieldText() const override { return "256"; }
    void ShowInformation(const std::string&) override {}
    void ShowError(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    int GraphAreaWidth() const override { return 0; }
    int GraphAreaHeight() const override { return 0; }
    std::unique_ptr<Canvas> CreatePicture(int, int) override { return nullptr; }
};

// "." is always a decimal point here (scripts write 0.5), "," only with
// --decimal-comma; the value must be finite.
bool ParseVariableValue(const std::string& text, long double& value) {
    // The current separator is tried first. When that fails and the separator is not ".", the text
    // is tried again with "." and the separator is then restored, so "0.5" works even with
    // --decimal-comma.
    bool ok = TryParseReal(text, value);
    if (!ok && DecimalSeparator() != '.') {
        const char separator = DecimalSeparator();
        SetDecimalSeparator('.');
        ok = TryParseReal(text, value);
        SetDecimalSeparator(separator);
    }
    // A value beyond double's range turns infinite and is refused.
    return ok && std::isfinite(static_cast<double>(value));
}

bool HoldsRelation(const std::string& text) {
    // Only for a relation does --show print ycount.
    return text.find_first_of("=<>") != std::string::npos;
}

struct EvalRequest {
    bool engine = false, degrees = false, show = false;
    std::vector<std::pair<char, std::string>> vars;
    std::optional<std::string> dataDir;
    std::string text;
};

// The options in command-line order; an exit status when the run ends
// here (help, version, a bad option).
std::optional<int> ReadRequest(int argc, char** argv, EvalRequest& r) {
    QList<QCommandLineOption> options;
    for (const char* name : {"engine", "degrees", "show", "decimal-comma", "version"})
        options << QCommandLineOption(name);
    options << QCommandLineOption(QStringList{"h", "help"}) << QCommandLineOption("data", "", "DIR")
            << QCommandLineOption("var", "", "NAME=VALUE");
    const ParsedArgs parsed = ParseInOrder(argc, argv, options, {"h"});
    if (!parsed.error.empty()) return Fail(parsed.error + " (see kurvo32 eval --help)");
    std::vector<std::string> texts;
    // Options take effect in command-line order; the first -h or --version ends the run with
    // status 0.
    for (const OrderedArg& a : parsed.args) {
        if (a.option == "h") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a.option == "version") {
            std::printf("kurvo32 %s\n", kProgramVersion);
            return 0;
        } else if (a.option == "engine" || a.option == "degrees" || a.option == "show") {
            (a.option == "engine" ? r.engine : a.option == "degrees" ? r.degrees : r.show) = true;
        } else if (a.option == "decimal-comma") {
            SetDecimalSeparator(',');
        } else if (a.option == "data") {
            r.dataDir = a.value;
        } else if (a.option == "var") {
            // The "=" must be the second character: "a=2" passes, while "ab=2" and "=2" fail. The
            // parser checks the letter later.
            if (a.value.find('=') != 1) return Fail("--var needs NAME=VALUE with a one-letter name: " + a.value);
            r.vars.emplace_back(a.value[0], a.value.substr(2));
        } else {
            // Any argument that is not an option is TEXT, converted to CP1252.
            texts.push_back(Utf8ToCp1252(a.value));
        }
    }
    if (texts.empty()) return Fail("no TEXT given (see kurvo32 eval --help)");
    // Exactly one TEXT is allowed.
    if (texts.size() > 1) return Fail("only one TEXT may be given");
    r.text = texts.front();
    return std::nullopt;
}

// "" or the message of a variable that cannot be set.
std::string SetVariables(TParser& parser, const std::vector<std::pair<char, std::string>>& vars) {
    for (const auto& [name, value] : vars) {
        double* cell = parser.Var(name);
        // A letter the parser has no cell for is refused. For a repeated name the last value wins.
        if (!cell) return std::string("unknown variable ") + name;
        long double v;
        if (!ParseVariableValue(value, v)) return "--var: '" + value + "' is not a valid floating point value";
        *cell = static_cast<double>(v);
    }
    return {};
}

// The text as the formula box translates it; false after printing the
// translator's message.
bool TranslateText(TGraphWindow& graph, const EvalRequest& r, std::string& engineText) {
    try {
        graph.Settings.Degrees = r.degrees;
        // Aliases are resolved first, and then the text is cut to 255 characters before
        // translation.
        graph.Translate(graph.ResolveAlias(r.text).substr(0, 255));
    } catch (const Exception& e) {
        PrintLine(e.what());
        return false;
    }
    const TFormulaTrans& trans = graph.Trans;
    engineText = trans.Outstring;
    if (r.show) {
        PrintLine("translated: " + trans.Outstring);
        // A second function is printed only when the translator sets Root.
        if (trans.Root) PrintLine("second: " + trans.SecondFn);
        if (HoldsRelation(r.text)) PrintLine("ycount: " + std::to_string(trans.ycount));
    }
    return true;
}

int RunEval(int argc, char** argv) {
    EvalRequest r;
    if (const std::optional<int> status = ReadRequest(argc, argv, r)) return *status;

    // The graph object holds what the window starts with: the settings'
    // constants, the user functions its parsers call, the alias list.
    EvalHost host;
    TGraphWindow graph(host);
    if (r.dataDir) {
        const std::string error = ReadDataFolder(*r.dataDir, graph);
        if (!error.empty()) return Fail(error);
        // The angle mode of sett.dat adds to --degrees; it cannot turn it off.
        r.degrees = r.degrees || graph.Settings.Degrees;
    }
    // Constants are copied before SetVariables, so --var overrides them.
    graph.CopyConstantsToParsers();
    TParser& parser = graph.Parser(1);
    if (const std::string error = SetVariables(parser, r.vars); !error.empty()) return Fail(error);

    std::string engineText = r.text;
    // With --engine the text is compiled as given, without translation.
    if (!r.engine && !TranslateText(graph, r, engineText)) return 2;
    try {
        parser.SetExpression(engineText);
    } catch (const Exception& e) {
        PrintLine(e.what());
        return 2;
    }
    double value = 0;
    // A value that cannot be computed prints "undefined" and exits with 3.
    if (!parser.TryValue(value)) {
        std::printf("undefined\n");
        return 3;
    }
    PrintLine(FormatReal(value));
    return 0;
}

// Registers the eval command with its one-line summary and entry point.
Registration registration{{"eval", "evaluate a formula: kurvo32 eval [--engine] [--degrees] [--data DIR] [--var N=V]... TEXT", RunEval}};

}  // namespace
}  // namespace kurvo::app
