/*
 * Reads and saves the user-defined function lines for the current mode. Reading copies the mode's
 * source file into the editor's fields. Saving first checks the source lines, then translates and
 * parses each field, then checks the translations. Only after all of that does it write the source
 * and translated files in one atomic step and hand the translations to the graph. A field that
 * fails any of these checks therefore leaves both files and the graph unchanged.
 */
#include "workspace/user_functions.h"

#include <vector>

#include "expr/errors.h"
#include "expr/formula_trans.h"
#include "expr/parser.h"
#include "plot/graph_window.h"
#include "workspace/atomic_write.h"
#include "workspace/mode_files.h"

namespace kurvo {

const char kFunctionsUnavailable[] = "Sorry Functions are not available in Parametric or Implicit modes.";

bool UserFunctionsAvailable(const SettingsRecord& s) { return !s.Parametric && !s.ImplicitMode; }

FileResult ReadUserFunctionSources(const QString& dataFolder, bool cartesian, UserFunctionFields& fields) {
    std::vector<std::string> lines;
    const QString path = FindInFolder(dataFolder, QString::fromStdString(UserFunctionSourceFile(cartesian)));
    FileResult r = ReadTextLines(path, lines);
    // The editor's message names the file it looked for.
    if (r.problem == FileProblem::Missing) r.message += "\n\n" + path.toStdString();
    if (!r.ok()) return r;
    // Field n takes line n of the file, so the file's line order is the fields' order.
    for (size_t n = 0; n < fields.size(); ++n) fields[n] = LineOr(lines, n);
    return r;
}

std::string SaveUserFunctions(TGraphWindow& graph, const QString& dataFolder, const UserFunctionFields& fields,
                              UserFunctionFields* translated) {
    const bool cartesian = graph.Settings.CartesianMode;
    // The dialog's own translator: the graph's keeps the formula box's
    // translation (its Root flag and second branch).
    TFormulaTrans trans;
    trans.Degrees = graph.Settings.Degrees;
    // Only lines the editor reads back whole are written.
    const auto linesProblem = [&](const std::string& name, const UserFunctionFields& lines) {
        const std::string problem = ListLinesProblem({lines.begin(), lines.end()});
        return problem.empty() ? problem : FileErrorText(FindInFolder(dataFolder, QString::fromStdString(name)), problem);
    };
    if (const std::string problem = linesProblem(UserFunctionSourceFile(cartesian), fields); !problem.empty())
        return problem;
    UserFunctionFields out;
    try {
        TParser check;
        for (size_t n = 0; n < fields.size(); ++n) {
            // Translate can set Root while handling one field, so it is cleared before each field
            // to keep that flag from carrying into the next.
            trans.Root = false;
            trans.Instring = fields[n];
            trans.Translate();
            out[n] = trans.Outstring;
            // A field whose translation is "()" is parsed as "(1)", so it passes the check, while
            // "()" itself is what gets written and handed to the graph.
            check.SetExpression(out[n] == "()" ? "(1)" : out[n]);
        }
    } catch (const Exception& error) {
        // A translation or parse error returns its message before either file is touched.
        return error.what();
    }

    // The two files are written together, so they never go out of step.
    const auto file = [&](const std::string& name, const UserFunctionFields& lines) {
        return FileBytes{FindInFolder(dataFolder, QString::fromStdString(name)),
                         TextLinesBytes(std::vector<std::string>(lines.begin(), lines.end()))};
    };
    // The translated lines get the same whole-line check under their own file's name, before
    // either file is written.
    if (const std::string problem = linesProblem(TranslatedUserFunctionFile(cartesian), out); !problem.empty())
        return problem;
    if (const FileResult r = WriteFilesAtomically(
            {file(UserFunctionSourceFile(cartesian), fields), file(TranslatedUserFunctionFile(cartesian), out)});
        !r.ok())
        return r.message;
    // The graph receives the expressions only after both files are on disk; if it throws here, the
    // files stay written and `translated` is left untouched.
    try {
        graph.SetUserFunctionExpressions(out);
    } catch (const Exception& error) {
        return error.what();
    }
    if (translated) *translated = out;
    return {};
}

}  // namespace kurvo
