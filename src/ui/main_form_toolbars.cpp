// The three toolbars, built from the toolbar record: the button bar
// (entries 0-30), the range bar (t, x and y fields) and the formula bar.
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>


#include "expr/encoding.h"
#include "plot/graph_window.h"
#include "ui/accessible_names.h"
#include "ui/button_icons.h"
#include "ui/field_width.h"
#include "ui/main_form.h"

namespace kurvo {

namespace {

// Builds the window's three top toolbars from the toolbar record and ties each button to the menu
// action it stands for. BuildToolbars tears down any earlier bars and resets entryButtons_,
// viewFields_ and plotStep_. It then adds the button bar only when one of its entries is on, the
// range bar with its fields in one unsplittable row, and the formula bar with the relation and
// formula boxes. AddButton picks the widget by entry kind and mirrors the action's enabled and
// checked state through its changed signal. The status bar panels are made once and kept across
// rebuilds.
QString FromEngine(const char* text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// Pixel widths: the plot button, the relation box's minimum, and the lower bound of a view field's
// maximum width.
constexpr int kPlotButtonWidth = 73;
constexpr int kRelationBoxWidth = 49;
constexpr int kFieldWidth = 65;

// The menu entry each toolbar button stands for.
const char* EntryCaption(int entry) {
    switch (entry) {
        case toolbar::OpenFile: return "&Open";
        case toolbar::PrintGraph: return "&Print";
        case toolbar::DeleteGraphs: return "&Delete Graphs";
        case toolbar::CartesianMode: return "&Cartesian";
        case toolbar::PolarMode: return "&Polar";
        case toolbar::ImplicitMode: return "&Implicit";
        case toolbar::ParametricSwitch: return "&Parametric";
        case toolbar::MatrixTransformations: return "&Matrix Tranformations";
        case toolbar::DescriptiveTransformations: return "Descriptive &Transformations";
        case toolbar::PlotCoordinates: return "&Coordinate Sets";
        case toolbar::ZoomOut: return "Zoom out";
        case toolbar::ZoomIn: return "Zoom in";
        case toolbar::MoveGraph: return "Move graph";
        case toolbar::Constants: return "&Constants";
        case toolbar::Families: return "Fa&milies";
        case toolbar::GraphCoordinates: return "Show C&oordinate Info";
        case toolbar::TangentToGraph: return "Show &Tangent to graph";
        case toolbar::PlotDerivative: return "Plot D&erived Function";
        case toolbar::PlotIntegral: return "Plot I&ntegral Function";
        case toolbar::AutoScaling: return "Automatic &y-scaling";
        case toolbar::SquareGraph: return "&Square x  and y axes";
        case toolbar::PlotGraph: return "&Plot Graph";
        case toolbar::SaveToFile: return "&Add formula to file";
        default: return nullptr;
    }
}

// A toolbar with optional lines along its top and bottom edges.
class LinedToolBar : public QToolBar {
public:
    LinedToolBar(const QString& name, QWidget* parent) : QToolBar(name, parent) {}
    // Set by NewBar before the first paint; changing them does not by itself repaint the bar.
    bool top = false;
    bool bottom = false;

protected:
    // The lines are drawn after the normal toolbar paint so they lie on top, in the palette's mid
    // colour; the bottom line sits at height - 1 to stay inside the widget.
    void paintEvent(QPaintEvent* event) override {
        QToolBar::paintEvent(event);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        if (top) p.drawLine(0, 0, width(), 0);
        if (bottom) p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// The bars cannot be moved, floated or hidden through a context menu, use 20-pixel icons, and have
// the object name equal to the title.
QToolBar* NewBar(QMainWindow* window, const QString& name, bool top, bool bottom) {
    auto* bar = new LinedToolBar(name, window);
    bar->top = top;
    bar->bottom = bottom;
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

}  // namespace

// A bounds-checked lookup. It gives null for entries out of range and for entries not built as
// buttons: entries switched off, separators and the spin field.
QToolButton* TMainForm::EntryButton(int entry) const {
    return entry >= 0 && entry < kToolbarEntryCount ? entryButtons_[entry] : nullptr;
}

QLineEdit* TMainForm::ViewFieldEdit(ViewField field) const { return viewFields_[static_cast<int>(field)]; }

// Places one entry on bar, or into row when one is given, so the range bar's buttons share the
// fields' row.
void TMainForm::AddButton(QToolBar* bar, int entry, QBoxLayout* row) {
    const ToolbarEntry& e = ToolbarEntries()[entry];
    auto place = [bar, row](QWidget* w) {
        if (row) row->addWidget(w);
        else bar->addWidget(w);
    };
    // A separator is an 8-pixel blank widget.
    if (e.kind == ToolbarItemKind::Separator) {
        auto* gap = new QWidget(bar);
        gap->setFixedWidth(8);
        place(gap);
        return;
    }
    // The spin field is the plot step, from 128 to 1000000 in steps of 128;
    // BringIntoLineWithSettings later sets the stored value.
    if (e.kind == ToolbarItemKind::SpinField) {
        plotStep_ = new QSpinBox(bar);
        plotStep_->setRange(128, 1000000);
        plotStep_->setSingleStep(128);
        plotStep_->setValue(128);
        // Room for the largest step (1000000) beside the arrows.
        // The style's own measure (its sizeHint) counts its frame and arrows.
        plotStep_->setFixedWidth(std::max({60, plotStep_->fontMetrics().horizontalAdvance("0000000") + 32,
                                           plotStep_->sizeHint().width()}));
        plotStep_->setToolTip(e.hint);
        plotStep_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        place(plotStep_);
        return;
    }
    auto* button = new QToolButton(bar);
    // Kept so EntryButton can find it later, as BringIntoLineWithSettings does for the angle icon.
    entryButtons_[entry] = button;
    button->setToolTip(FromEngine(e.hint));
    // FlatButtons in the record gives auto-raise buttons, which draw their frame only under the
    // mouse.
    button->setAutoRaise(toolbarRecord_.FlatButtons);
    // NoFocus keeps the keyboard focus in the formula box while buttons are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    if (e.kind == ToolbarItemKind::PlotButton) {
        button->setText("   &Plot");
        button->setAccessibleName("Plot");
        button->setIcon(PlotButtonIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedSize(kPlotButtonWidth, 24);
    } else {
        button->setIcon(ButtonIcon(e.picture));
        button->setFixedSize(25, 24);
    }
    place(button);

    // These two type a character into the formula instead of mirroring a menu entry.
    if (entry == toolbar::XSquared || entry == toolbar::XCubed) {
        const char c = entry == toolbar::XSquared ? '\xB2' : '\xB3';
        connect(button, &QToolButton::clicked, this, [this, c] { TypeCharacter(c); });
        return;
    }
    // The angle button switches between degrees and radians directly, with no menu action behind
    // it.
    if (entry == toolbar::AngleMode) {
        connect(button, &QToolButton::clicked, this,
                [this] { SetAngleMode(!Settings().Degrees); });
        return;
    }
    const char* caption = EntryCaption(entry);
    QAction* action = caption ? Action(caption) : nullptr;
    // An entry with no caption, or whose caption finds no action, gets a disabled button.
    if (!action) {
        button->setEnabled(false);
        return;
    }
    // The button mirrors its menu entry: enabled state, and the check for
    // checks.
    const bool check = e.kind == ToolbarItemKind::Check || e.kind == ToolbarItemKind::GroupedCheck ||
                       e.kind == ToolbarItemKind::ReleasableGroupedCheck;
    // Checkable only when the entry kind is one of the check kinds and the action itself is
    // checkable.
    button->setCheckable(check && action->isCheckable());
    auto sync = [button, action] {
        button->setEnabled(action->isEnabled());
        if (button->isCheckable()) button->setChecked(action->isChecked());
    };
    sync();
    // QAction::changed fires on enable and check changes made anywhere, so the button keeps
    // following the menu entry.
    connect(action, &QAction::changed, button, sync);
    // After the trigger, the button's check is set again from the action, so the two agree
    // whatever the click itself toggled.
    connect(button, &QToolButton::clicked, action, [action, button] {
        action->trigger();
        if (button->isCheckable()) button->setChecked(action->isChecked());
    });
}

// Adds a label and its edit to row and stores the edit in viewFields_ at the field's index; the
// label is the edit's buddy, so the label's shortcut gives the edit focus.
void TMainForm::AddViewField(QBoxLayout* row, ViewField field, const QString& label, const QString& hint) {
    QWidget* parent = row->parentWidget();
    auto* text = new QLabel(label, parent);
    text->setToolTip(hint);
    row->addWidget(text);
    auto* edit = new QLineEdit(parent);
    // As wide as "-6.283185" at the window's font and style, shrinking on a
    // narrow window no further than "6.283185".
    edit->setMaximumWidth(std::max(kFieldWidth, FieldWidthFor(edit, "-6.283185")));
    edit->setMinimumWidth(FieldWidthFor(edit, "6.283185"));
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    edit->setToolTip(hint);
    text->setBuddy(edit);
    row->addWidget(edit);
    viewFields_[static_cast<int>(field)] = edit;
    // Only the user's edits save the view for undo; the window's own
    // rewrites use setText, which raises no textEdited.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        // graph_ is created after the toolbars are first built, so the handler checks it before
        // use.
        if (graph_) graph_->SaveViewForUndo();
    });
    // Return in the x max field plots, as Return in the formula box does.
    if (field == ViewField::XMax) connect(edit, &QLineEdit::returnPressed, this, [this] { PlotCommand(); });
}

// Can run again to rebuild the bars; the old bars are taken off the window and deleted later by
// the event loop.
void TMainForm::BuildToolbars() {
    for (QToolBar* bar : {buttonBar_, rangeBar_, formulaBar_})
        if (bar) {
            removeToolBar(bar);
            bar->deleteLater();
        }
    // Every pointer into the old bars is cleared before the new ones are made.
    buttonBar_ = rangeBar_ = formulaBar_ = nullptr;
    entryButtons_.fill(nullptr);
    viewFields_.fill(nullptr);
    plotStep_ = nullptr;
    const auto& on = toolbarRecord_.Entries;
    const bool lines = toolbarRecord_.LinesBetween;

    bool anyButton = false;
    // Entries 0 to LastButtonBarEntry belong to the button bar, which is built only if at least
    // one of them is on.
    for (int i = 0; i <= toolbar::LastButtonBarEntry; ++i) anyButton = anyButton || on[i];
    if (anyButton) {
        buttonBar_ = NewBar(this, "Buttons", true, false);
        for (int i = 0; i <= toolbar::LastButtonBarEntry; ++i)
            if (on[i]) AddButton(buttonBar_, i);
        addToolBar(Qt::TopToolBarArea, buttonBar_);
        // The break after each bar stacks the bars in rows instead of side by side.
        addToolBarBreak(Qt::TopToolBarArea);
    }

    // The range bar is always built, because the x and y fields always exist; its top line follows
    // LinesBetween.
    rangeBar_ = NewBar(this, "Range", lines, false);
    // The fields and buttons share one row that the bar cannot split, so
    // every field stays in sight on a narrow window (the fields shrink).
    auto* rangeRow = new QWidget(rangeBar_);
    auto* row = new QHBoxLayout(rangeRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto& entries = ToolbarEntries();
    if (on[toolbar::TMinField]) AddViewField(row, ViewField::TMin, " t min", entries[toolbar::TMinField].hint);
    if (on[toolbar::TMaxField]) AddViewField(row, ViewField::TMax, " t max", entries[toolbar::TMaxField].hint);
    AddViewField(row, ViewField::XMin, " x min", "Type the minimum value for x");
    AddViewField(row, ViewField::XMax, " x max", "Type the maximum value for x");
    AddViewField(row, ViewField::YMin, " y min", "Type the minimum value for y");
    AddViewField(row, ViewField::YMax, " y max", "Type the maximum value for y");
    // Entries 33 to 35 are range-bar buttons, placed in the fields' row after them.
    for (int i = 33; i <= 35; ++i)
        if (on[i]) AddButton(rangeBar_, i, row);
    // The stretch keeps the fields and buttons packed to the left.
    row->addStretch(1);
    rangeRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rangeBar_->addWidget(rangeRow);
    addToolBar(Qt::TopToolBarArea, rangeBar_);
    addToolBarBreak(Qt::TopToolBarArea);

    formulaBar_ = NewBar(this, "Formula", lines, true);
    QFont big = font();
    big.setPointSize(10);
    // Both boxes use 10-point text.
    relationBox_ = new QComboBox(formulaBar_);
    relationBox_->setFont(big);
    // As wide as its longest entry ("y>=", "x,y=") once the mode's list is in.
    relationBox_->setMinimumWidth(kRelationBoxWidth);
    relationBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    relationBox_->setToolTip("Choose equality/inequality graph type");
    relationBox_->setAccessibleName("Relation");
    formulaBar_->addWidget(relationBox_);
    formulaBox_ = new QComboBox(formulaBar_);
    formulaBox_->setEditable(true);
    formulaBox_->setInsertPolicy(QComboBox::NoInsert);
    // Enter plots exactly what was typed: no inline completion from the
    // preset list (0.5x would become 0.5x+2).
    formulaBox_->setCompleter(nullptr);
    formulaBox_->setFont(big);
    formulaBox_->setToolTip("Formula input field");
    // A formula holds at most 255 characters.
    formulaBox_->lineEdit()->setMaxLength(255);
    formulaBox_->setAccessibleName("Formula");
    formulaBox_->lineEdit()->setAccessibleName("Formula");
    // The box takes what the bar leaves after the relation box and the
    // buttons, and shrinks with the window down to a usable width instead
    // of moving into the bar's overflow menu.
    formulaBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With the minimum contents length of 12 on the next line, the box shrinks no further than
    // about 12 characters plus an icon.
    formulaBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    formulaBox_->setMinimumContentsLength(12);
    formulaBar_->addWidget(formulaBox_);
    // Return in the formula plots.
    connect(formulaBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { PlotCommand(); });
    // Entries 36 to 42 follow the formula box on its bar.
    for (int i = 36; i <= 42; ++i)
        if (on[i]) AddButton(formulaBar_, i);
    addToolBar(Qt::TopToolBarArea, formulaBar_);
    // Icon buttons and fields are spoken by their tooltips and labels.
    NameUnnamedControls(this);

    // The panels are made only on the first build; a rebuild keeps them, since the status bar is
    // not one of the toolbars.
    if (statusPanels_[0] == nullptr) {
        const char* captions[5] = {"x=", "y=", "r=", "t=", "dy/dx="};
        const int widths[5] = {150, 150, 150, 150, 50};
        for (int i = 0; i < 5; ++i) {
            statusPanels_[i] = new QLabel(captions[i], this);
            statusPanels_[i]->setMinimumWidth(widths[i]);
            // Only the last panel, dy/dx=, has a stretch of 1, so it takes up any spare width.
            statusBar()->addWidget(statusPanels_[i], i == 4 ? 1 : 0);
        }
        statusBar()->setSizeGripEnabled(true);
        // Hidden until BringIntoLineWithSettings shows it for ShowCoordinates.
        statusBar()->hide();
    }
}

}  // namespace kurvo
