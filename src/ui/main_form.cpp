/*
 * The main window: it builds the graph area, the menus from the menu table and the popup, binds
 * commands to entries, and applies hot keys. The constructor sets up message boxes, the template
 * folder and the area's signals, then calls BuildMenus, then CreateWindowState, and last installs
 * an application-wide event filter. Menu entries start disabled and are enabled as bind connects
 * them. Each bound trigger runs inside a TGraphWindow::UserAction scope when a graph exists. Hot
 * keys pair with hotkeys.txt lines by position over hotkeyMenus_, skipping separators and
 * "noHotkey" actions, so extra entries carry that property.
 */
#include "ui/main_form.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <optional>
#include <type_traits>

#include "admin/hotkey_lines.h"
#include "admin/menu_table.h"
#include "admin/password_record.h"
#include "expr/encoding.h"
#include "expr/text_helpers.h"
#include "plot/graph_window.h"
#include "plot/trace.h"
#include "ui/about_box.h"
#include "ui/accessible_names.h"
#include "ui/button_icons.h"
#include "ui/graph_area.h"
#include "ui/explore_tools.h"
#include "ui/help_browser.h"
#include "ui/message_boxes.h"
#include "ui/print_dialog.h"
#include "ui/qimage_canvas.h"
#include "workspace/data_files.h"
#include "workspace/file_type_registration.h"
#include "workspace/folders.h"
#include "workspace/required_files.h"
#include "workspace/settings_file.h"
#include "workspace/recent_files.h"
#include "workspace/workspace_file.h"

// At global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void InitTemplateResources() { Q_INIT_RESOURCE(data_template); }

