/*
 * Implements the "Effects & Settings" dialog: four tab pages of check boxes, spin boxes, colour
 * buttons and font fields. Every control is registered by its caption in controlsByCaption_ or
 * colourBoxes_, and later code finds controls only through those captions. On each showing,
 * LoadControls fills controls_ from the settings and ShowControls copies controls_ into the
 * widgets. ReadControls collects the widgets back into an EnvironmentControls, which Take hands to
 * TakeEnvironmentControls; Apply then redraws, while OK also runs EnvironmentOK and hides the
 * dialog. A preset changes only controls_ and the display. Grid size, axis type, mark colour and
 * the Connect and Outline flags are written to the settings at once.
 */
#include "ui/environment_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QColorDialog>
#include <QFormLayout>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "expr/encoding.h"
#include "expr/errors.h"
#include "plot/canvas.h"
#include "ui/data_marks_dialog.h"
#include "ui/field_width.h"
#include "ui/message_boxes.h"

namespace kurvo {

namespace {

const char* kColourHint = "Set the colour of these aspects of the program.";
// These entries are in the same order as the fields in ElementColour, so index i names and selects
// the same colour, for example 4 is "Grid" and GridColour.
const char* kElementColours[7] = {"Axes", "Asymptotes", "Derivative", "Integral", "Grid", "Trace Lines", "Tangent"};
// This order matches the widths arrays in ShowWidths and ReadControls: graph, axis, then grid.
const char* kWidths[3] = {"Graph Line Thickness", "Axis Line Thickness", "Grid Line Thickness"};
// Map keys for the two colour buttons that are not built from a table.
const QString kMarkColour = "Data Marks Colour";
const QString kFontColour = "Font Colour";

// The colour is passed through ResolveColour before its channels are taken.
QColor ToQColor(Colour c) {
    const Colour r = ResolveColour(c);
    return QColor(RedOf(r), GreenOf(r), BlueOf(r));
}
Colour FromQColor(const QColor& c) {
    // Packs red in the low byte, green in the next and blue in the third: QColor(255, 128, 0)
    // gives 255 | 128 << 8 = 0x0080FF.
    return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
           static_cast<Colour>(c.blue()) << 16;
}

// Hides the dialog's own field names behind the settings they show.
Colour* ElementColour(EnvironmentControls& c, int i) {
    // i is expected to be from 0 to 6; it is used as an index without any check.
    Colour* fields[7] = {&c.AxesColour,     &c.AsymptoteColour, &c.DerivativeColour, &c.IntegralColour,
                         &c.GridColour,     &c.TraceColour,     &c.TangentColour};
    return fields[i];
}

// Pairs a caption with a pointer to a bool member, so ShowControls and ReadControls loop over one
// table instead of naming each check box.
struct CheckField {
    const char* caption;
    bool EnvironmentControls::*field;
};
// Each caption must equal, character for character, the caption given to Check, because Control
// finds the box by that text.
const CheckField kChecks[] = {
    {"Asymptotes", &EnvironmentControls::ShowAsymptotes},
    {"Plot", &EnvironmentControls::ShowPlot},
    {"Axes", &EnvironmentControls::ShowAxes},
    {"Grid", &EnvironmentControls::ShowGrid},
    {"Minor Axis Divisions", &EnvironmentControls::ShowMinorDivisions},
    {"Axis Markers", &EnvironmentControls::ShowAxisMarkers},
    {"Axis Labels", &EnvironmentControls::ShowAxisLabels},
    {"Help", &EnvironmentControls::ShowHints},
    {"Asymtote Beep", &EnvironmentControls::AsymptoteBeep},
    {"Coords Snap to graph", &EnvironmentControls::SnapToGraph},
    {"Square Graph", &EnvironmentControls::SquareGraph},
    {"Limits On", &EnvironmentControls::AutoLimitsOn},
    {"Shade defined side", &EnvironmentControls::ShadeDefinedSide},
    {"Move graph in direction of mouse move", &EnvironmentControls::MoveWithMouse},
    {"Complete implicit curves", &EnvironmentControls::CompleteImplicit},
    {"Smooth lines", &EnvironmentControls::SmoothLines},
};

}  // namespace

TEnvironment::TEnvironment(QWidget* parent, MessageBoxes& boxes, Window window)
    : QDialog(parent), boxes_(boxes), window_(std::move(window)) {
    setWindowTitle("Effects & Settings");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->addTab(GeneralPage(), "General");
    pages_->addTab(ColoursPage(), "Colours");
    pages_->addTab(LinesPage(), "Lines, Marks and Fonts");
    pages_->addTab(MiscPage(), "Misc");
    layout->addWidget(pages_);
    auto* row = new QHBoxLayout;
    auto* apply = new QPushButton("Apply", this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    apply->setToolTip("Apply the changs without saving the changes to file.");
    ok->setToolTip("Set values and save to file.");
    cancel->setToolTip("Close this dialog without making any changes.");
    ok->setDefault(true);
    // Each preset button captures its own preset value.
    for (const auto& [caption, preset] : {std::pair{"Classroom", EnvironmentPreset::Classroom},
                                          std::pair{"Default", EnvironmentPreset::Default}}) {
        auto* button = new QPushButton(caption, this);
        button->setToolTip(preset == EnvironmentPreset::Classroom
                               ? "Wide lines, large numbers and strong colours on white, for a projector."
                               : "The lines, numbers and colours of the first start.");
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, p = preset] { PresetClick(p); });
    }
    row->addStretch();
    for (QPushButton* b : {apply, ok, cancel}) row->addWidget(b);
    layout->addLayout(row);
    connect(apply, &QPushButton::clicked, this, &TEnvironment::ApplyBtnClick);
    connect(ok, &QPushButton::clicked, this, &TEnvironment::OKBtnClick);
    // Cancel only hides the dialog. Changes already written at once stay, and the next showing
    // reloads everything and clears presetShown_.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    // Every tab switch reloads the three width spin boxes, from the settings or, while a preset is
    // shown, from controls_.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { ShowWidths(); });
}

