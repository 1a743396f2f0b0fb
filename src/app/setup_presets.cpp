// kurvo32 setup presets: the mode's preset formula list, as the formula box
// loads it, as "&Add formula to file" extends it, or as the Formulae dialog
// replaces it.
#include "expr/encoding.h"
#include "plot/graph_window.h"
#include "workspace/atomic_write.h"
#include "setup_dialogs.h"
#include "workspace/data_files.h"
#include "workspace/preset_lists.h"

namespace kurvo::app {
namespace {

// Implicit mode counts only outside Cartesian mode: when CartesianMode is set, the second flag is
// false whatever ImplicitMode holds.
GraphMode ModeOf(const SettingsRecord& s) { return {s.CartesianMode, !s.CartesianMode && s.ImplicitMode, s.Parametric}; }

// Rejects positional arguments and the combination of both options, makes at most one change, then
// reloads the list from the data folder and prints it.
int RunPresets(SetupContext& c) {
    if (!c.arguments.empty()) return SetupFail("presets", "unexpected argument '" + c.arguments.front() + "'");
    const bool add = c.options.isSet("add"), replace = c.options.isSet("replace");
    if (add && replace) return SetupFail("presets", "--add and --replace cannot be combined");
    const GraphMode mode = ModeOf(c.graph.Settings);

    std::vector<std::string> lines;
    if (add) {
        std::string text, lost;
        // Only an exact conversion to Windows-1252 is stored; characters with no byte there are
        // collected in lost and reported instead of being written as substitutes.
        if (!Utf8ToCp1252Exact(c.options.value("add").toStdString(), text, &lost))
            return SetupFail("presets", "--add cannot be stored: " + NotStorable(lost));
        // An empty message means the line was appended; any other message is shown and ends the
        // run before anything is printed.
        if (const std::string message = AppendPresetLine(c.dataFolder, mode, text); !message.empty()) {
            c.host.ShowError(message);
            return 1;
        }
    } else if (replace) {
        std::vector<std::string> box;
        const QString source = c.options.value("replace");
        // The replacement file is read before the list is loaded or written, so an unreadable file
        // leaves the stored list untouched.
        if (const FileResult r = ReadUserListFile(source, box); !r.ok())
            return SetupFail("presets", "cannot read " + r.message);
        // Showing the dialog loads the list first; its failure is reported,
        // and OK still writes the box.
        if (const std::string message = LoadPresetList(c.dataFolder, mode, lines); !message.empty())
            c.host.ShowError(message);
        if (const std::string message = SavePresetList(c.dataFolder, mode, box); !message.empty()) {
            c.host.ShowError(message);
            return 1;
        }
    }
    // lines may still hold the list loaded before the replacement, so it is emptied to print only
    // what the data folder now holds.
    lines.clear();
    if (const std::string message = LoadPresetList(c.dataFolder, mode, lines); !message.empty()) {
        c.host.ShowError(message);
        return 1;
    }
    for (const std::string& line : lines) PrintCp1252Line(line);
    // Any message shown during the run makes the status 1, even after a successful write, for
    // example a load error reported before the replacement was saved.
    return c.host.Messages() > 0 ? 1 : 0;
}

const SetupRegistration registration({
    "presets",
    "the preset formula list of a mode: show, add a formula, or replace it",
    "  --add TEXT          add TEXT as the list's last line (\"&Add formula to\n"
    "                      file\"); the list must exist\n"
    "  --replace FILE      the Formulae dialog: its text becomes FILE's lines\n"
    "                      (UTF-8 or Windows-1252), OK writes the list\n\n"
    "Prints the formula box's choices afterwards, one per line. The list of the\n"
    "mode is Cart.txt, Cartpara.txt (parametric), Polar.txt, ParaPol.txt\n"
    "(parametric polar) or Implic.txt. Exit status 1: \"Cannot open file PATH\",\n"
    "or \"File not found\" for --add.\n",
    [](QCommandLineParser& p) {
        p.addOption({"add", "Add a formula.", "TEXT"});
        p.addOption({"replace", "Replace the list.", "FILE"});
    },
    RunPresets,
    true,
});

}  // namespace
}  // namespace kurvo::app
