// The main window's data set commands: "&Open", "Save As &Dataset",
// "&Coordinate Sets", "&Delete Graphs", the "Data Marks" palette, and the
// "Data Sets" menu state. The dialogs are made on first use and kept.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QToolButton>

#include "admin/toolbar_record.h"
#include "plot/graph_window.h"
#include "ui/coordinates_dialog.h"
#include "ui/data_marks_dialog.h"
#include "ui/data_save_dialog.h"
#include "ui/delete_dialog.h"
#include "ui/main_form.h"
#include "workspace/data_files.h"
#include "workspace/data_sets.h"

namespace kurvo {

namespace {

// selectNameFilter in OpenFile matches a filter by its text, so this string must stay identical to
// the first entry of kOpenFilter for the "All supported" choice to be preselected.
const char kAllSupported[] = "All supported files (*.kvo *.csv *.txt *.sid *.tsv)";
const char kOpenFilter[] =
    "All supported files (*.kvo *.csv *.txt *.sid *.tsv);;Kurvo File (.kvo) (*.kvo);;CSV (*.csv);;"
    "Text (*.txt);;SID (*.sid);;TSV (*.tsv);;All files (*.*) (*)";

// Shows a kept dialog and also raises and activates it, so a dialog that is already open but
// hidden behind other windows comes to the front instead of staying where it is.
template <class Dialog>
void ShowKept(Dialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace

// Builds the TDataSets object on the graph on first use and hands back the same object on every
// later call. WorkspaceFile runs only at that first creation. graph_ must already exist, because
// it is dereferenced here.
TDataSets& TMainForm::DataSetCommands() {
    if (!dataSets_) {
        dataSets_ = std::make_shared<TDataSets>(*graph_);
        WorkspaceFile();  // takes the ".kvo" files of "&Open"
    }
    return *dataSets_;
}

// These accessors return null until the matching Show call has made the dialog.
TDataSaveDialog* TMainForm::DataSaveDialog() const { return dataSaveDialog_; }
TCoordinatesDialog* TMainForm::CoordinatesDialog() const { return coordinatesDialog_; }
TDeleteDialog* TMainForm::DeleteDialog() const { return deleteDialog_; }

// Hands dialogs a callable that runs their actions through RunGuarded, so their work obeys the
// same busy rule as the window's own commands. It captures this, so it must not be called after
// the form is gone.
std::function<void(const std::function<void()>&)> TMainForm::Guard() {
    return [this](const std::function<void()>& action) { RunGuarded(action); };
}

void TMainForm::WireDataSetEntries() {
    // Skips a caption that has no action. Otherwise it enables the action, marks it "built" and
    // connects its trigger with the form as context object, so Qt drops the connection when the
    // form is destroyed.
    auto bind = [this](const char* caption, auto&& slot) {
        QAction* a = Action(caption);
        if (!a) return;
        a->setEnabled(true);
        a->setProperty("built", true);
        connect(a, &QAction::triggered, this, slot);
    };
    bind("&Open", [this] { OpenFile(); });
    bind("Save As &Dataset", [this] { ShowDataSaveDialog(); });
    bind("&Coordinate Sets", [this] { ShowCoordinatesDialog(); });
    bind("&Delete Graphs", [this] { ShowDeleteDialog(); });
}

void TMainForm::OpenFile() {
    // Refused while a plot runs, because the busy depth is above zero.
    if (busyDepth_ > 0) return;
    FinishStartup();  // the examples in place before the dialog lists them
    QFileDialog dialog(this, "Open", NearestExistingFolder(dialogFolder_));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(kOpenFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectNameFilter(kAllSupported);
    dialog.setDefaultSuffix("csv");
    // Returns on Cancel. It also returns when no file was selected, so front() is never called on
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenNamedFile(dialog.selectedFiles().front());
}

void TMainForm::ShowDataSaveDialog() {
    if (busyDepth_ > 0) return;
    if (!dataSaveDialog_) {
        const Folders& f = folders_;
        // If InitialDirSet is true, saving starts in the documents folder itself; otherwise it
        // starts in a "Kurvo32" subfolder of it. For a documents folder D, that is D/Kurvo32. The
        // choice is made once, when the dialog is created.
        const QString folder = f.InitialDirSet ? f.DocumentsFolder : QDir(f.DocumentsFolder).filePath("Kurvo32");
        dataSaveDialog_ = new TDataSaveDialog(DataSetCommands(), Guard(), folder, this);
        // Each successful save reports its path to FileUsed, with false as the second argument.
        dataSaveDialog_->Saved = [this](const QString& path) { FileUsed(path, false); };
    }
    ShowKept(dataSaveDialog_.data());
}

void TMainForm::ShowCoordinatesDialog() {
    // Unlike the save dialog, this command has no busy check of its own. The dialog's actions
    // still pass through Guard.
    if (!coordinatesDialog_) coordinatesDialog_ = new TCoordinatesDialog(DataSetCommands(), Guard(), this);
    ShowKept(coordinatesDialog_.data());
}

void TMainForm::ShowDeleteDialog() {
    if (!deleteDialog_) deleteDialog_ = new TDeleteDialog(DataSetCommands(), Guard(), this);
    ShowKept(deleteDialog_.data());
}

TDataMarksDialog& TMainForm::DataMarks() {
    // The palette is built on the graph's settings and kept for later calls.
    if (!dataMarksDialog_) dataMarksDialog_ = new TDataMarksDialog(graph_->Settings, this);
    return *dataMarksDialog_;
}

void TMainForm::ShowDataMarks(int n) { DataMarks().ShowFor(n); }

// The menu and the two transformation toolbar buttons follow one switch. A button is enabled only
// when the menu is enabled and its matching action exists and is itself enabled. So a disabled
// transformation action keeps its button off even when enabled is true.
void TMainForm::DataSetsMenuChanged(bool enabled) {
    dataSetsMenu_->menuAction()->setEnabled(enabled);
    for (int entry : {toolbar::DescriptiveTransformations, toolbar::MatrixTransformations}) {
        QToolButton* button = EntryButton(entry);
        const QAction* action = Action(entry == toolbar::DescriptiveTransformations
                                           ? "Descriptive &Transformations"
                                           : "&Matrix Tranformations");
        if (button) button->setEnabled(enabled && action && action->isEnabled());
    }
}

}  // namespace kurvo