QWidget* TEnvironment::Control(const QString& caption) const {
    const auto it = controlsByCaption_.find(caption);
    // An unknown caption gives nullptr.
    return it == controlsByCaption_.end() ? nullptr : it->second;
}

QCheckBox* TEnvironment::Check(QWidget* parent, const char* caption, const char* hint) {
    auto* box = new QCheckBox(caption, parent);
    if (hint) box->setToolTip(hint);
    // A second control with the same caption replaces the first in the map.
    controlsByCaption_[caption] = box;
    return box;
}

QSpinBox* TEnvironment::Spin(QWidget* parent, const char* caption, int min, int max, int step, int initial) {
    // No label is created here; callers add their own label for the spin box.
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(initial);
    // The range, step and initial value hold only until ShowControls sets the value from
    // controls_.
    controlsByCaption_[caption] = spin;
    return spin;
}

QPushButton* TEnvironment::ColourBox(QWidget* parent, const QString& caption) {
    auto* box = new QPushButton(parent);
    box->setFixedSize(48, 20);
    box->setToolTip(kColourHint);
    colourBoxes_[caption] = box;
    // Most picked colours are kept only in boxColours_ until ReadControls collects them.
    connect(box, &QPushButton::clicked, this, [this, caption] {
        const QColor chosen = QColorDialog::getColor(ToQColor(BoxColour(caption)), this);
        // A cancelled colour dialog returns an invalid colour, and nothing changes.
        if (!chosen.isValid()) return;
        SetBoxColour(caption, FromQColor(chosen));
        // A data set's mark colour is kept at once.
        if (caption == kMarkColour) {
            // DataSet is 1-based, so data set 3 writes MarkColours[2].
            window_.settings().MarkColours[controls_.DataSet - 1] = FromQColor(chosen);
            ShowMarkType();
        }
    });
    return box;
}

QPushButton* TEnvironment::ColourButton(const QString& caption) const {
    const auto it = colourBoxes_.find(caption);
    return it == colourBoxes_.end() ? nullptr : it->second;
}

Colour TEnvironment::BoxColour(const QString& caption) const {
    const auto it = boxColours_.find(caption);
    // A caption with no stored colour gives 0.
    return it == boxColours_.end() ? 0 : it->second;
}

void TEnvironment::SetBoxColour(const QString& caption, Colour colour) {
    boxColours_[caption] = colour;
    if (QPushButton* box = ColourButton(caption))
        box->setStyleSheet(QString("background-color: %1").arg(ToQColor(colour).name()));
}

