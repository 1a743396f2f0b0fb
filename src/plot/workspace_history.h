#pragma once
// The undo history of the graph window: the whole workspace (settings,
// view, graphs, data sets and formula box) as it stood before each of the
// last 100 user actions, and the states undone since the last action for
// redo. The window's hosts call Record after every user action; a step is
// kept only when the workspace changed, so a command that changes nothing
// costs no undo. Plain logic, shared by the window and `render`.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "plot/graph_slots.h"
#include "plot/settings_record.h"

namespace kurvo {

struct WorkspaceState {
    SettingsRecord Settings = DefaultSettings();
    long double XRange = 0, YRange = 0, TRange = 0;
    GraphSlots Slots;
    std::vector<std::string> DataSetLines;
    int32_t DataSetImageCount = 0;
    bool DataSetTransformed = false;
    std::string AxisLabelsField;
    bool DataSetsMenu = false;
    bool DataSetsLoaded = false;
    bool FormulaReady = false;
    PreviousViewRecord PreviousView;
    std::string PreviousFormulaText;
    std::string FormulaText;

    // What a user action changes. The formula box alone is typing, not a
    // step; the ranges and the previous view follow the settings.
    bool SameWorkspace(const WorkspaceState& other) const;
};

class WorkspaceHistory {
public:
    static constexpr size_t kDepth = 100;

    // The state to go back to, without a step (start-up, a window resize).
    void Rebase(WorkspaceState now);
    // Before and after an action: a step when the workspace changed (true;
    // the redo steps are then dropped), else the formula box taken over.
    bool Record(WorkspaceState now);
    // A step even when nothing in the state changed (a drawing over the
    // picture that undo takes away with a replot).
    void MarkStep(WorkspaceState now);
    // The state to restore, or none. `now` is recorded first, so a change
    // made outside an action is what the undo takes back.
    std::optional<WorkspaceState> Undo(WorkspaceState now);
    std::optional<WorkspaceState> Redo(WorkspaceState now);

    size_t UndoSteps() const { return undo_.size(); }
    size_t RedoSteps() const { return redo_.size(); }

private:
    void Push(WorkspaceState state);

    std::deque<WorkspaceState> undo_;
    std::vector<WorkspaceState> redo_;
    std::optional<WorkspaceState> current_;
};

}  // namespace kurvo
