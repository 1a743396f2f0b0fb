// kurvo32 setup: the editor and administration dialogs from a script, for
// a teacher preparing many machines. Each dialog is shown, its fields set
// from the command line, and OK pressed; message boxes go to standard error.
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "commands.h"
#include "data_folder.h"
#include "expr/encoding.h"
#include "expr/real_format.h"
#include "plot/graph_window.h"
#include "plot/settings_record.h"
#include "ordered_args.h"
#include "setup_dialogs.h"
#include "workspace/data_files.h"

namespace kurvo::app {

// A function-local static is built on first use, so a dialog can be added from any file whatever
// order the static objects are built in; callers get it by reference and see every addition.
std::vector<SetupDialog>& SetupDialogs() {
    static std::vector<SetupDialog> dialogs;
    return dialogs;
}

// Appended to a dialog's --help text only when that dialog's modeOptions is set.
const char kModeOptionsUsage[] =
    "  --mode MODE         the graph mode: cartesian, polar or implicit (default:\n"
    "                      the mode of sett.dat)\n"
    "  --parametric        the parametric switch on\n";

namespace {

// Message boxes hold 8-bit text, converted to UTF-8 for the terminal. "Line one\r\nLine two"
// prints as "Line one  Line two", so a script can read one box per line.
void PrintMessage(const char* kind, const std::string& cp1252Text) {
    std::string text = Cp1252ToUtf8(cp1252Text);
    // One line per message box, however many lines its text has.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::fprintf(stderr, "%s: %s\n", kind, text.c_str());
}

const char kCommonUsage[] =
    "  --data DIR          the data folder (required); a missing sett.dat gives\n"
    "                      the settings of a first start\n"
    "  --help              show this text\n";

void PrintSetupHelp() {
    std::printf("Usage: kurvo32 setup DIALOG --data DIR [OPTIONS] [NAME=TEXT]...\n"
                "Runs one of the program's dialogs without a window: the dialog is shown,\n"
                "its fields are set from the command line and OK is pressed. Message boxes\n"
                "are printed on standard error, one line each. Text is UTF-8 on the command\n"
                "line; the files are written as the program writes them.\n\n"
                "Dialogs:\n");
    // The list is copied, so sorting it by name leaves the registry's order alone.
    auto dialogs = SetupDialogs();
    std::sort(dialogs.begin(), dialogs.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& d : dialogs) std::printf("  %-12s %s\n", d.name.c_str(), d.summary.c_str());
    std::printf("\nkurvo32 setup DIALOG --help shows a dialog's options.\n"
                "Exit status: 0 done, 1 a message box stopped the dialog, 2 bad options.\n");
}

// Runs on the record as it is read, before any dialog sees it. "polar" sets both mode flags false.
// Any --mode clears the parametric switch, and --parametric is applied after that, so "--mode
// polar --parametric" gives parametric polar. Without --mode the mode from sett.dat stays.
void ApplyModeOptions(const QCommandLineParser& options, SettingsRecord& s) {
    if (options.isSet("mode")) {
        const QString mode = options.value("mode");
        s.CartesianMode = mode == "cartesian";
        s.ImplicitMode = mode == "implicit";
        s.Parametric = false;
    }
    if (options.isSet("parametric")) s.Parametric = true;
}

int RunSetup(int argc, char** argv) {
    // main has already dropped the program name, so argv[0] is "setup" and argv[1] the dialog.
    // With nothing after "setup" the help is printed but the exit status is 2; an explicit --help
    // gives 0.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        PrintSetupHelp();
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    const auto& dialogs = SetupDialogs();
    const auto found = std::find_if(dialogs.begin(), dialogs.end(), [&](const auto& d) { return d.name == name; });
    if (found == dialogs.end()) {
        std::fprintf(stderr, "kurvo32 setup: unknown dialog '%s' (see kurvo32 setup --help)\n", name.c_str());
        return 2;
    }
    const SetupDialog& dialog = *found;

    // Numbers on the command line and in the files use ".".
    SetDecimalSeparator('.');
    // Qt gets only the program name, so it never sees or consumes the dialog options;
    // QCommandLineParser parses those below.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication app(qtArgc, qtArgv);

    QCommandLineParser options;
    // With this mode, "-data DIR" is read as "--data DIR" rather than as the single letters d, a,
    // t, a.
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options.addOption({{"h", "help"}, "Show the dialog's options."});
    options.addOption({"data", "The data folder.", "DIR"});
    if (dialog.modeOptions) {
        options.addOption({"mode", "The graph mode.", "MODE"});
        options.addOption({"parametric", "The parametric switch."});
    }
    if (dialog.addOptions) dialog.addOptions(options);
    // QCommandLineParser::parse skips the first entry as the program name, so this label stands in
    // that place and the real options start at argv[2].
    QStringList args{"kurvo32 setup " + QString::fromStdString(name)};
    for (int i = 2; i < argc; ++i) args << QString::fromUtf8(argv[i]);
    if (!options.parse(args)) return SetupFail(name, options.errorText().toStdString());
    if (options.isSet("help")) {
        std::printf("Usage: kurvo32 setup %s --data DIR [OPTIONS]\n%s\n\n%s%s%s", name.c_str(),
                    dialog.summary.c_str(), kCommonUsage, dialog.modeOptions ? kModeOptionsUsage : "",
                    dialog.usage.c_str());
        return 0;
    }
    if (!options.isSet("data")) return SetupFail(name, "--data DIR is required");
    // The mode text is checked before the data folder is read, because ApplyModeOptions takes any
    // word other than cartesian or implicit as polar.
    if (dialog.modeOptions && options.isSet("mode")) {
        const QString mode = options.value("mode");
        if (mode != "cartesian" && mode != "polar" && mode != "implicit")
            return SetupFail(name, "--mode needs cartesian, polar or implicit, not '" + mode.toStdString() + "'");
    }

    SetupHost host;
    TGraphWindow graph(host);
    const QString folder = options.value("data");
    // The callback changes the settings record while the folder is read, so the dialog starts from
    // sett.dat (or first-start settings) with the command-line mode already in place.
    const std::string problem = ReadDataFolder(folder.toStdString(), graph, [&](SettingsRecord& s) {
        if (dialog.modeOptions) ApplyModeOptions(options, s);
    });
    if (!problem.empty()) return SetupFail(name, problem);
    graph.CopyConstantsToParsers();

    // args.mid(1) drops the label added above and leaves the raw arguments in the order they were
    // typed, as OptionsInOrder needs; arguments is filled by the loop below.
    SetupContext context{options, folder, graph, host, {}, args.mid(1)};
    for (const QString& a : options.positionalArguments()) {
        std::string text, lost;
        // The dialogs store their fields in 8-bit files: refuse what they cannot hold.
        if (!Utf8ToCp1252Exact(a.toStdString(), text, &lost))
            return SetupFail(name, "'" + a.toStdString() + "' cannot be stored: " + NotStorable(lost));
        // Only arguments that convert without loss reach the dialog, so every entry in
        // context.arguments is 8-bit text.
        context.arguments.push_back(text);
    }
    // The dialog's own return value becomes the exit status: 0 done, 1 stopped by a message box, 2
    // bad options.
    return dialog.run(context);
}

const Registration registration({"setup", "run a dialog from a script: kurvo32 setup DIALOG --data DIR ...",
                                 RunSetup});

}  // namespace

// QCommandLineParser's lookups are made by name and do not show how options of different names
// were interleaved. The raw arguments are therefore parsed again with ParseInOrder, with every
// asked name taking a value, and only the asked names are kept, in the order typed.
std::vector<std::pair<QString, QString>> OptionsInOrder(const QStringList& raw, const QStringList& names) {
    // The options every dialog takes, then the asked ones, all with values
    // but help and the parametric switch; the parser already accepted them.
    QList<QCommandLineOption> options{{{"h", "help"}, ""}, {"data", "", "DIR"}, {"mode", "", "MODE"},
                                      {"parametric", ""}};
    for (const QString& name : names) options.append({name, "", "VALUE"});
    std::vector<QByteArray> bytes{"setup"};
    for (const QString& a : raw) bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    // bytes is complete before any data() pointer is taken, so no later push_back can reallocate
    // it and leave argv pointing at freed memory.
    for (QByteArray& b : bytes) argv.push_back(b.data());
    std::vector<std::pair<QString, QString>> out;
    for (const OrderedArg& a : ParseInOrder(int(argv.size()), argv.data(), options, {"h"}).args)
        if (names.contains(a.option)) out.emplace_back(a.option, QString::fromStdString(a.value));
    return out;
}

void SetupHost::ShowInformation(const std::string& text) {
    // The counters let a caller tell afterwards whether any box was shown.
    ++Informations;
    PrintMessage("Information", text);
}

void SetupHost::ShowError(const std::string& text) {
    ++Errors;
    PrintMessage("Error", text);
}

bool SetupHost::AskYesNo(const std::string& text) {
    ++Questions;
    // Always No, so a script never goes on with what a Yes would have done.
    PrintMessage("Question (answered No)", text);
    return false;
}

// Always returns 2, the exit status for bad options, so callers can write "return SetupFail(...)".
int SetupFail(const std::string& dialog, const std::string& message) {
    std::fprintf(stderr, "kurvo32 setup %s: %s\n", dialog.c_str(), message.c_str());
    return 2;
}

void PrintCp1252Line(const std::string& cp1252Text) { std::printf("%s\n", Cp1252ToUtf8(cp1252Text).c_str()); }

bool SplitField(const std::string& argument, char& name, std::string& text) {
    const size_t eq = argument.find('=');
    // Only a one-character name before the first "=" is accepted: "a=text" gives 'a' and "text",
    // and "f=x=1" gives 'f' and "x=1". "ab=1", "=x" and text without "=" all return false.
    if (eq != 1) return false;
    name = argument[0];
    text = argument.substr(2);
    return true;
}

}  // namespace kurvo::app