QWidget* TEnvironment::GeneralPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Check(page, "Asymptotes", "When checked, asymptotes will be drawn as appropriate."), 0, 0);
    auto* show = new QGroupBox("Show", page);
    auto* showLayout = new QVBoxLayout(show);
    // These captions double as kChecks keys and must match them.
    const std::pair<const char*, const char*> shown[] = {
        {"Plot", "When checked the plot will be shown."},
        {"Axes", "When checked, the axes will be drawn."},
        {"Grid", "When checked, a grid will be drawn."},
        {"Minor Axis Divisions", "When checked, the minor axis divisions will be drawn."},
        {"Axis Markers", "When checked, numbers will be printed on the axes."},
        {"Axis Labels", "When checked, the axis labels will be shown."},
        {"Help", "When checked, these Help messages will appear as now."},
        {"Asymtote Beep", "When checked, the computer will beep whenever an asymptote is drawn."},
        {"Coords Snap to graph", "When checked, these Help messages will appear as now."},
        {"Square Graph", "When checked the graph will be a square shape."},
    };
    for (const auto& [caption, hint] : shown) showLayout->addWidget(Check(show, caption, hint));
    // The Show group sits in column 0 and spans rows 1 to 3, under the Asymptotes check box.
    grid->addWidget(show, 1, 0, 3, 1);

    auto* gridSize = new QGroupBox("Grid Size", page);
    gridSize->setToolTip(
        "When Large is checked, a grid will be drawn on the major axis divisions. \n"
        "When Small is checked the grid will be drawn on the minor axis divisions as well.");
    auto* sizeLayout = new QVBoxLayout(gridSize);
    large_ = new QRadioButton("Large", gridSize);
    small_ = new QRadioButton("Small", gridSize);
    sizeLayout->addWidget(large_);
    sizeLayout->addWidget(small_);
    // The radio buttons are registered by hand because Check creates only check boxes.
    controlsByCaption_["Large"] = large_;
    controlsByCaption_["Small"] = small_;
    grid->addWidget(gridSize, 0, 1, 2, 1);
    auto* axisType = new QGroupBox("Axis Type", page);
    axisType->setToolTip(
        "When Axis type is set to Pi, the x-axis will be drawn\n"
        "in multiples and fractions of Pi.  Otherwise not.");
    auto* typeLayout = new QVBoxLayout(axisType);
    normalAxis_ = new QRadioButton("Normal", axisType);
    piAxis_ = new QRadioButton("Pi", axisType);
    typeLayout->addWidget(normalAxis_);
    typeLayout->addWidget(piAxis_);
    controlsByCaption_["Normal"] = normalAxis_;
    controlsByCaption_["Pi"] = piAxis_;
    grid->addWidget(axisType, 2, 1);
    // Grid size and axis type take effect at once, even if Cancel follows.
    connect(large_, &QRadioButton::clicked, this, [this] { window_.settings().LargeGrid = true; });
    connect(small_, &QRadioButton::clicked, this, [this] { window_.settings().LargeGrid = false; });
    connect(normalAxis_, &QRadioButton::clicked, this, [this] { window_.settings().PiAxis = false; });
    connect(piAxis_, &QRadioButton::clicked, this, [this] { window_.settings().PiAxis = true; });

    auto* accuracy = new QGroupBox("Number Accuracy", page);
    auto* accuracyLayout = new QFormLayout(accuracy);
    QSpinBox* sig = Spin(accuracy, "Sig. Figs", 1, 14, 1, 6);
    sig->setToolTip("This field sets the number of sig figs, numbers on the status bar will be given to.");
    accuracyLayout->addRow("Sig. Figs", sig);
    // The plot step ranges from 32 to 1000000, and the arrows move it by 128.
    QSpinBox* step = Spin(accuracy, "Plot Step", 32, 1000000, 128, 256);
    step->setToolTip("This field sets the plotting step.");
    accuracyLayout->addRow("Plot Step", step);
    grid->addWidget(accuracy, 3, 1);
    return page;
}

QWidget* TEnvironment::ColoursPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Places a label in the given column and its colour button in the next one. Background is on
    // row 0, the seven element colours on rows 1–7 in columns 0–1, and the five graph colours on
    // rows 1–5 in columns 2–3.
    auto add = [&](const QString& caption, int row, int column) {
        grid->addWidget(new QLabel(caption, page), row, column);
        grid->addWidget(ColourBox(page, caption), row, column + 1);
    };
    add("Background", 0, 0);
    for (int i = 0; i < 7; ++i) add(kElementColours[i], i + 1, 0);
    for (int i = 0; i < 5; ++i) add(QString("Graph %1").arg(i + 1), i + 1, 2);
    // Stretching row 8 keeps the filled rows packed at the top.
    grid->setRowStretch(8, 1);
    return page;
}

