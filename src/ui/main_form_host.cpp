// The main window as the graph object's host, and its own commands.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <optional>

#include "admin/environment.h"
#include "expr/encoding.h"
#include "expr/errors.h"
#include "expr/real_format.h"
#include "expr/text_helpers.h"
#include "plot/graph_description.h"
#include "plot/graph_window.h"
#include "ui/button_icons.h"
#include "ui/graph_area.h"
#include "ui/help_browser.h"
#include "ui/accessible_names.h"
#include "ui/apply_button.h"
#include "ui/main_form.h"
#include "ui/message_boxes.h"
#include "ui/qimage_canvas.h"
#include "workspace/data_files.h"
#include "workspace/preset_lists.h"
#include "workspace/settings_file.h"

namespace kurvo {

namespace {
// Qt text is UTF-8, while the engine's strings are Cp1252. These two helpers convert at every
// boundary between the widgets and the engine.
QString FromEngine(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToEngine(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
// Long loops look at the event queue at most this often.
constexpr qint64 kPollIntervalMs = 4;

// A scoped counter. It raises the counter on construction and lowers it on destruction, even when
// an exception leaves the scope. Copying is deleted so each raise is matched by exactly one
// lowering.
struct DepthCount {
    explicit DepthCount(int& depth) : depth_(depth) { ++depth_; }
    ~DepthCount() { --depth_; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;
    int& depth_;
};

// Input that could start a command. While a plot runs it is dropped, so
// nothing re-enters the plot through the Escape polling.
bool IsUserInput(QEvent::Type type) {
    // Close is in the list, so the window cannot be closed from inside a poll. Drag and drop
    // events are dropped as well.
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}
}  // namespace

// ---- GraphHost ---------------------------------------------------------

std::string TMainForm::FormulaText() const { return ToEngine(formulaBox_->currentText()); }

void TMainForm::SetFormulaText(const std::string& text) { formulaBox_->setEditText(FromEngine(text)); }

std::string TMainForm::RelationText() const { return ToEngine(relationBox_->currentText()); }

// A field the window lacks reads as an empty string.
std::string TMainForm::ViewFieldText(ViewField field) const {
    const QLineEdit* edit = ViewFieldEdit(field);
    return edit ? ToEngine(edit->text()) : std::string();
}

void TMainForm::SetViewFieldText(ViewField field, const std::string& text) {
    if (QLineEdit* edit = ViewFieldEdit(field)) {
        edit->setText(FromEngine(text));
        // The caret goes to the start, so a long value shows its beginning.
        edit->setCursorPosition(0);
    }
}

bool TMainForm::HasTFields() const {
    // T bounds count as present only when both fields exist.
    return ViewFieldEdit(ViewField::TMin) && ViewFieldEdit(ViewField::TMax);
}

bool TMainForm::HasPlotStepField() const { return plotStep_ != nullptr; }

std::string TMainForm::PlotStepFieldText() const {
    // cleanText leaves out the spin box's prefix, suffix and surrounding spaces.
    return plotStep_ ? plotStep_->cleanText().toStdString() : std::string();
}

void TMainForm::ShowInformation(const std::string& text) {
    // The wait cursor is cleared before any box appears. The box's scope raises messageDepth_,
    // which lets the event filter pass the box's input even during polling.
    SetBusyCursor(false);
    const DepthCount box(messageDepth_);
    messages_->Information(FromEngine(text));
}

// Converts engine text from Cp1252 and then shows it through the UTF-8 path.
void TMainForm::ShowError(const std::string& text) { ShowUtf8Error(Cp1252ToUtf8(text)); }

void TMainForm::ShowUtf8Error(const std::string& text) {
    SetBusyCursor(false);
    const DepthCount box(messageDepth_);
    messages_->Error(QString::fromStdString(text));
}

bool TMainForm::AskYesNo(const std::string& text) {
    SetBusyCursor(false);
    const DepthCount box(messageDepth_);
    return messages_->Question(FromEngine(text));
}

bool TMainForm::EscapePressed() {
    // Throttled: within kPollIntervalMs of the last poll it returns false without looking at the
    // queue. Plot loops can therefore call it on every sample cheaply.
    if (pollClock_->elapsed() < kPollIntervalMs) return false;
    pollClock_->restart();
    // Keeps the window painting during a plot; the event filter lets no
    // input but Escape through, and resizes wait for the plot's end.
    Poll([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 2); });
    // The flag is cleared once read, so one Escape press stops one loop only.
    const bool pressed = escapeSeen_;
    escapeSeen_ = false;
    return pressed;
}

void TMainForm::Poll(const std::function<void()>& pump) {
    // Records which modal widget was active when polling began. The event filter holds input back
    // only while that same widget is active. The outer value is restored afterwards, so nested
    // polls each see their own.
    QPointer<QWidget> outer = pollModal_;
    pollModal_ = QApplication::activeModalWidget();
    ++pollDepth_;
    pump();
    --pollDepth_;
    pollModal_ = outer;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Input is held back only while a long loop polls the queue. A box or
    // file dialog opened by a command (from the window or a tool window)
    // runs its own loop and takes its input; Qt's modality keeps that
    // input away from the window.
    const bool polling = pollDepth_ > 0 && messageDepth_ == 0 &&
                         QApplication::activeModalWidget() == pollModal_.data();
    // Escape is noted even though the key itself is dropped. EscapePressed then reports it to the
    // running loop.
    if (polling && IsUserInput(event->type()) && !IsStopPress(event)) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escapeSeen_ = true;
        event->ignore();
        return true;
    }
    // Tooltips are swallowed when hints are turned off in the settings.
    if (event->type() == QEvent::ToolTip && graph_ && !graph_->Settings.ShowHints) return true;
    if (event->type() == QEvent::Paint && watched == area_ && !startupFinished_)
        QMetaObject::invokeMethod(
            this, [this] { FinishStartup(); }, Qt::QueuedConnection);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this && DropFiles(event)) return true;
    // Every window and dialog, as it first shows, names its unnamed
    // controls for screen readers.
    if (event->type() == QEvent::Show)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) NameUnnamedControls(w);
    // Declining the override lets the window's Undo shortcut have the key.
    if (event->type() == QEvent::ShortcutOverride && UndoKeyIsTheWindows(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The undo and redo keys act on the workspace from anywhere in the window, except
// in a field holding typing not yet plotted: there it undoes the typing.
bool TMainForm::UndoKeyIsTheWindows(QObject* watched, const QKeyEvent* key) const {
    // Returns true only for a line edit in this window, or a combo box's line edit, that holds no
    // unplotted typing and whose key matches a shortcut of the Undo or Redo action.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
    // For a combo box, the test looks at its line edit, not the box itself.
    if (auto* box = qobject_cast<QComboBox*>(widget)) edit = box->lineEdit();
    if (!edit || edit->isModified()) return false;
    const QKeySequence pressed(key->keyCombination());
    for (const char* caption : {"&Undo last action", "Redo"})
        if (const QAction* a = Action(caption))
            for (const QKeySequence& shortcut : a->shortcuts())
                if (!shortcut.isEmpty() && shortcut == pressed) return true;
    return false;
}

// Clearing the modified flags after a plot hands the undo keys back to the window for these
// fields.
void TMainForm::MarkFieldsPlotted() {
    if (formulaBox_) formulaBox_->lineEdit()->setModified(false);
    for (QLineEdit* field : viewFields_)
        if (field) field->setModified(false);
    if (plotStep_)
        if (auto* edit = plotStep_->findChild<QLineEdit*>()) edit->setModified(false);
}

void TMainForm::Beep() { QApplication::beep(); }

void TMainForm::SetBusyCursor(bool busy) {
    const bool showing = QApplication::overrideCursor() != nullptr;
    // Only one override is pushed, however often busy is requested.
    if (busy && !showing) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy)
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int TMainForm::GraphAreaWidth() const { return area_->width(); }
int TMainForm::GraphAreaHeight() const { return area_->height(); }
int TMainForm::ClientWidth() const { return area_->width(); }

std::unique_ptr<Canvas> TMainForm::CreatePicture(int width, int height) {
    const Colour background = graph_ ? graph_->Settings.BackgroundColour : 0xC0C0C0;
    // Width and height are at least 1. When the top bit of the background colour is set, the fixed
    // colour is used in its place.
    return std::make_unique<QImageCanvas>(std::max(1, width), std::max(1, height),
                                          background & 0x80000000u ? 0xC0C0C0 : background);
}

// A repaint drops the read-out's marks along with the old picture.
void TMainForm::RefreshFromPicture(const Canvas&, int, int) {
    area_->ClearMarks();
    // The graph description is refreshed for screen readers with each new picture.
    if (graph_) area_->setAccessibleDescription(FromEngine(DescribeGraphs(*graph_)));
}

const QImage* TMainForm::PictureImage() const {
    if (!graph_) return nullptr;
    // Null when there is no graph, or when the raster picture is not a QImageCanvas.
    const auto* canvas = dynamic_cast<const QImageCanvas*>(graph_->RasterPicture());
    return canvas ? &canvas->image() : nullptr;
}

// ---- commands ----------------------------------------------------------

void TMainForm::RunGuarded(const std::function<void()>& action) {
    // A plot runs the event loop between samples; commands that arrive
    // meanwhile would redraw a picture that is still being drawn.
    if (busyDepth_ > 0) return;
    ++busyDepth_;
    // A stale Escape from before the command must not stop the new one.
    escapeSeen_ = false;
    {
        // One command, one undo step when it changes the workspace.
        std::optional<TGraphWindow::UserAction> step;
        // The undo step lives for the action's scope and ends before the busy depth drops.
        if (graph_) step.emplace(*graph_);
        try {
            action();
        } catch (const std::exception& error) {
            // Only std::exception types are caught; they are shown as errors and the command ends
            // normally.
            ShowError(error.what());
        }
    }
    --busyDepth_;
    SetBusyCursor(false);
    area_->update();
    // A resize that arrived during the command was only recorded. It is queued here, once the
    // outermost command has ended.
    if (resizePending_ && busyDepth_ == 0) {
        resizePending_ = false;
        QueueResize();
    }
}

void TMainForm::PlotCommand() {
    RunGuarded([this] { graph_->PlotCommand(); });
    MarkFieldsPlotted();
}

void TMainForm::QueueResize() {
    // Coalesces resizes: while a call is queued, further requests add nothing, so a burst of
    // resize events leads to one ResizeGraph.
    if (resizeQueued_) return;
    resizeQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            resizeQueued_ = false;
            ResizeGraph();
        },
        Qt::QueuedConnection);
}

void TMainForm::ResizeGraph() {
    // Nothing happens before the window has been shown and is visible.
    if (!graph_ || !shown_ || !isVisible()) return;
    if (busyDepth_ > 0) {
        // Deferred until RunGuarded finishes the running command.
        resizePending_ = true;
        return;
    }
    WindowFlags& flags = graph_->Flags;
    flags.FullRepaint = true;
    // All graphs are replotted only when the Y scale is fixed.
    if (!graph_->Settings.AutoYScale) flags.ReplotAll = true;
    ResizePicture();
    RunGuarded([this] {
        // Redraw every graph into the new picture without adding a slot.
        graph_->Repaint();
    });
    // Both flags are cleared after the repaint, whether or not the repaint ran.
    flags.FullRepaint = false;
    flags.ReplotAll = false;
}

void TMainForm::ResizePicture() {
    if (auto* picture = dynamic_cast<QImageCanvas*>(graph_->RasterPicture())) {
        const int height = GraphAreaHeight();
        // A square graph takes the area's height for its width. An 800 by 600 area therefore gives
        // a 600 by 600 picture.
        const int width = graph_->Settings.SquareGraph ? height : GraphAreaWidth();
        const Colour background = graph_->Settings.BackgroundColour;
        picture->Resize(std::max(1, width), std::max(1, height),
                        background & 0x80000000u ? 0xC0C0C0 : background);
    }
}

void TMainForm::SaveSettings() {
    SettingsRecord& s = graph_->Settings;
    try {
        // If the window fields cannot be taken, the error is shown and the settings file is not
        // written.
        TakeWindowFields(*this, s);
    } catch (const Exception& error) {
        ShowError(error.what());
        return;
    }
    const std::string error = WriteSettingsFile(folders_.DataFolder, s);
    if (!error.empty()) ShowError(error);
}

void TMainForm::ImportExamples() {
    FinishStartup();
    const std::string error = kurvo::ImportExamples(folders_);
    if (!error.empty()) ShowError(error);
}

void TMainForm::AddFormulaToFile() {
    if (busyDepth_ > 0) return;  // a plot is running
    const QString remembered = formulaBox_->currentText();
    // The typed text is appended to the preset file for the current mode, converted to Cp1252.
    const std::string error = AppendPresetLine(folders_.DataFolder, Mode(), ToEngine(remembered));
    if (!error.empty()) {
        ShowError(error);
        return;
    }
    LoadPresetList();
    // The typed text is put back after the list reloads, so the box keeps what was typed.
    formulaBox_->setEditText(remembered);
}

void TMainForm::ToggleAutoYScale() {
    if (Busy()) return;
    SettingsRecord& s = graph_->Settings;
    // Toggling the Y scaling resets the newest graph slot to 0 and clears every slot's second
    // formula.
    s.AutoYScale = !s.AutoYScale;
    s.LastGraph = 0;
    for (auto& second : graph_->Slots.GraphSecondFormula) second.clear();
    graph_->Flags.ReplotAll = false;
    SetUpMode();
    BringIntoLineWithSettings();
}

void TMainForm::ToggleFlagAndReplot(bool SettingsRecord::*flag) {
    SettingsRecord& s = graph_->Settings;
    // flag is a pointer to one of the settings' bool members, so one method serves several
    // toggles.
    s.*flag = !(s.*flag);
    BringIntoLineWithSettings();
    RunGuarded([this] {
        graph_->Flags.FullRepaint = true;
        graph_->Flags.ReplotAll = true;
        graph_->Repaint();
        graph_->Flags.FullRepaint = false;
    });
}

void TMainForm::SetAngleMode(bool degrees) {
    // The angle mode is set on both the transform and the saved settings.
    graph_->Trans.Degrees = degrees;
    graph_->Settings.Degrees = degrees;
    BringIntoLineWithSettings();
}

void TMainForm::ShowCoordinateInfo(bool on) {
    SettingsRecord& s = graph_->Settings;
    s.ShowCoordinates = on;
    statusBar()->setVisible(on);
    if (on) {
        // Showing coordinates turns off the zoom and move modes.
        SetZoomInMode(false);
        SetMoveMode(false);
    }
    UpdateAreaCursor();
    RunGuarded([this] {
        graph_->Flags.ReplotAll = true;
        graph_->Flags.FullRepaint = true;
        graph_->Repaint();
        graph_->Flags.FullRepaint = false;
        // Draw the current formula again in its own slot.
        if (!graph_->Settings.AutoYScale) --graph_->Settings.LastGraph;
        // The current formula is then plotted after the full repaint.
        graph_->PlotCommand();
    });
}

void TMainForm::TypeCharacter(char c) {
    QLineEdit* edit = formulaBox_->lineEdit();
    const std::string text = ToEngine(edit->text());
    // Cp1252 keeps one byte per character, so the line edit's caret index serves as the index into
    // the converted string. For "sin(x)" with the caret at 4 and c = '2', the result is "sin(2x)"
    // with the caret at 5.
    const int caret = edit->cursorPosition();
    // The text is not cut at 255 characters by the insertion.
    const std::string result = text.substr(0, caret) + c + text.substr(caret);
    edit->setText(FromEngine(result));
    edit->setCursorPosition(caret + 1);
    edit->setFocus();
}

void TMainForm::ShowHelp(const QString& page) {
    // The help browser is created on first use from the program folder and kept.
    if (!help_) help_ = new HelpBrowser(HelpBrowser::FolderFor(folders_.ProgramFolder), this);
    help_->Open(page);
}

}  // namespace kurvo
