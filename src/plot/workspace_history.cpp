#include "plot/workspace_history.h"

#include <utility>

namespace kurvo {

namespace {

bool SameSlots(const GraphSlots& a, const GraphSlots& b) {
    return a.GraphText == b.GraphText && a.GraphFormula == b.GraphFormula &&
           a.GraphSecondFormula == b.GraphSecondFormula && a.GraphRelationText == b.GraphRelationText &&
           a.GraphRelation == b.GraphRelation;
}

}  // namespace

bool WorkspaceState::SameWorkspace(const WorkspaceState& other) const {
    // The sample step is worked out again from the view by every repaint
    // (a resize changes it), so it is no change of the user's.
    SettingsRecord mine = Settings;
    mine.XStep = other.Settings.XStep;
    return mine == other.Settings && SameSlots(Slots, other.Slots) && DataSetLines == other.DataSetLines &&
           DataSetImageCount == other.DataSetImageCount && AxisLabelsField == other.AxisLabelsField &&
           DataSetsMenu == other.DataSetsMenu && DataSetsLoaded == other.DataSetsLoaded;
}

void WorkspaceHistory::Rebase(WorkspaceState now) { current_ = std::move(now); }

void WorkspaceHistory::Push(WorkspaceState state) {
    undo_.push_back(std::move(state));
    if (undo_.size() > kDepth) undo_.pop_front();
}

bool WorkspaceHistory::Record(WorkspaceState now) {
    if (current_ && current_->SameWorkspace(now)) {
        // Typing in the formula box is kept without a step.
        current_ = std::move(now);
        return false;
    }
    const bool step = current_.has_value();
    if (step) Push(std::move(*current_));
    redo_.clear();
    current_ = std::move(now);
    return step;
}

void WorkspaceHistory::MarkStep(WorkspaceState now) {
    Record(now);
    Push(std::move(now));
    redo_.clear();
}

std::optional<WorkspaceState> WorkspaceHistory::Undo(WorkspaceState now) {
    Record(std::move(now));
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(*current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    return current_;
}

std::optional<WorkspaceState> WorkspaceHistory::Redo(WorkspaceState now) {
    // A change since the last undo is a new action: it drops the redo steps.
    Record(std::move(now));
    if (redo_.empty()) return std::nullopt;
    Push(std::move(*current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    return current_;
}

}  // namespace kurvo