QWidget* TEnvironment::LinesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* widths = new QFormLayout;
    // Each width spin box allows 1 to 10 and is registered under its kWidths caption.
    for (const char* caption : kWidths) widths->addRow(caption, Spin(page, caption, 1, 10, 1, 1));
    layout->addLayout(widths);

    auto* marks = new QGroupBox("Data Marks", page);
    auto* marksLayout = new QGridLayout(marks);
    marksLayout->addWidget(new QLabel("Dataset number", marks), 0, 0);
    // The range 1 to 5 keeps DataSet - 1 between 0 and 4 wherever it indexes the per-set settings
    // arrays.
    QSpinBox* number = Spin(marks, "Dataset number", 1, 5, 1, 1);
    marksLayout->addWidget(number, 0, 1);
    markType_ = new QPushButton(marks);
    markType_->setFixedSize(32, 32);
    controlsByCaption_["Mark type"] = markType_;
    marksLayout->addWidget(markType_, 0, 2);
    marksLayout->addWidget(new QLabel("Colour", marks), 1, 0);
    marksLayout->addWidget(ColourBox(marks, kMarkColour), 1, 1);
    marksLayout->addWidget(Check(marks, "Connect", nullptr), 2, 0);
    marksLayout->addWidget(Check(marks, "Outline", nullptr), 2, 1);
    layout->addWidget(marks);
    connect(number, qOverload<int>(&QSpinBox::valueChanged), this, [this](int n) {
        controls_.DataSet = n;
        // Changing the number reloads the colour, the flags and the mark icon of the newly chosen
        // set.
        ShowDataSet();
    });
    connect(markType_, &QPushButton::clicked, this, [this] {
        // The callback is optional and receives the 1-based set number.
        if (window_.showDataMarks) window_.showDataMarks(controls_.DataSet);
    });
    // Joining and outlining belong to the set shown, as its mark type does,
    // and take effect at once like it.
    for (auto flags : {&SettingsRecord::MarkConnect, &SettingsRecord::MarkOutline}) {
        // The Check calls just above must already have registered "Connect" and "Outline".
        auto* box = qobject_cast<QCheckBox*>(Control(flags == &SettingsRecord::MarkConnect ? "Connect" : "Outline"));
        connect(box, &QCheckBox::clicked, this, [this, flags](bool on) {
            (window_.settings().*flags)[size_t(controls_.DataSet - 1)] = on;
        });
    }

    auto* font = new QGroupBox("Font", page);
    auto* fontLayout = new QGridLayout(font);
    fontName_ = new QLineEdit(font);
    fontName_->setReadOnly(true);
    fontName_->setCursor(Qt::PointingHandCursor);
    // The field is read-only, so the font is changed only through the font dialog that eventFilter
    // opens on a click.
    fontName_->installEventFilter(this);
    controlsByCaption_["Font"] = fontName_;
    fontLayout->addWidget(fontName_, 0, 0, 1, 4);
    fontLayout->addWidget(new QLabel("Size", font), 1, 0);
    fontSize_ = new QLineEdit(font);
    // The field is 48 pixels wide, or wider if FieldWidthFor needs more room for "200".
    fontSize_->setFixedWidth(std::max(48, FieldWidthFor(fontSize_, "200")));
    controlsByCaption_["Size"] = fontSize_;
    fontLayout->addWidget(fontSize_, 1, 1);
    fontLayout->addWidget(new QLabel("Colour", font), 1, 2);
    fontLayout->addWidget(ColourBox(font, kFontColour), 1, 3);
    layout->addWidget(font);
    layout->addStretch();
    return page;
}

bool TEnvironment::eventFilter(QObject* watched, QEvent* event) {
    // The dialog opens on the mouse release. The base result is still returned, so the event's
    // handling is unchanged.
    if (watched == fontName_ && event->type() == QEvent::MouseButtonRelease) ChooseFont();
    return QDialog::eventFilter(watched, event);
}

void TEnvironment::ChooseFont() {
    bool ok = false;
    // A size that is not a number converts to 0.
    const QFont current(fontName_->text(), fontSize_->text().toInt());
    const QFont chosen = QFontDialog::getFont(&ok, current, this);
    // Cancelling the font dialog leaves both fields unchanged.
    if (!ok) return;
    fontName_->setText(chosen.family());
    // A font whose size is given in pixels reports a point size of -1, and that value is shown.
    fontSize_->setText(QString::number(chosen.pointSize()));
}

