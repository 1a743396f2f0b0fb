// Window creation and showing: the data folder's files in their fixed
// order, then the controls brought into line with the settings.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "admin/password_record.h"
#include "expr/encoding.h"
#include "expr/errors.h"
#include "expr/real_format.h"
#include "expr/text_helpers.h"
#include "plot/graph_window.h"
#include "plot/settings_checks.h"
#include "plot/trace.h"
#include "ui/button_icons.h"
#include "ui/graph_area.h"
#include "ui/main_form.h"
#include "ui/message_boxes.h"
#include "workspace/data_files.h"
#include "workspace/file_type_registration.h"
#include "workspace/folders.h"
#include "workspace/preset_lists.h"
#include "workspace/required_files.h"

// Builds the main window's state at creation and finishes it when the window first shows.
// CreateWindowState fixes the folders and copies in missing shipped files. It then reads the
// password, toolbar and settings files in that order, each through RequiredFiles with a serialized
// default, so the toolbars exist before the settings are applied and graph_ exists before its
// settings are stored. Problems are gathered in startupReports_ and shown together at the end.
// showEvent runs WindowShown only on the first show, and FinishStartup, guarded by
// startupFinished_, defers the example data sets and the desktop registration.
static void InitDataSetResources() { Q_INIT_RESOURCE(data_template); }

