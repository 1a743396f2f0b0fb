// The main window's workspace files: "Save as &KurvoFile", the "&Open" of
// ".kvo" files (through the data set commands' dispatch) and a file named
// on the command line.
#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

#include "expr/encoding.h"
#include "plot/graph_window.h"
#include "ui/families_dialog.h"
#include "ui/graph_area.h"
#include "ui/main_form.h"
#include "workspace/data_files.h"
#include "workspace/data_sets.h"
#include "workspace/recent_files.h"
#include "workspace/workspace_file.h"

namespace kurvo {

namespace {
// Saves and opens workspace files and keeps the recent-files list and dropped files in step with
// them. WorkspaceFile makes its TWorkspaceFile on first use and hooks its callbacks to this form.
// SaveGraphFile and OpenNamedFile run inside RunGuarded, and each success goes through FileUsed,
// which retitles the window for workspace files and adds the path to the recent list. The recent
// list is loaded on first use, and paths no longer on disk are reported as they are dropped. The
// filter below is the save dialog's only choice.
const char kWorkspaceFilter[] = "Kurvo File (.kvo) (*.kvo)";
// Converts Qt's UTF-8 text to the engine's Windows-1252 before it is handed to ShowInformation.
std::string ToEngine(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
}  // namespace

// Made on first use, on top of the data set commands; its callbacks call back into this form.
TWorkspaceFile& TMainForm::WorkspaceFile() {
    if (workspaceFile_) return *workspaceFile_;
    workspaceFile_ = std::make_unique<TWorkspaceFile>(DataSetCommands());
    workspaceFile_->SettingsRestored = [this] { FollowRestoredSettings(); };
    // A workspace holding a family fills the Families dialog's fields and then draws the family
    // directly.
    workspaceFile_->ReplotFamily = [this](const std::string& count, const std::array<std::string, 16>& steps) {
        // The dialog shows what was drawn; OK's own guard would refuse, as
        // the open already runs guarded.
        FamiliesDialog()->SetFields(count, steps);
        graph_->DefineFamily(count, steps);
    };
    return *workspaceFile_;
}

// Recomputes the mode controls from the restored settings and resolves the background colour
// before building the QColor, then resizes the picture.
void TMainForm::FollowRestoredSettings() {
    modeControls_ = StartingModeControls(graph_->Settings);
    AfterModeSwitch();
    const Colour c = ResolveColour(graph_->Settings.BackgroundColour);
    area_->SetBackground(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    ResizePicture();
}

// Returns without wiring anything when the save entry is missing. Otherwise it puts Open Recent
// just above it, rebuilds that menu each time it is about to show, and lets the window take drops.
void TMainForm::WireWorkspaceEntries() {
    QAction* save = Action("Save as &KurvoFile");
    if (!save) return;
    save->setEnabled(true);
    save->setProperty("built", true);
    connect(save, &QAction::triggered, this, [this] { SaveGraphFile(); });

    auto* file = menuBar()->findChild<QMenu*>("&File");
    recentMenu_ = new QMenu("Open &Recent", file);
    recentMenu_->setObjectName("Open &Recent");
    recentMenu_->menuAction()->setObjectName("Open &Recent");
    recentMenu_->menuAction()->setProperty("noHotkey", true);
    file->insertMenu(save, recentMenu_);
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { BuildRecentMenu(); });
    setAcceptDrops(true);
}

void TMainForm::SaveGraphFile() {
    // Ignored while a guarded command is running.
    if (busyDepth_ > 0) return;
    QFileDialog dialog(this, "Save as", NearestExistingFolder(dialogFolder_));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(kWorkspaceFilter);
    dialog.setDefaultSuffix("kvo");
    dialog.selectFile("KurvoFile");
    // A cancelled dialog or an empty selection saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().front();
    RunGuarded([this, path] {
        if (WorkspaceFile().Save(path)) FileUsed(path, true);
    });
}

// A .kvo suffix in any letter case opens as a workspace, and any other file goes to the data set
// commands; only a successful open is recorded.
void TMainForm::OpenNamedFile(const QString& path) {
    RunGuarded([this, path] {
        const bool workspace = QFileInfo(path).suffix().compare("kvo", Qt::CaseInsensitive) == 0;
        if (workspace ? WorkspaceFile().Open(path) : DataSetCommands().OpenFile(path)) FileUsed(path, workspace);
    });
}

// ---- recent files, the title and drops -----------------------------------

TRecentFiles& TMainForm::RecentFiles() {
    // Loaded from recent.txt in the data folder on the first call; the paths Load drops are
    // reported.
    if (!recent_) {
        recent_ = std::make_unique<TRecentFiles>(DataPath("recent.txt"));
        ReportDropped(recent_->Load());
    }
    return *recent_;
}

void TMainForm::ReportDropped(const QStringList& paths) {
    if (paths.isEmpty()) return;
    ShowInformation(ToEngine("These files are no longer there and were taken off the recent files:\n" +
                             paths.join("\n")));
}

void TMainForm::FileUsed(const QString& path, bool workspace) {
    // Only workspace files change the title; data sets leave it as it is.
    if (workspace) setWindowTitle(QFileInfo(path).fileName() + " - Kurvo32 Graph Editor");
    const std::string problem = RecentFiles().Add(path);
    if (!problem.empty()) ShowError(problem);
}

void TMainForm::BuildRecentMenu() {
    recentMenu_->clear();
    const QStringList& paths = RecentFiles().Paths();
    for (int i = 0; i < paths.size(); ++i) {
        // "&1" to "&9", then "1&0": a digit to press for each.
        const QString number = i < 9 ? "&" + QString::number(i + 1) : "1&0";
        const QString path = paths[i];
        // Ampersands in the path are doubled so they show as text instead of marking a shortcut
        // key.
        QAction* a = recentMenu_->addAction(number + "  " + QString(path).replace("&", "&&"));
        connect(a, &QAction::triggered, this, [this, path] {
            // A path that has gone since the menu was built is not opened; every missing path is
            // dropped from the list and reported instead.
            if (!QFileInfo(path).isFile()) {
                ReportDropped(RecentFiles().DropMissing());
                return;
            }
            OpenNamedFile(path);
        });
    }
    recentMenu_->setEnabled(!paths.isEmpty());
}

// Serves drag events as well as drops. Any drag carrying URLs is claimed (the result is true) but
// accepted only when some local file has one of the listed suffixes; only a Drop event opens the
// files, one after another.
bool TMainForm::DropFiles(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList paths;
    if (drop->mimeData()->hasUrls())
        for (const QUrl& url : drop->mimeData()->urls()) {
            const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
            if (url.isLocalFile() && QStringList{"kvo", "csv", "tsv", "txt", "sid"}.contains(suffix))
                paths << url.toLocalFile();
        }
    // A file dropped anywhere in the window opens; its URL never lands in
    // a field as text.
    if (drop->mimeData()->hasUrls()) {
        drop->setDropAction(Qt::CopyAction);
        paths.isEmpty() ? drop->ignore() : drop->accept();
    }
    if (event->type() == QEvent::Drop)
        for (const QString& path : paths) OpenNamedFile(path);
    return drop->mimeData()->hasUrls();
}

}  // namespace kurvo
