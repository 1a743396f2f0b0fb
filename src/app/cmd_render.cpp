// kurvo32 render: plot formulas headless, exactly as typed into the graph
// window one after another, and save the picture. The options are rows of
// RenderActions() (render_actions.h); this file holds the set-up options,
// the reading of the command line and the run.
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "commands.h"
#include "data_folder.h"
#include "expr/encoding.h"
#include "expr/real_format.h"
#include "headless_host.h"
#include "ordered_args.h"
#include "plot/graph_window.h"
#include "plot/settings_fields.h"
#include "plot/settings_record.h"
#include "render_actions.h"
#include "ui/qimage_canvas.h"
#include "workspace/atomic_write.h"
#include "workspace/program_version.h"

namespace kurvo::app {

// One table shared by every RenderActionRegistration. The function-local static is built on its
// first call, so registrations in other files' static initialisers can reach it whatever order
// those files are initialised in.
std::vector<RenderAction>& RenderActions() {
    static std::vector<RenderAction> rows;
    return rows;
}

// Splits at every comma with no trimming, so there is always one more part than there are commas.
// "a,,b" gives "a", "" and "b"; "1," gives "1" and ""; an empty text gives one empty part. The
// --view and --t checks count on this.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

namespace {

const char* kRenderUsage =
    "Usage: kurvo32 render [OPTIONS] [FORMULA...]\n"
    "Plots each FORMULA in turn, as if typed into the formula box and plotted,\n"
    "and writes the picture. Options apply to the formulas that follow them.\n\n";

// The command being run, for messages.
std::string commandName = "render";
// The rows of the command now running, its own rows first and then the shared table's.
// RunRenderCommand rebuilds it on each call, and RowOf and HelpText read it.
std::vector<const RenderAction*> rows;
const char* kTail =
    "\nA FORMULA may start with \"-\" (-x); after \"--\" every argument is a formula.\n"
    "Text is UTF-8 (x\xC2\xB2 works); numbers use \".\" as the decimal separator.\n"
    "Message boxes are printed on standard error; questions are answered No.\n"
    "Exit status: 0 every formula plotted, 1 a message box was shown (the picture\n"
    "is still written), 2 bad options or the picture could not be written.\n";

int Fail(const std::string& message) { return RenderFail(message); }

// Each comma-separated spelling as written, dashes included, e.g. "-h" and "--help".
QStringList Spellings(const RenderAction& row) { return QString(row.names).split(','); }
QString Bare(const QString& spelling) { return QString(spelling).remove(QRegularExpression("^-+")); }
// Spellings with the leading dashes removed, so "-h,--help" gives "h" and "help". Only the first
// of these is used to match rows by name.
QStringList Names(const RenderAction& row) {
    QStringList names;
    for (const QString& spelling : Spellings(row)) names << Bare(spelling);
    return names;
}

// Rows are sorted by helpOrder, and the stable sort keeps rows of equal order in the order they
// were gathered. The left column is two spaces, then the spellings joined by ", ", then the value
// name, padded out to column 23. For example, "  -h, --help" is 12 characters, so 11 spaces follow
// it. A left part of 23 or more characters puts the help on the next line instead, indented 23.
std::string HelpText(const std::string& usage, const std::string& tail) {
    // A sorted copy, so the shared list keeps its gathered order.
    std::vector<const RenderAction*> rows = kurvo::app::rows;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto* a, const auto* b) { return a->helpOrder < b->helpOrder; });
    std::string text = usage;
    const size_t column = 23;
    for (const RenderAction* row : rows) {
        std::string left = "  ";
        for (const QString& spelling : Spellings(*row)) left += spelling.toStdString() + ", ";
        left.resize(left.size() - 2);
        if (row->valueName) left += std::string(" ") + row->valueName;
        left += left.size() < column ? std::string(column - left.size(), ' ') : "\n" + std::string(column, ' ');
        std::string help = row->help;
        // Each further line of a multi-line help text is indented to the help column.
        for (size_t nl = help.find('\n'); nl != std::string::npos; nl = help.find('\n', nl + 1))
            help.insert(nl + 1, column, ' ');
        text += left + help + "\n";
    }
    // An empty tail means the default text about formulas and exit status.
    return text + (tail.empty() ? std::string(kTail) : tail);
}