namespace kurvo {

namespace {
// Engine text is Windows-1252; it is converted to UTF-8 before Qt sees it, so characters outside
// ASCII in preset and relation lines keep their meaning.
QString FromEngine(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Builds a QColor from the packed red, green and blue parts; a value with the top bit set bypasses
// that and takes the palette's window colour.
QColor ToQColor(Colour c) {
    if (c & 0x80000000u) return QApplication::palette().color(QPalette::Window);  // system colour
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
}  // namespace

// The order matters: folders are fixed before any file is read, the toolbars are built from the
// toolbar record before the settings are applied (BringIntoLineWithSettings needs plotStep_ and
// viewFields_), and graph_ exists before ReadSettingsFile writes graph_->Settings.
void TMainForm::CreateWindowState() {
    // The folder set is derived from the programFolder option, or from the working folder when
    // that option is empty.
    folders_ = FixFolders(options_.programFolder.isEmpty() ? WorkingFolder() : options_.programFolder);
    // Runs before any Read*File call, so shipped files are already in DataFolder when they are
    // looked for.
    CompleteWorkingFolder();

    // When the user's folder record cannot be read, the examples are imported into the documents
    // folder if there is one; an import failure only adds a report and does not stop startup.
    if (!ReadUserFolders(folders_)) {
        if (!folders_.DocumentsFolder.isEmpty()) {
            const std::string error = kurvo::ImportExamples(folders_);
            if (!error.empty()) startupReports_.push_back(error);
        }
        dialogFolder_ = QDir(folders_.DocumentsFolder).filePath("Kurvo32") + "/";
    }

    ApplyInitialDirFile(folders_);
    dialogFolder_ = folders_.DocumentsFolder;

    // Each of these reads adds its own problems to startupReports_; nothing is shown until
    // ReportStartupProblems.
    ReadPasswordFile();
    ReadToolbarFile();
    // Uses toolbarRecord_ from the line above: the entries switched on decide which buttons, t
    // fields and spin field exist.
    BuildToolbars();
    dataSetsMenu_->menuAction()->setEnabled(false);

    // trace_ is built on *graph_, so graph_ is created first.
    graph_ = std::make_unique<TGraphWindow>(*this);
    trace_ = std::make_unique<TGraphTrace>(*graph_);
    // When the graph window restores a state it calls back here, so the mode controls, the
    // background and the picture size follow the restored settings.
    graph_->StateRestored = [this] { FollowRestoredSettings(); };
    // "Yes" to the no-plotable-points question comes while a plot command
    // runs; the zoom out follows as soon as that command has finished.
    graph_->ZoomOut = [this] { QTimer::singleShot(0, this, [this] { ZoomOut(); }); };

    ReadSettingsFile();
    // Derived only after the settings are read, so the controls match the stored mode.
    modeControls_ = StartingModeControls(graph_->Settings);

    // Whatever the settings file held, a session starts with no last graph (-1, which is tested as
    // >= 0 elsewhere), empty slots, no active family, the axis labels x and y, and cleared window
    // flags.
    graph_->Settings.LastGraph = -1;
    graph_->Slots = GraphSlots{};
    graph_->Settings.FamilyActive = false;
    graph_->Settings.XAxisLabel = "x";
    graph_->Settings.YAxisLabel = "y";
    graph_->Flags = WindowFlags{};

    // Fills the view fields, the plot step and the checked menu entries from the settings just
    // read; WindowShown runs it again.
    BringIntoLineWithSettings();
    SetUpMode();
    // The user function file depends on Mode().cartesian, so the mode is set up first.
    LoadUserFunctions();
    ApplyHotkeys();
    // Last step, so every problem gathered above is shown once, in the order it was met.
    ReportStartupProblems();
}

// Every shipped settings and list file that the working folder lacks; the
// user's own files stay as they are.
void TMainForm::CompleteWorkingFolder() {
    // Each problem CopyMissingFiles returns is queued instead of shown, because the window is not
    // up yet.
    for (auto& r : CopyMissingFiles(options_.templateFolder, folders_.DataFolder)) startupReports_.push_back(r);
}

// What the first frame does not need waits until it is painted: the
// example data sets (read only from the file dialogs) and, for a run from
// the build folder, the desktop entry.
void TMainForm::FinishStartup() {
    // Later calls return here; only the first call does the work.
    if (startupFinished_) return;
    startupFinished_ = true;
    // The resource is initialised through a function outside the namespace, as Q_INIT_RESOURCE
    // requires; this has to happen before the ":/datafiles_template" path below is read.
    InitDataSetResources();
    // Problems here go straight to ShowError instead of into startupReports_.
    for (auto& r : CopyMissingFiles(":/datafiles_template", QDir(folders_.ProgramFolder).filePath("Datafiles")))
        ShowError(r);
    // An executable named in the options takes precedence over the running program's own path.
    const QString executable =
        options_.executable.isEmpty() ? QCoreApplication::applicationFilePath() : options_.executable;
    // An installed program ships its desktop entry; only a build-folder run
    // registers itself.
    if (RunsFromBuildFolder(executable)) RegisterFileType(executable, BuildFolderIcon());
}

// pass.dat is read through RequiredFiles with the serialized first password as its default record,
// and the bytes returned are deserialized into passwordRecord_.
void TMainForm::ReadPasswordFile() {
    RequiredFiles files(folders_.DataFolder, options_.templateFolder);
    const auto bytes = SerializePassword(kFirstPassword);
    const auto record = files.Record("pass.dat", {bytes.begin(), bytes.end()});
    passwordRecord_ = DeserializePassword(record.data());
    for (const auto& r : files.Reports()) startupReports_.push_back(r);
}

// Same pattern as the password file: tbrcfg.dat with the serialized default toolbar as its default
// record.
void TMainForm::ReadToolbarFile() {
    RequiredFiles files(folders_.DataFolder, options_.templateFolder);
    const auto bytes = SerializeToolbar(DefaultToolbar());
    const auto record = files.Record("tbrcfg.dat", {bytes.begin(), bytes.end()});
    toolbarRecord_ = DeserializeToolbar(record.data());
    for (const auto& r : files.Reports()) startupReports_.push_back(r);
}

// Same pattern for sett.dat, followed by a check of the record that was read.
void TMainForm::ReadSettingsFile() {
    RequiredFiles files(folders_.DataFolder, options_.templateFolder);
    const auto bytes = Serialize(DefaultSettings());
    const auto record = files.Record("sett.dat", {bytes.begin(), bytes.end()});
    graph_->Settings = Deserialize(record.data());
    for (const auto& r : files.Reports()) startupReports_.push_back(r);
    // A damaged record is reported once and left in the file untouched.
    if (const std::string damage = SettingsDamage(graph_->Settings); !damage.empty()) {
        // The report ends with the file's path so the damaged file can be found; the session then
        // runs on the defaults.
        startupReports_.push_back(SettingsDamageReport(damage) + "\n\n" + files.PathOf("sett.dat").toStdString());
        graph_->Settings = DefaultSettings();
    }
    // The undo record starts out equal to the settings in use.
    graph_->UndoRecord = graph_->Settings;

    // Tool tips follow ShowHints through the window's event filter.
    graph_->Trans.Degrees = graph_->Settings.Degrees;
    // The preset file depends on Mode(), which reads the settings just stored.
    LoadPresetList();
}

// Fills the formula box from the mode's preset list and puts its first line in the edit text. A
// read error is shown and returns early, which leaves the box as it was.
void TMainForm::LoadPresetList() {
    const std::string name = PresetListFile(Mode());
    std::vector<std::string> lines;
    if (QFileInfo::exists(DataPath(name))) {
        const std::string error = kurvo::LoadPresetList(folders_.DataFolder, Mode(), lines);
        if (!error.empty()) {
            ShowError(error);
            return;
        }
    } else {
        // A missing list is restored from the shipped one, so the box is
        // never left empty.
        RequiredFiles files(folders_.DataFolder, options_.templateFolder);
        lines = files.Lines(name);
        for (const auto& r : files.Reports()) startupReports_.push_back(r);
    }
    // Cleared only once a list has been obtained; an empty list leaves an empty edit text.
    formulaBox_->clear();
    for (const auto& line : lines) formulaBox_->addItem(FromEngine(line));
    formulaBox_->setEditText(lines.empty() ? QString() : FromEngine(lines.front()));
}

// Pushes the settings into the controls. Setting the same values again changes nothing, which is
// why it runs both at creation and at first show.
void TMainForm::BringIntoLineWithSettings() {
    SettingsRecord& s = graph_->Settings;
    // The t fields exist only when the toolbar record switched them on.
    if (HasTFields()) {
        SetViewFieldText(ViewField::TMin, TGraphWindow::ViewFieldValueText(s.TMin));
        SetViewFieldText(ViewField::TMax, TGraphWindow::ViewFieldValueText(s.TMax));
    }
    SetViewFieldText(ViewField::XMin, TGraphWindow::ViewFieldValueText(s.XMin));
    SetViewFieldText(ViewField::XMax, TGraphWindow::ViewFieldValueText(s.XMax));
    SetViewFieldText(ViewField::YMin, TGraphWindow::ViewFieldValueText(s.YMin));
    SetViewFieldText(ViewField::YMax, TGraphWindow::ViewFieldValueText(s.YMax));
    // The ranges follow from the bounds: XMin -2 and XMax 3 give XRange 5.
    graph_->View.XRange = s.XMax - s.XMin;
    graph_->View.YRange = s.YMax - s.YMin;
    // plotStep_ is null when the toolbar record has no spin field.
    if (plotStep_) {
        int32_t step = 256;
        try {
            // A parsed value outside the spin box's range of 128 to 1000000 is clamped by QSpinBox
            // when it is set.
            step = ParseInt(PlotStepDigits(s.PlotStepText));
        } catch (const Exception&) {
            // A damaged step text keeps the default step.
        }
        plotStep_->setValue(step);
    }
    // The status bar and its menu check follow ShowCoordinates only when the coordinate entry is
    // on in the toolbar record.
    if (toolbarRecord_.Entries[toolbar::GraphCoordinates]) {
        statusBar()->setVisible(s.ShowCoordinates);
        Action("Show C&oordinate Info")->setChecked(s.ShowCoordinates);
    }
    Action("Show &Tangent to graph")->setChecked(s.ShowTangent);
    Action("S&nap Read-out to Graph")->setChecked(s.SnapToGraph);
    Action("Automatic &y-scaling")->setChecked(s.AutoYScale);
    Action("&Square x  and y axes")->setChecked(s.SquareAxes);
    Action(s.Degrees ? "De&grees" : "&Radians")->setChecked(true);
    Action("Plot D&erived Function")->setChecked(s.PlotDerivative);
    Action("Plot I&ntegral Function")->setChecked(s.PlotIntegral);
    Action("S&quare graph shape")->setChecked(s.SquareGraph);
    Action("&Parametric")->setChecked(s.Parametric);
    if (QToolButton* angle = EntryButton(toolbar::AngleMode))
        angle->setIcon(ButtonIcon(s.Degrees ? 10 : 26));
}

// Without a graph window, the default GraphMode is returned. Implicit counts only outside
// Cartesian mode: CartesianMode and ImplicitMode both true give cartesian alone.
GraphMode TMainForm::Mode() const {
    GraphMode mode;
    if (!graph_) return mode;
    mode.cartesian = graph_->Settings.CartesianMode;
    mode.implicit = !mode.cartesian && graph_->Settings.ImplicitMode;
    mode.parametric = graph_->Settings.Parametric;
    return mode;
}

// Checks the mode's menu entry, rebuilds the relation list and enables the range fields from the
// mode and from automatic y-scaling.
void TMainForm::SetUpMode() {
    const GraphMode mode = Mode();
    const char* caption = mode.cartesian ? "&Cartesian" : mode.implicit ? "&Implicit" : "&Polar";
    Action(caption)->setChecked(true);
    SetRelationItems();
    const bool autoY = graph_->Settings.AutoYScale;
    // tMode covers polar and any parametric plot, where the t bounds drive the curve.
    const bool tMode = !mode.cartesian || mode.parametric;
    if (HasTFields()) {
        viewFields_[0]->setEnabled(tMode || mode.implicit);
        viewFields_[1]->setEnabled(tMode || mode.implicit);
    }
    // For example, Cartesian, not parametric, with auto y on: tMode is false, so entries 2 and 3
    // are enabled and entries 4 and 5 are disabled.
    for (int i = 2; i < 4; ++i) viewFields_[i]->setEnabled(mode.implicit || !tMode || !autoY);
    for (int i = 4; i < 6; ++i) viewFields_[i]->setEnabled(mode.implicit || !autoY);
    EnableByMode();
}

// Keeps the previous index where the new list is long enough, or else takes the last entry: index
// 3 with two items gives 1. An empty Carttyp.txt gives min(index, -1), which clears the selection.
// Implicit mode leaves the box empty.
void TMainForm::SetRelationItems() {
    const GraphMode mode = Mode();
    // currentIndex is -1 on an empty box; max turns that into 0.
    const int index = std::max(0, relationBox_->currentIndex());
    relationBox_->clear();
    if (mode.implicit) return;
    if (mode.cartesian && !mode.parametric) {
        RequiredFiles files(folders_.DataFolder, options_.templateFolder);
        for (const auto& line : files.Lines("Carttyp.txt"))
            if (!line.empty()) relationBox_->addItem(FromEngine(line));
        for (const auto& r : files.Reports()) startupReports_.push_back(r);
    } else if (mode.cartesian) {
        relationBox_->addItem("x,y=");
    } else {
        relationBox_->addItem(mode.parametric ? FromEngine("r,\xF8=") : "r=");
    }
    relationBox_->setCurrentIndex(std::min(index, relationBox_->count() - 1));
}

// The file is chosen by Cartesian mode. An exception from the graph window is queued as a startup
// report, not shown at once.
void TMainForm::LoadUserFunctions() {
    RequiredFiles files(folders_.DataFolder, options_.templateFolder);
    userFunctions_ = UserFunctionExpressions(files.Lines(TranslatedUserFunctionFile(Mode().cartesian)));
    for (const auto& r : files.Reports()) startupReports_.push_back(r);
    try {
        graph_->SetUserFunctionExpressions(userFunctions_);
    } catch (const std::exception& error) {
        startupReports_.push_back(error.what());
    }
}

void TMainForm::ReportStartupProblems() {
    for (const auto& report : startupReports_) ShowError(report);
}

// QMainWindow's handler runs first; shown_ makes WindowShown a one-time step even when the window
// is hidden and shown again.
void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    WindowShown();
}

// Runs once, when the widgets have their real sizes. It syncs the controls again, puts the cursor
// after the formula text, loads the aliases (showing their problems at once), sets the background,
// sets up the mode and sizes the graph.
void TMainForm::WindowShown() {
    setWindowTitle("Kurvo32 Graph Editor");
    BringIntoLineWithSettings();
    formulaBox_->lineEdit()->setCursorPosition(formulaBox_->currentText().size());
    formulaBox_->setFocus();
    RequiredFiles files(folders_.DataFolder, options_.templateFolder);
    graph_->SetAliasLines(files.Lines(AliasListFile(Mode())));
    for (const auto& r : files.Reports()) ShowError(r);
    area_->SetBackground(ToQColor(graph_->Settings.BackgroundColour));
    SetUpMode();
    ResizeGraph();
    // Undo goes back no further than the window as it first shows.
    graph_->History.Rebase(graph_->CaptureState());
}

}  // namespace kurvo