namespace kurvo {

namespace {

// The engine keeps text in Windows-1252 and Qt in UTF-8; these two convert between them.
QString FromEngine(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToEngine(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

}  // namespace

TMainForm::TMainForm(const Options& options)
    : options_(options), pollClock_(std::make_unique<QElapsedTimer>()) {
    // Injected message boxes take precedence; otherwise the form owns its own, and messages_
    // points at whichever is used.
    if (options_.messages) {
        messages_ = options_.messages;
    } else {
        ownMessages_ = std::make_unique<QtMessageBoxes>(this);
        messages_ = ownMessages_.get();
    }
    QApplication::setApplicationName("Kurvo32");
    setWindowIcon(ApplicationIcon());
    // With no template folder given, the embedded resource is registered and used instead.
    if (options_.templateFolder.isEmpty()) {
        InitTemplateResources();
        options_.templateFolder = ":/data_template";
    }
    InstallAccessibleNames();
    area_ = new GraphArea(this);
    area_->setAccessibleName("Graph");
    setCentralWidget(area_);
    // The area paints whatever DisplayImage returns at paint time.
    area_->PictureSource = [this] { return DisplayImage(); };
    connect(area_, &GraphArea::Resized, this, [this] { QueueResize(); });
    connect(area_, &GraphArea::LeftPressed, this, [this](const QPoint& p) { GraphMouseDown(p); });
    connect(area_, &GraphArea::MouseMoved, this, [this](const QPoint& p) { GraphMouseMove(p); });
    connect(area_, &GraphArea::LeftReleased, this, [this](const QPoint& p) { GraphMouseUp(p); });
    connect(area_, &GraphArea::EnterPressed, this, [this] { PlotCommand(); });
    connect(area_, &GraphArea::ViewKeyPressed, this, [this](int key, bool shift) { GraphViewKey(key, shift); });
    connect(area_, &GraphArea::ContextMenuWanted, this, [this](const QPoint& p) { popup_->popup(p); });
    BuildMenus();
    CreateWindowState();
    // Sees events for every widget of the application; the destructor removes it first, before
    // members are torn down.
    qApp->installEventFilter(this);
    pollClock_->start();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    // Released in this order explicitly: trace_ before graph_.
    trace_.reset();
    graph_.reset();
}

SettingsRecord& TMainForm::Settings() { return graph_->Settings; }

QString TMainForm::DataPath(const std::string& name) const {
    return DataFilePath(folders_.DataFolder, QString::fromStdString(name));
}

// ---- menus -------------------------------------------------------------

QAction* TMainForm::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut, bool built,
                             const char* label) {
    // The caption stays the entry's name (hotkeys.txt, Action()); the label
    // is what the menu shows.
    QAction* action = menu->addAction(label ? QString(label) : caption);
    // The object name keeps the table caption even when a label is shown; Action() and the hotkey
    // lines look entries up by it.
    action->setObjectName(caption);
    // PortableText, the same form the hotkey file uses.
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    // Features not built yet are listed but cannot be chosen.
    action->setEnabled(built);
    action->setProperty("built", built);
    // Every entry made here is recorded, popup ones too, so Action() can find them.
    actions_.push_back(action);
    return action;
}

const std::vector<std::string>& TMainForm::DataSetLines() const { return graph_->DataSets.DataSetLines; }

QAction* TMainForm::Action(const QString& caption) const {
    // Linear search; the first match wins, and null means no entry has that caption.
    for (QAction* a : actions_)
        if (a->objectName() == caption) return a;
    return nullptr;
}

void TMainForm::BuildMenus() {
    // Every entry comes from the menu table, listed but not choosable
    // until a command is bound to it.
    QMenuBar* bar = menuBar();
    std::vector<QMenu*> menus;
    // Menus keep the table's order, so positions name them below: 2 is Zooms, 3 takes the toolbar
    // commands, 4 the data sets, 5 the calculators.
    for (const MenuDef& def : MainMenus()) {
        QMenu* menu = bar->addMenu(def.Shown());
        menu->setObjectName(def.caption);
        for (const MenuEntryDef& e : def.entries) {
            if (e.IsSeparator())
                menu->addSeparator();
            else
                AddEntry(menu, e.caption, e.shortcut, false, e.label);
        }
        menus.push_back(menu);
        // Only menus marked for hot keys take part in hotkeys.txt.
        if (def.hotkeys) hotkeyMenus_.push_back(menu);
    }
    dataSetsMenu_ = menus[4];
    calculatorsMenu_ = menus[5];
    // Each entry is one user action: one undo step when it changes the workspace.
    auto bind = [this](const char* caption, auto&& slot) {
        QAction* a = Action(caption);
        a->setEnabled(true);
        a->setProperty("built", true);
        // The slot is copied into the connection. The UserAction is built before the slot runs and
        // destroyed after it, and only when graph_ exists at trigger time.
        connect(a, &QAction::triggered, this, [this, slot](bool on) {
            std::optional<TGraphWindow::UserAction> step;
            if (graph_) step.emplace(*graph_);
            // Chosen at compile time: slots that take a bool get the checked state, as Show
            // Coordinate Info does.
            if constexpr (std::is_invocable_v<decltype(slot), bool>)
                slot(on);
            else
                slot();
        });
        return a;
    };
    auto check = [this](const char* caption, QActionGroup* group = nullptr) {
        QAction* a = Action(caption);
        a->setCheckable(true);
        // An action group is exclusive by default, so one mode and one angle unit stay ticked.
        if (group) group->addAction(a);
        return a;
    };

    bind("Import Datafiles to Documents folder", [this] { ImportExamples(); });
    bind("E&xit", [this] { close(); });

    auto* modes = new QActionGroup(this);
    for (const char* caption : {"&Cartesian", "&Polar", "&Implicit"}) check(caption, modes);
    bind("&Cartesian", [this] { SwitchMode(true, false); });
    bind("&Polar", [this] { SwitchMode(false, false); });
    bind("&Implicit", [this] { SwitchMode(false, true); });
    check("&Parametric");
    bind("&Parametric", [this] { ToggleParametric(); });
    auto* angles = new QActionGroup(this);
    for (const char* caption : {"&Radians", "De&grees"}) check(caption, angles);
    bind("&Radians", [this] { SetAngleMode(false); });
    bind("De&grees", [this] { SetAngleMode(true); });
    for (const char* caption : {"Automatic &y-scaling", "Show C&oordinate Info", "Show &Tangent to graph",
                                "Plot D&erived Function", "Plot I&ntegral Function", "Zoom in",
                                "Move graph", "&Square x  and y axes", "S&quare graph shape"})
        check(caption);
    bind("Automatic &y-scaling", [this] { ToggleAutoYScale(); });
    bind("Show C&oordinate Info", [this](bool on) { ShowCoordinateInfo(on); });
    bind("Show &Tangent to graph", [this] { ToggleTangent(); });
    bind("Plot D&erived Function", [this] { ToggleFlagAndReplot(&SettingsRecord::PlotDerivative); });
    bind("Plot I&ntegral Function", [this] { ToggleFlagAndReplot(&SettingsRecord::PlotIntegral); });
    bind("&Add formula to file", [this] { AddFormulaToFile(); });

    bind("Zoom in", [this](bool on) { SetZoomInMode(on); });
    bind("Zoom out", [this] { ZoomOut(); });
    bind("Move graph", [this](bool on) { SetMoveMode(on); });
    bind("&Square x  and y axes", [this] {
        Settings().SquareAxes = !Settings().SquareAxes;
        RunGuarded([this] {
            // With a family shown, only the family is redrawn, and the full replot is skipped.
            if (Settings().FamilyActive) {
                graph_->RedrawFamily();
                return;
            }
            if (!Settings().AutoYScale) --Settings().LastGraph;
            graph_->Flags.FullRepaint = true;
            graph_->Flags.ReplotAll = true;
            graph_->PlotCommand();
        });
        BringIntoLineWithSettings();
    });
    bind("S&quare graph shape", [this] {
        Settings().SquareGraph = !Settings().SquareGraph;
        // The picture is resized before the repaint so the new shape is drawn; FullRepaint is
        // reset afterwards.
        ResizePicture();
        RunGuarded([this] {
            graph_->Flags.FullRepaint = true;
            graph_->Flags.ReplotAll = true;
            graph_->Repaint();
            graph_->Flags.FullRepaint = false;
        });
        BringIntoLineWithSettings();
    });
    bind("&Undo last action", [this] { RunGuarded([this] { graph_->UndoLastAction(); }); });
    // Beside undo, with fixed keys: hotkeys.txt matches its lines to the
    // menu table's entries by position, so it leaves this one out.
    auto* redo = new QAction("&Redo", this);
    redo->setObjectName("Redo");
    redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    redo->setProperty("noHotkey", true);
    redo->setProperty("built", true);
    menus[2]->addAction(redo);  // "&Zooms", whose last entry is undo
    actions_.push_back(redo);
    bind("Redo", [this] { RunGuarded([this] { graph_->RedoLastAction(); }); });

    bind("Kurvo &Help Contents", [this] { ShowHelp("index.html"); });
    bind("Kurvo Help &Tutorial", [this] { ShowHelp("tutorial.html"); });
    bind("&Calculators Help", [this] { ShowHelp("calculators.html"); });
    bind("&About", [this] { TAboutBox(this).exec(); });
    WireAdminEntries();

    popup_ = new QMenu(this);
    QAction* plot = AddEntry(popup_, "&Plot Graph");
    connect(plot, &QAction::triggered, this, [this] { PlotCommand(); });
    // The same undo action, with the same shortcut and handler, also sits in the popup.
    popup_->addAction(Action("&Undo last action"));
    popup_->addSeparator();
    // Kept out of the menu bar: hotkeys.txt matches its lines to the menu
    // bar's entries by position.
    connect(AddEntry(popup_, "Draw &Direction Field"), &QAction::triggered, this,
            [this] { DrawDirectionField(); });
    QAction* snap = AddEntry(popup_, "S&nap Read-out to Graph");
    snap->setCheckable(true);
    connect(snap, &QAction::triggered, this, [this](bool on) { Settings().SnapToGraph = on; });
    // Implicit mode only; the tick follows the setting, which Effects &
    // Settings changes too.
    QAction* complete = AddEntry(popup_, "Complete &Implicit Curves", {}, true, "Complete Implicit Cur&ves");
    complete->setCheckable(true);
    connect(complete, &QAction::triggered, this, [this](bool on) {
        Settings().CompleteImplicit() = on;
        RedrawAll();
    });
    // Refreshed each time before the popup opens, so a change made elsewhere shows.
    connect(popup_, &QMenu::aboutToShow, this, [this, complete] {
        complete->setVisible(Settings().ImplicitMode);
        complete->setChecked(Settings().CompleteImplicit());
    });
    popup_->addSeparator();
    connect(AddEntry(popup_, "&Copy Graph to Clipboard"), &QAction::triggered, this,
            [this] { CopyGraphToClipboard(); });
    connect(AddEntry(popup_, "&Save Settings"), &QAction::triggered, this, [this] { SaveSettings(); });
    WireOutputEntries();
    BindCalculatorEntries();
    BindAnalysisDialogs();
    WireDataSetEntries();
    WireWorkspaceEntries();
    WireEditors();
    // Made after all the menus and the undo and redo actions exist, since it looks them up by
    // name.
    explore_ = new TExploreTools(*this);
    AddToolbarOnlyCommands(menus[3]);
}

// The toolbar commands that had no menu entry, for the keyboard; kept out
// of hotkeys.txt, which counts the table's entries only.
void TMainForm::AddToolbarOnlyCommands(QMenu* menu) {
    menu->addSeparator();
    QAction* plot = Action("&Plot Graph");
    plot->setProperty("noHotkey", true);
    menu->addAction(plot);
    // 0xB2 and 0xB3 are ² and ³ in Windows-1252, the engine's text.
    const std::pair<const char*, char> signs[] = {{"Type S&quared Sign (\u00B2)", '\xB2'},
                                                   {"Type Cu&bed Sign (\u00B3)", '\xB3'}};
    for (const auto& [caption, sign] : signs) {
        QAction* a = AddEntry(menu, caption);
        a->setProperty("noHotkey", true);
        // The structured binding is copied into c so the lambda holds its own value.
        connect(a, &QAction::triggered, this, [this, c = sign] { TypeCharacter(c); });
    }
}

// One line per entry in the same order ApplyHotkeys reads, holding each entry's caption and its
// current shortcut.
std::vector<std::string> TMainForm::HotkeyFileLines() const {
    std::vector<std::string> lines;
    for (QMenu* menu : hotkeyMenus_)
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->property("noHotkey").toBool()) continue;
            lines.push_back(FormatHotkeyLine(
                {ToEngine(a->objectName()), ToEngine(a->shortcut().toString(QKeySequence::PortableText))}));
        }
    return lines;
}

void TMainForm::ApplyHotkeys() {
    RequiredFiles files(folders_.DataFolder, options_.templateFolder);
    // The current entries' lines are handed over with the file name; any reports join the startup
    // reports.
    const std::vector<std::string> lines = files.Lines("hotkeys.txt", HotkeyFileLines());
    for (const auto& r : files.Reports()) startupReports_.push_back(r);
    size_t next = 0;
    for (QMenu* menu : hotkeyMenus_)
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->property("noHotkey").toBool()) continue;
            // next counts the same entries as HotkeyFileLines, so the k-th counted entry takes the
            // k-th line.
            const std::string shortcut = ShortcutOfLine(LineOr(lines, next++));
            a->setShortcut(QKeySequence(FromEngine(shortcut), QKeySequence::PortableText));
        }
}

}  // namespace kurvo