// Accepts W, then x or X, then H, each from 16 to 10000. For "800x600", x is 3, the first strtol
// stops exactly at index 3 and the second stops at the end. The x + 1 == size test refuses "800x":
// there strtol reads no digits and leaves end on the terminator. "x600" reads a as 0 and fails the
// range check. On failure w and h are left unchanged.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != 0 || x + 1 == text.size()) return false;
    if (a < 16 || b < 16 || a > 10000 || b > 10000) return false;
    w = int(a);
    h = int(b);
    return true;
}

// The mode chosen on the command line, over the one in the settings.
void ApplyMode(const RenderSetup& o, SettingsRecord& s) {
    // --mode sets the cartesian and implicit flags, with polar leaving both false, and it clears
    // parametric. --parametric is applied afterwards, so "--parametric --mode polar" still ends up
    // parametric.
    if (o.mode) {
        s.CartesianMode = *o.mode == "cartesian";
        s.ImplicitMode = *o.mode == "implicit";
        s.Parametric = false;
    }
    if (o.parametric) s.Parametric = true;
}

const RenderAction* RowOf(const QString& name) {
    for (const RenderAction* row : rows)
        if (Names(*row).front() == name) return row;
    return nullptr;
}

}  // namespace

// Names the command from commandName, which RunRenderCommand sets first, so messages say print or
// render. Status 2 matches the exit status given in the help.
int RenderFail(const std::string& message) {
    std::fprintf(stderr, "kurvo32 %s: %s\n", commandName.c_str(), message.c_str());
    return 2;
}

std::unique_ptr<QGuiApplication> StartHeadlessGui(char* argv0) {
    // A QT_QPA_PLATFORM already set is kept; otherwise offscreen is used, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the message boxes; keep Qt's note about a
    // missing runtime folder (usual on a headless machine) out of it.
    static QtMessageHandler previous = nullptr;
    // previous is static so the capture-less lambda can still reach the handler it replaces, since
    // the lambda must convert to a plain QtMessageHandler function pointer. Every other message is
    // passed on to that handler.
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                         const QString& message) {
        if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
        if (previous) previous(type, context, message);
    });
    // QGuiApplication keeps references to argc and argv, so they are static and outlive the
    // returned application. Only the program name is passed, so Qt sees none of the command's
    // options.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv0, nullptr};
    return std::make_unique<QGuiApplication>(qtArgc, qtArgv);
}

// With --data, the mode is applied through ReadDataFolder's callback to the settings it reads.
// Without it, the mode goes onto graph.Settings as they stand. Either way the host's controls are
// then filled from the result. Returns "" or the message.
std::string StartRenderGraph(const RenderSetup& setup, HeadlessHost& host, TGraphWindow& graph) {
    if (setup.dataDir) {
        const std::string error =
            ReadDataFolder(*setup.dataDir, graph, [&setup](SettingsRecord& s) { ApplyMode(setup, s); });
        if (!error.empty()) return error;
    } else {
        ApplyMode(setup, graph.Settings);
    }
    host.FillControls(graph.Settings);
    return {};
}

