// The undo history on its own: which actions make a step, the depth, and
// redo dropped by a new change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/workspace_history.h"

namespace kurvo {
namespace {

// A state told apart by one number, in the field an action of each kind
// changes.
WorkspaceState StateOf(int n) {
    WorkspaceState s;
    s.Settings.Constants[0] = n;
    return s;
}
int NumberOf(const WorkspaceState& s) { return int(s.Settings.Constants[0]); }

// Each case starts from state 1 with formula text "x", makes one change to a copy, and expects a
// single undo step only where the case says so. A change to the formula box text or to the sample
// step alone makes no step.
TEST(WorkspaceHistory, EachKindOfChangeIsOneStepAndTypingIsNone) {
    struct Case {
        const char* what;
        void (*change)(WorkspaceState&);
        bool step;
    } cases[] = {
        {"view", [](WorkspaceState& s) { s.Settings.XMax = 20; }, true},
        {"setting", [](WorkspaceState& s) { s.Settings.ShowGrid = !s.Settings.ShowGrid; }, true},
        {"graph", [](WorkspaceState& s) { s.Slots.GraphFormula[3] = "X"; }, true},
        {"relation", [](WorkspaceState& s) { s.Slots.GraphRelation[0] = kRelationLess; }, true},
        {"data set", [](WorkspaceState& s) { s.DataSetLines.push_back("1,2"); }, true},
        {"axis labels", [](WorkspaceState& s) { s.AxisLabelsField = "t,v"; }, true},
        {"formula box only", [](WorkspaceState& s) { s.FormulaText = "x+1"; }, false},
        {"sample step only", [](WorkspaceState& s) { s.Settings.XStep += 1; }, false},
        {"nothing", [](WorkspaceState&) {}, false},
    };
    for (const Case& c : cases) {
        WorkspaceHistory history;
        WorkspaceState before = StateOf(1);
        before.FormulaText = "x";
        // Rebase sets the starting state without adding an undo step, as the "nothing" case shows
        // by expecting zero steps afterwards.
        history.Rebase(before);
        WorkspaceState after = before;
        c.change(after);
        // Record reports whether it made a step, so its return value is checked against the case.
        EXPECT_EQ(history.Record(after), c.step) << c.what;
        EXPECT_EQ(history.UndoSteps(), c.step ? 1u : 0u) << c.what;
        // Undo is given the state now shown, which is the one a later redo would return to.
        const auto back = history.Undo(after);
        ASSERT_EQ(back.has_value(), c.step) << c.what;
        if (back) {
            EXPECT_TRUE(back->SameWorkspace(before)) << c.what;
            // Formula text makes no step of its own, yet the undone state still carries the "x" it
            // had before the change.
            EXPECT_EQ(back->FormulaText, "x") << c.what;
        }
    }
}

TEST(WorkspaceHistory, KeepsExactlyTheLastHundredSteps) {
    WorkspaceHistory history;
    history.Rebase(StateOf(0));
    // All 150 recorded states differ from one another, so each would make a step; only 100 of them
    // are kept.
    for (int n = 1; n <= 150; ++n) history.Record(StateOf(n));
    EXPECT_EQ(history.UndoSteps(), 100u);
    std::vector<int> seen;
    while (auto state = history.Undo(StateOf(int(150 - seen.size())))) seen.push_back(NumberOf(*state));
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.front(), 149);
    // The oldest reachable state is 50, so states 0 through 49 can no longer be reached.
    EXPECT_EQ(seen.back(), 50) << "the oldest steps are dropped first";
    // Every step that was undone can be redone.
    EXPECT_EQ(history.RedoSteps(), 100u);
}

TEST(WorkspaceHistory, RedoGoesForwardUntilANewChange) {
    struct Case {
        const char* what;
        std::vector<std::string> moves;  // "u", "r", or a number recorded
        int shown;                       // the state at the end
        size_t undo, redo;
    } cases[] = {
        {"undo twice", {"u", "u"}, 1, 0, 2},
        {"undo past the start", {"u", "u", "u"}, 1, 0, 2},
        {"undo then redo", {"u", "u", "r"}, 2, 1, 1},
        {"redo past the end", {"u", "r", "r"}, 3, 2, 0},
        {"a new change drops redo", {"u", "u", "7", "r"}, 7, 1, 0},
        {"a change outside an action is undone first", {"u", "5", "u"}, 2, 1, 1},
    };
    for (const Case& c : cases) {
        WorkspaceHistory history;
        // Each case begins at state 3, with two undo steps back to 1 and no redo.
        history.Rebase(StateOf(1));
        history.Record(StateOf(2));
        history.Record(StateOf(3));
        int shown = 3;
        for (const std::string& move : c.moves) {
            if (move == "u" || move == "r") {
                // Both calls get the shown state. When nothing is returned (past the start or the
                // end), the shown state stays as it was.
                const auto state = move == "u" ? history.Undo(StateOf(shown)) : history.Redo(StateOf(shown));
                if (state) shown = NumberOf(*state);
            } else if (move == "5") {
                // After one undo, the shown 2 becomes an unrecorded 5. The next Undo(5) returns 2
                // rather than 1, and the counts stay at one undo and one redo.
                shown = 5;  // changed, not yet recorded
            } else {
                shown = std::stoi(move);
                // Any other move records its number as a new change, which clears the redo steps.
                history.Record(StateOf(shown));
            }
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(history.UndoSteps(), c.undo) << c.what;
        EXPECT_EQ(history.RedoSteps(), c.redo) << c.what;
    }
}

TEST(WorkspaceHistory, AMarkedStepUndoesToTheSameWorkspace) {
    WorkspaceHistory history;
    history.Rebase(StateOf(1));
    // Going from base 1 to a mark at 2 gives two steps. The first undo lands on 2 itself, the same
    // workspace that was shown.
    history.MarkStep(StateOf(2));  // the change before it is its own step
    EXPECT_EQ(history.UndoSteps(), 2u);
    const auto same = history.Undo(StateOf(2));
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(NumberOf(*same), 2);
}

}  // namespace
}  // namespace kurvo