QGroupBox* TEnvironment::CheckGroup(QWidget* page, const char* title, const char* caption, const char* hint) {
    auto* group = new QGroupBox(title, page);
    auto* groupLayout = new QVBoxLayout(group);
    // A titled group holding a single registered check box, used for each option on the Misc page.
    groupLayout->addWidget(Check(group, caption, hint));
    return group;
}

QWidget* TEnvironment::MiscPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* limits = new QGroupBox("Auto scaling limits", page);
    limits->setToolTip("Set the limits for autoscaling");
    auto* limitsLayout = new QFormLayout(limits);
    limitsLayout->addRow(Check(limits, "Limits On", "Set the limits for autoscaling"));
    // Min ranges from -100000 to 0 and Max from 0 to 100000, so the two cannot cross.
    limitsLayout->addRow("Min:", Spin(limits, "Min:", -100000, 0, 1, -500));
    limitsLayout->addRow("Max:", Spin(limits, "Max:", 0, 100000, 1, 500));
    layout->addWidget(limits);
    layout->addWidget(CheckGroup(page, "Inequalities", "Shade defined side",
                                 "When checked the defined side of an inequality will be shade otherwise the "
                                 "undefined side will be shaded."));
    layout->addWidget(CheckGroup(page, "Implicit relations", "Complete implicit curves",
                                 "When checked implicit relations and the boundaries of inequalities are "
                                 "drawn completely, every branch, from the sign of left side - right side."));
    layout->addWidget(CheckGroup(page, "Lines", "Smooth lines",
                                 "When checked curves, axes and marks are drawn antialiased: on the screen, in "
                                 "pictures, on the clipboard and on paper."));
    layout->addWidget(CheckGroup(page, "Graph move mode", "Move graph in direction of mouse move",
                                 "When checked the move function will move the graph in the direction of the "
                                 "mouse move.  Otherwise the new graph will be drawn as defined by the box."));
    layout->addStretch();
    return page;
}

void TEnvironment::showEvent(QShowEvent* event) {
    // Filling the widgets on every showing drops any edits that were neither applied nor written
    // at once.
    LoadControls();
    QDialog::showEvent(event);
}

void TEnvironment::LoadControls() {
    // Reads from the settings and from the host. window_.host is dereferenced, so it must be set.
    LoadEnvironmentControls(controls_, window_.settings(), *window_.host);
    presetShown_ = false;
    ShowControls();
}

void TEnvironment::PresetClick(EnvironmentPreset preset) {
    // The widgets are read first, so fields the preset leaves alone keep the user's edits.
    // presetShown_ then makes ShowWidths display the preset's widths instead of the settings'.
    controls_ = ReadControls();
    ApplyEnvironmentPreset(controls_, preset);
    presetShown_ = true;
    ShowControls();
}

void TEnvironment::ShowControls() {
    // Every check box in kChecks is set from its member of controls_.
    for (const CheckField& c : kChecks) qobject_cast<QCheckBox*>(Control(c.caption))->setChecked(controls_.*c.field);
    (controls_.LargeGrid ? large_ : small_)->setChecked(true);
    (controls_.PiAxis ? piAxis_ : normalAxis_)->setChecked(true);
    auto spin = [this](const char* caption) { return qobject_cast<QSpinBox*>(Control(caption)); };
    spin("Sig. Figs")->setValue(controls_.SigFigs);
    spin("Plot Step")->setValue(controls_.PlotStep);
    SetBoxColour("Background", controls_.BackgroundColour);
    for (int i = 0; i < 7; ++i) SetBoxColour(kElementColours[i], *ElementColour(controls_, i));
    for (int i = 0; i < 5; ++i) SetBoxColour(QString("Graph %1").arg(i + 1), controls_.GraphColours[i]);
    SetBoxColour(kFontColour, controls_.FontColour);
    // The font name is stored in engine encoding; the size is shown as it is stored.
    fontName_->setText(QString::fromStdString(Cp1252ToUtf8(controls_.FontName)));
    fontSize_->setText(QString::fromStdString(controls_.FontSize));
    spin("Min:")->setValue(controls_.AutoLimitMin);
    spin("Max:")->setValue(controls_.AutoLimitMax);
    // The widths and the data-set controls come from the settings rather than from these controls_
    // fields.
    ShowWidths();
    ShowDataSet();
}

