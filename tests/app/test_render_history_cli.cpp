// kurvo32 render --undo and --redo: the history in command-line order, each
// argument one step, and --print-state showing the state after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace kurvo {
namespace {

// Returns `out` from the first occurrence of `key` to the end, or an empty string if `key` is
// absent. Lines printed before the formula box are left out of the comparison this way.
std::string StateFrom(const std::string& out, const std::string& key) {
    const size_t at = out.find(key);
    return at == std::string::npos ? std::string() : out.substr(at);
}

TEST(RenderHistory, UndoAndRedoInCommandLineOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* state;  // --print-state from "Formula=" on
    } cases[] = {
        {"a plot undone: its slot freed, the box as the plot found it",
         {"x", "x^2", "--undo"},
         "Formula=x^2\nLastGraph=0\nDataSetsLoaded=0\nDataSetImageCount=0\nDataSetsMenu=0\nGraph[0]=x:y=\n"},
        {"undo past the start changes nothing",
         {"--undo", "--undo"},
         "Formula=\nLastGraph=-1\nDataSetsLoaded=0\nDataSetImageCount=0\nDataSetsMenu=0\n"},
        {"redo after two undos",
         {"x", "x^2", "--undo", "--undo", "--redo"},
         "Formula=x^2\nLastGraph=0\nDataSetsLoaded=0\nDataSetImageCount=0\nDataSetsMenu=0\nGraph[0]=x:y=\n"},
        {"a new plot drops the redo steps",
         {"x", "x^2", "--undo", "sin(x)", "--redo"},
         "Formula=sin(x)\nLastGraph=1\nDataSetsLoaded=0\nDataSetImageCount=0\nDataSetsMenu=0\n"
         "Graph[0]=x:y=\nGraph[1]=sin(x):y=\n"},
        {"a deletion undone brings every graph back",
         {"x", "x^2", "--delete", "all-graphs", "--undo"},
         "Formula=x^2\nLastGraph=1\nDataSetsLoaded=0\nDataSetImageCount=0\nDataSetsMenu=0\n"
         "Graph[0]=x:y=\nGraph[1]=x^2:y=\n"},
        {"a data set undone",
         {"x", "--coords", "1,2", "--undo"},
         "Formula=x\nLastGraph=0\nDataSetsLoaded=0\nDataSetImageCount=0\nDataSetsMenu=0\nGraph[0]=x:y=\n"},
    };
    // --print-state goes last, so it shows the state after every undo and redo of the case.
    for (const Case& c : cases) {
        std::vector<std::string> args{"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--print-state");
        // In the first case the undone plot frees slot 1 while the formula box still holds x^2. In
        // the fourth case the new plot sin(x) clears the redo steps, so --redo changes nothing.
        const auto r = test::RunProgram(KURVO32_BIN, args);
        EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(StateFrom(r.out, "Formula="), c.state) << c.what;
    }
}

TEST(RenderHistory, ViewStepsAndTheDepth) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"typed view fields and the plot after them are one step",
         {"x", "--view", "-5,5,-5,5", "x^2", "--undo", "--print", "XMax", "--print", "LastGraph"},
         "XMax=10\nLastGraph=0\n"},
        {"a --set is one step",
         {"x", "--set", "XMax=3", "--set", "ShowGrid=0", "--undo", "--print", "XMax", "--undo", "--print", "XMax"},
         "XMax=3\nXMax=10\n"},
    };
    // No --print-state is added here, so the output is only the --print lines, in command-line
    // order.
    for (const Case& c : cases) {
        std::vector<std::string> args{"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // In the first case, a single --undo reverts both the --view and the x^2 plot. XMax
        // returns to 10 and only slot 0 remains.
        const auto r = test::RunProgram(KURVO32_BIN, args);
        EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
    }
    // 101 changes, 101 undos: the first change stays, its step the one dropped.
    std::vector<std::string> args{"render"};
    // Sets Constants[0] to 1, 2, ... 101 in turn, each --set being one history step.
    for (int n = 1; n <= 101; ++n) args.insert(args.end(), {"--set", "Constants[0]=" + std::to_string(n)});
    for (int n = 1; n <= 101; ++n) args.push_back("--undo");
    args.insert(args.end(), {"--print", "Constants[0]"});
    const auto r = test::RunProgram(KURVO32_BIN, args);
    // With 101 changes and the first step dropped, the history holds 100 steps. The last undo
    // finds nothing to revert, so the value stays 1.
    EXPECT_EQ(r.out, "Constants[0]=1\n") << r.err;
}

}  // namespace
}  // namespace kurvo