int RunRenderCommand(int argc, char** argv, const RenderFinish& finish) {
    commandName = finish.name;
    // The command's own rows come first, then each shared row whose first name no own row already
    // uses.
    rows.clear();
    for (const RenderAction& row : finish.ownRows) rows.push_back(&row);
    // A command's own option replaces the table's option of that name
    // (table's --step H, render's --step NAME=TEXT).
    for (const RenderAction& row : RenderActions())
        if (std::none_of(finish.ownRows.begin(), finish.ownRows.end(),
                         [&row](const RenderAction& own) { return Names(own).front() == Names(row).front(); }))
            rows.push_back(&row);
    // Numbers on the command line and in the fields use ".".
    SetDecimalSeparator('.');
    QList<QCommandLineOption> options;
    for (const RenderAction* row : rows)
        options << (row->valueName ? QCommandLineOption(Names(*row), row->help, row->valueName)
                                   : QCommandLineOption(Names(*row), row->help));
    // Spellings without "--", such as "-o" or "-h", are handed to ParseInOrder bare, as short
    // names.
    QStringList shortNames;
    for (const RenderAction* row : rows)
        for (const QString& spelling : Spellings(*row))
            if (!spelling.startsWith("--")) shortNames << Bare(spelling);
    const ParsedArgs parsed = ParseInOrder(argc, argv, options, shortNames);
    if (!parsed.error.empty()) return Fail(parsed.error + " (see kurvo32 " + commandName + " --help)");
    // Help and version are answered before any option's parse runs, with exit status 0.
    if (parsed.Has("h")) {
        std::printf("%s", HelpText(finish.usage, finish.tail).c_str());
        return 0;
    }
    if (parsed.Has("version")) {
        std::printf("kurvo32 %s\n", kProgramVersion);
        return 0;
    }

    // First pass: only the parse functions run, filling setup before the GUI exists, and plain
    // arguments are just counted. A bad option therefore stops the run with status 2 before
    // anything is drawn. Once exitNow is set the run stops at once, e.g. with 0 for --list-fields,
    // and later options are not read.
    RenderSetup setup;
    for (const OrderedArg& a : parsed.args) {
        if (a.option.isEmpty()) {
            ++setup.formulas;
            continue;
        }
        const RenderAction* row = RowOf(a.option);
        if (!row->parse) continue;
        if (const std::string problem = row->parse(setup, a.value); !problem.empty()) return Fail(problem);
        if (setup.exitNow) return *setup.exitNow;
    }
    // The command's check runs after every option is parsed, so the position of -o on the line
    // does not matter.
    if (const std::string problem = finish.check(setup); !problem.empty()) return Fail(problem);

    // The application object lives until this function returns. The host takes its size from
    // --size and its pixel ratio from --scale.
    const auto app = StartHeadlessGui(argv[0]);
    HeadlessHost host(setup.width, setup.height);
    host.Ratio = setup.scale;
    TGraphWindow graph(host);
    if (const std::string problem = StartRenderGraph(setup, host, graph); !problem.empty()) return Fail(problem);

    RenderRun run{setup, host, graph};
    if (setup.formulas == 0) {
        // Nothing will be plotted: the empty graph as the window first shows it.
        graph.Flags.FullRepaint = graph.Flags.ReplotAll = true;
        graph.Repaint();
        graph.Flags.FullRepaint = graph.Flags.ReplotAll = false;
    }
    // The undo history is based on the state after set-up and the first paint, so --undo cannot
    // step back past it.
    graph.History.Rebase(graph.CaptureState());
    // Second pass over the same arguments in the same order: formulas are plotted and the options'
    // run functions act between them.
    for (const OrderedArg& a : parsed.args) {
        const bool workspace = a.option.isEmpty() && IsWorkspaceArgument(a.value);
        // A formula is typed into the box before the plot, as in the window,
        // so undoing the plot leaves it there.
        if (a.option.isEmpty() && !workspace) host.Formula = Utf8ToCp1252(a.value);
        // Each argument is one user action, one undo step when it changes
        // the workspace.
        const TGraphWindow::UserAction action(graph);
        if (workspace) {
            OpenWorkspaceArgument(run, a.value);
            continue;
        }
        if (a.option.isEmpty()) {
            run.formulaTexts.push_back(a.value);
            // takeNextFormula is a one-shot hook. std::exchange clears it before it runs, so the
            // next formula is plotted normally unless the hook sets a new one.
            if (run.takeNextFormula)
                std::exchange(run.takeNextFormula, nullptr)(run);
            else
                graph.PlotCommand();
            continue;
        }
        const RenderAction* row = RowOf(a.option);
        // Rows without a run function did all their work in the first pass.
        if (!row->run) continue;
        if (const std::string problem = row->run(run, a.value); !problem.empty())
            return Fail(Spellings(*row).front().toStdString() + ": " + problem);
    }

    // After every argument has been handled, the after-actions run in the order they were added;
    // the first problem stops the run with status 2.
    for (const auto& after : run.afterActions)
        if (const std::string problem = after(run); !problem.empty()) return Fail(problem);

    // 1 when any information, error or question box was counted, else 0. finish.run may return it
    // or a failure of its own.
    const int status = host.Informations + host.Errors + host.Questions > 0 ? 1 : 0;
    return finish.run(run, status);
}