void TEnvironment::ShowWidths() {
    const SettingsRecord& s = window_.settings();
    // The settings hold the widths as numbers, while controls_ holds them as text.
    int32_t widths[3] = {s.GraphLineWidth, s.AxisLineWidth, s.GridLineWidth};
    // A preset's widths stay shown until Apply, OK or Cancel.
    if (presetShown_)
        for (int i = 0; i < 3; ++i)
            widths[i] = std::atoi((i == 0 ? controls_.GraphLineWidth : i == 1 ? controls_.AxisLineWidth
                                                                             : controls_.GridLineWidth).c_str());
    for (int i = 0; i < 3; ++i) qobject_cast<QSpinBox*>(Control(kWidths[i]))->setValue(widths[i]);
}

void TEnvironment::ShowDataSet() {
    const SettingsRecord& s = window_.settings();
    // DataSet 1 to 5 maps to index 0 to 4.
    const size_t k = static_cast<size_t>(controls_.DataSet - 1);
    // The colour and flags are read from the settings, because those controls write there at once.
    SetBoxColour(kMarkColour, s.MarkColours[k]);
    // The same entry as the colour and the type: the flags of this set.
    qobject_cast<QCheckBox*>(Control("Connect"))->setChecked(s.MarkConnect[k]);
    qobject_cast<QCheckBox*>(Control("Outline"))->setChecked(s.MarkOutline[k]);
    ShowMarkType();
}

void TEnvironment::ShowMarkType() {
    const SettingsRecord& s = window_.settings();
    const size_t k = static_cast<size_t>(controls_.DataSet - 1);
    // The glyph as the graph draws it, in the set's colour.
    markType_->setIcon(TDataMarksDialog::MarkIcon(s.MarkTypes[k], s.MarkColours[k]));
    // A 17-pixel icon inside the 32-pixel button.
    markType_->setIconSize(QSize(17, 17));
    markType_->setToolTip("Mark type");
}

EnvironmentControls TEnvironment::ReadControls() const {
    // Starting from a copy of controls_ carries over fields that have no widget, such as DataSet.
    EnvironmentControls c = controls_;
    for (const CheckField& f : kChecks) c.*f.field = qobject_cast<QCheckBox*>(Control(f.caption))->isChecked();
    auto spin = [this](const char* caption) { return qobject_cast<QSpinBox*>(Control(caption)); };
    c.SigFigs = spin("Sig. Figs")->value();
    c.PlotStep = spin("Plot Step")->value();
    c.BackgroundColour = BoxColour("Background");
    for (int i = 0; i < 7; ++i) *ElementColour(c, i) = BoxColour(kElementColours[i]);
    for (int i = 0; i < 5; ++i) c.GraphColours[i] = BoxColour(QString("Graph %1").arg(i + 1));
    // The widths are read as the spin boxes' text, for example "2", to match the string fields.
    c.GraphLineWidth = spin(kWidths[0])->text().toStdString();
    c.AxisLineWidth = spin(kWidths[1])->text().toStdString();
    c.GridLineWidth = spin(kWidths[2])->text().toStdString();
    // The font name is converted back to engine encoding; the size text is kept as typed.
    c.FontName = Utf8ToCp1252(fontName_->text().toStdString());
    c.FontSize = fontSize_->text().toStdString();
    c.FontColour = BoxColour(kFontColour);
    c.AutoLimitMin = spin("Min:")->value();
    c.AutoLimitMax = spin("Max:")->value();
    return c;
}

bool TEnvironment::Take(EnvironmentControls& c) {
    c = ReadControls();
    // Once taken, the widths come from the settings again instead of from the preset.
    presetShown_ = false;
    try {
        TakeEnvironmentControls(c, window_.settings());
    } catch (const Exception& error) {
        boxes_.Error(QString::fromStdString(Cp1252ToUtf8(error.what())));
        return false;
    }
    // The plot step is passed on only when the callback is set.
    if (window_.setPlotStep) window_.setPlotStep(c.PlotStep);
    return true;
}

void TEnvironment::ApplyBtnClick() {
    EnvironmentControls c;
    if (!Take(c)) return;
    window_.redrawAll();
}

void TEnvironment::OKBtnClick() {
    EnvironmentControls c;
    if (!Take(c)) return;
    try {
        // EnvironmentOK reports a problem as a returned message. A non-empty message is shown, but
        // the dialog still redraws and hides; only an exception stops it.
        const std::string error = EnvironmentOK(c, window_.settings(), *window_.host, window_.dataFolder);
        if (!error.empty()) boxes_.Error(QString::fromStdString(error));
    } catch (const Exception& error) {
        boxes_.Error(QString::fromStdString(Cp1252ToUtf8(error.what())));
        return;
    }
    // In effect means on the screen too, as Apply shows them.
    window_.redrawAll();
    hide();
}

}  // namespace kurvo
