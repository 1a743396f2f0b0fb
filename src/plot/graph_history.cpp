// The graph object's undo history: the workspace captured after every user
// action and put back by undo and redo (workspace_history.h).
#include <utility>

#include "plot/graph_window.h"
#include "plot/view_mapping.h"

namespace kurvo {

TGraphWindow::UserAction::UserAction(TGraphWindow& graph) : graph_(graph) {
    // A change made outside any action (a toggle of the window's own) is a
    // step of its own, and the formula box as this action finds it is part
    // of the state its undo brings back.
    if (graph_.actionDepth_++ == 0) graph_.RecordHistoryStep();
}

TGraphWindow::UserAction::~UserAction() {
    if (--graph_.actionDepth_ == 0) graph_.RecordHistoryStep();
}

WorkspaceState TGraphWindow::CaptureState() const {
    WorkspaceState s = CaptureWorkspace();
    s.FormulaText = host_.FormulaText();
    return s;
}

WorkspaceState TGraphWindow::CaptureWorkspace() const {
    WorkspaceState s;
    s.Settings = Settings;
    s.XRange = View.XRange;
    s.YRange = View.YRange;
    s.TRange = View.TRange;
    s.Slots = Slots;
    s.DataSetLines = DataSets.DataSetLines;
    s.DataSetImageCount = DataSets.DataSetImageCount;
    s.DataSetTransformed = DataSets.DataSetTransformed;
    s.AxisLabelsField = DataSets.AxisLabelsField;
    s.DataSetsMenu = DataSets.DataSetsMenu;
    s.DataSetsLoaded = Flags.DataSetsLoaded;
    s.FormulaReady = Flags.FormulaReady;
    s.PreviousView = PreviousView;
    s.PreviousFormulaText = PreviousFormulaText;
    return s;
}

void TGraphWindow::RecordHistoryStep() { History.Record(CaptureState()); }

void TGraphWindow::UndoLastAction() {
    if (auto state = History.Undo(CaptureState())) RestoreState(*state);
}

void TGraphWindow::RedoLastAction() {
    if (auto state = History.Redo(CaptureState())) RestoreState(*state);
}

void TGraphWindow::RestoreState(const WorkspaceState& s) {
    Settings = s.Settings;
    View.XRange = s.XRange;
    View.YRange = s.YRange;
    View.TRange = s.TRange;
    Slots = s.Slots;
    DataSets.DataSetLines = s.DataSetLines;
    DataSets.DataSetImageCount = s.DataSetImageCount;
    DataSets.DataSetTransformed = s.DataSetTransformed;
    DataSets.AxisLabelsField = s.AxisLabelsField;
    SetDataSetsMenu(s.DataSetsMenu);
    Flags.DataSetsLoaded = s.DataSetsLoaded;
    Flags.FormulaReady = s.FormulaReady;
    Flags.LoadedFromFile = false;
    Trans.Degrees = Settings.Degrees;
    if (StateRestored) StateRestored();

    RewriteViewFields(true);
    PreviousView = s.PreviousView;
    PreviousFormulaText = s.PreviousFormulaText;
    host_.SetFormulaText(s.FormulaText);

    // Every graph drawn again as it stands, without a new slot; a family's
    // members move the constants on, which are put back afterwards.
    Flags.FullRepaint = true;
    Flags.ReplotAll = true;
    Repaint();
    Flags.FullRepaint = false;
    Settings.Constants = s.Settings.Constants;
    History.Rebase(CaptureState());
}

}  // namespace kurvo