namespace {

int RunRender(int argc, char** argv) {
    // The picture output is checked first; the animation output is checked only when that passes.
    const auto check = [](const RenderSetup& s) {
        const std::string problem = CheckPictureOutput(s);
        return problem.empty() ? CheckAnimationOutput(s) : problem;
    };
    const RenderFinish finish{"render", kRenderUsage, {}, check, [](RenderRun& run, int status) {
                                  // Frames asked for means an animation is written instead of the
                                  // single picture.
                                  if (run.setup.animateFrames > 0) return WriteRenderAnimation(run, status);
                                  const std::string problem = WriteRenderPicture(run);
                                  return problem.empty() ? status : Fail(problem);
                              },
                              {}};
    return RunRenderCommand(argc, argv, finish);
}

std::string ParseOutput(RenderSetup& s, const std::string& v) {
    s.output = v;
    return {};
}
std::string ParseSizeOption(RenderSetup& s, const std::string& v) {
    return ParseSize(v, s.width, s.height) ? std::string() : "--size needs WxH, each 16 to 10000 pixels";
}
std::string ParseMode(RenderSetup& s, const std::string& v) {
    if (v != "cartesian" && v != "polar" && v != "implicit") return "--mode needs cartesian, polar or implicit";
    s.mode = v;
    return {};
}
std::string ParseData(RenderSetup& s, const std::string& v) {
    s.dataDir = v;
    return {};
}
std::string ParseParametric(RenderSetup& s, const std::string&) {
    s.parametric = true;
    return {};
}
// Setting exitNow to 0 makes the first pass stop right here with status 0. Nothing is plotted, and
// options after this one are not read.
std::string ListFields(RenderSetup& s, const std::string&) {
    for (const auto& name : SettingsFieldNames()) std::printf("%s\n", name.c_str());
    s.exitNow = 0;
    return {};
}

// The helpOrder numbers place these rows among other files' rows in the help. The -h and --version
// rows have neither parse nor run; they exist to be recognised and listed, and RunRenderCommand's
// Has checks act on them.
const RenderActionRegistration setupRows({
    {"-o", "FILE", "output picture: .png, .bmp, .gif, .svg or .pdf", 10, ParseOutput, nullptr},
    {"--size", "WxH", "graph area in pixels (default 800x600)", 20, ParseSizeOption, nullptr},
    {"--mode", "MODE", "the graph mode: cartesian, polar or implicit", 80, ParseMode, nullptr},
    {"--parametric", nullptr,
     "the parametric switch (cartesian: x(t),y(t); polar:\n"
     "r(t),angle(t); the two functions separated by a comma)",
     90, ParseParametric, nullptr},
    {"--list-fields", nullptr, "print the settings field names and exit", 110, ListFields, nullptr},
    {"--data", "DIR",
     "read sett.dat, the user functions and the alias list\n"
     "of the mode from DIR (names matched without regard\n"
     "to case); without it the first-run defaults are used\n"
     "and no file is read or written",
     120, ParseData, nullptr},
    {"-h,--help", nullptr, "show this text", 1000, nullptr, nullptr},
    {"--version", nullptr, "show the program's version", 1010, nullptr, nullptr},
});

const Registration registration({"render", "plot formulas and save the picture (PNG, BMP, GIF, SVG, PDF)",
                                 RunRender});

}  // namespace
}  // namespace kurvo::app
