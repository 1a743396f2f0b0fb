/*
 * Panel of four slider rows, each driving one live graph constant between a minimum and a maximum
 * in fixed steps. Row settings are read from the data folder at construction and written back
 * whenever a letter or a field changes. ReadRange validates a row, sets the slider's integer range
 * and places the slider at the constant's present value. Moving the slider turns its position back
 * into a value and redraws the graph, and a timer steps the slider back and forth for Play. Undo
 * steps are recorded at press and release, and when Play starts and stops.
 */
#include "ui/sliders_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>

#include "analysis/graph_curves.h"
#include "expr/real_format.h"
#include "plot/graph_window.h"
#include "plot/live_constants.h"
#include "ui/field_width.h"

namespace kurvo {

TSlidersPanel::TSlidersPanel(TGraphWindow& graph, QString dataFolder, std::function<bool()> busy, QWidget* parent)
    : QDialog(parent), graph_(graph), dataFolder_(std::move(dataFolder)), busy_(std::move(busy)) {
    setWindowTitle("Sliders");
    auto* grid = new QGridLayout(this);
    const char* headers[] = {"Constant", "Minimum", "Maximum", "Step", "", "Value", ""};
    for (int c = 0; c < 7; ++c) grid->addWidget(new QLabel(headers[c], this), 0, c);
    const SliderRows saved = ReadSliderRows(dataFolder_);
    for (int i = 0; i < 4; ++i) BuildRow(i, saved[size_t(i)]);
    grid->setColumnStretch(4, 1);
}

void TSlidersPanel::BuildRow(int index, const SliderRow& settings) {
    auto* grid = static_cast<QGridLayout*>(layout());
    // The connections below capture this Row by reference, so rows_ must keep its elements at
    // fixed addresses while the panel exists.
    Row& row = rows_[size_t(index)];
    row.constant = new QComboBox(this);
    row.constant->addItem("-");
    // Index 0 is "-", meaning no constant; ReadRange and Rows both treat index 0 as an unused row.
    for (const char* c = kLiveConstantLetters; *c; ++c) row.constant->addItem(QString(QChar(*c)));
    // A saved letter of 0 leaves the row on "-".
    if (settings.letter) row.constant->setCurrentText(QString(QChar(settings.letter)));
    const std::string texts[3] = {settings.min, settings.max, settings.step};
    for (int i = 0; i < 3; ++i) {
        row.fields[i] = new QLineEdit(QString::fromStdString(texts[i]), this);
        row.fields[i]->setMaximumWidth(std::max(70, FieldWidthFor(row.fields[i], "-100.5")));
        connect(row.fields[i], &QLineEdit::editingFinished, this, [this, &row] {
            ReadRange(row);
            Save();
        });
    }
    row.slider = new QSlider(Qt::Horizontal, this);
    row.slider->setMinimumWidth(200);
    row.value = new QLabel(this);
    row.value->setMinimumWidth(80);
    row.play = new QPushButton("Play", this);
    row.play->setCheckable(true);
    row.timer = new QTimer(this);
    row.timer->setInterval(60);
    const QString n = QString::number(index + 1);
    row.constant->setAccessibleName("Constant " + n);
    const char* names[] = {"Minimum ", "Maximum ", "Step "};
    for (int i = 0; i < 3; ++i) row.fields[i]->setAccessibleName(names[i] + n);
    row.slider->setAccessibleName("Slider " + n);
    row.play->setAccessibleName("Play " + n);
    QWidget* cells[] = {row.constant, row.fields[0], row.fields[1], row.fields[2], row.slider, row.value, row.play};
    for (int c = 0; c < 7; ++c) grid->addWidget(cells[c], index + 1, c);

    connect(row.constant, &QComboBox::currentIndexChanged, this, [this, &row] {
        ReadRange(row);
        Save();
    });
    connect(row.slider, &QSlider::sliderPressed, this, [this] { RememberForUndo(); });
    connect(row.slider, &QSlider::sliderReleased, this, [this] { RememberForUndo(); });
    connect(row.slider, &QSlider::valueChanged, this, [this, &row](int position) { Moved(row, position); });
    // If Play is switched off, or the range does not read, the timer stops and the button is
    // unchecked, so Play never stays on for an invalid row. Unchecking here fires this handler
    // once more with off.
    connect(row.play, &QPushButton::toggled, this, [this, &row](bool on) {
        if (on && ReadRange(row)) {
            RememberForUndo();
            row.timer->start();
        } else {
            row.timer->stop();
            row.play->setChecked(false);
            RememberForUndo();
        }
    });
    connect(row.timer, &QTimer::timeout, this, [this, &row] { Step(row); });
    ReadRange(row);
}

bool TSlidersPanel::ReadRange(Row& row) {
    double v[3];
    bool ok = row.constant->currentIndex() > 0;
    for (int i = 0; i < 3 && ok; ++i)
        ok = EvaluateNumberText(graph_, row.fields[i]->text().toStdString(), v[i]);
    // A row is usable only when a constant is chosen, all three texts evaluate, the step is
    // positive, the maximum exceeds the minimum and there are at most 100000 steps. For example,
    // min -2, max 3 and step 0.5 give slider positions 0 to 10.
    ok = ok && v[2] > 0 && v[1] > v[0] && (v[1] - v[0]) / v[2] <= 100000;
    row.slider->setEnabled(ok);
    row.play->setEnabled(ok);
    if (!ok) return false;
    row.min = v[0];
    row.step = v[2];
    // Blocked so that setting the range and position does not emit valueChanged and redraw the
    // graph.
    const QSignalBlocker quiet(row.slider);
    row.slider->setRange(0, int(std::lround((v[1] - v[0]) / v[2])));
    // The slider starts where the constant is now.
    const int index = LiveConstantIndex(row.constant->currentText().toStdString());
    const double now = double(graph_.Settings.Constants[size_t(index)]);
    // The position rounds to the nearest step: a constant of 1.2 with min -2 and step 0.5 gives
    // lround(6.4) = 6. A constant outside the range is held by the slider at its nearer end.
    row.slider->setValue(int(std::lround((now - row.min) / row.step)));
    row.value->setText(QString::fromStdString(FormatReal(now, 8)));
    return true;
}

void TSlidersPanel::Moved(Row& row, int position) {
    const int index = LiveConstantIndex(row.constant->currentText().toStdString());
    // With no constant chosen, or while the busy callback returns true, neither the label nor the
    // graph changes.
    if (index < 0 || (busy_ && busy_())) return;
    // Position 6 with min -2 and step 0.5 gives -2 + 6 × 0.5 = 1.0.
    const double value = row.min + position * row.step;
    row.value->setText(QString::fromStdString(FormatReal(value, 8)));
    SetConstantAndRedraw(graph_, index, value);
}

void TSlidersPanel::Step(Row& row) {
    // At either end the direction flips and the slider steps back one place, so playing bounces
    // instead of stopping.
    int next = row.slider->value() + row.direction;
    if (next > row.slider->maximum() || next < row.slider->minimum()) {
        row.direction = -row.direction;
        next = row.slider->value() + row.direction;
    }
    row.slider->setValue(next);
}

void TSlidersPanel::RememberForUndo() {
    // A drag or a play, from press to release or stop, is one undo step:
    // what came before it is recorded at the press, the drag at the release.
    graph_.RecordHistoryStep();
}

SliderRows TSlidersPanel::Rows() const {
    SliderRows rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows_[i];
        // A letter of 0 marks an unused row, matching "-" at index 0.
        rows[i].letter = r.constant->currentIndex() > 0 ? r.constant->currentText().toLatin1().at(0) : char(0);
        rows[i].min = r.fields[0]->text().toStdString();
        rows[i].max = r.fields[1]->text().toStdString();
        rows[i].step = r.fields[2]->text().toStdString();
    }
    return rows;
}

void TSlidersPanel::Follow() {
    // Re-evaluates every row's range texts and puts each slider back at its constant's present
    // value.
    for (Row& row : rows_) ReadRange(row);
}

void TSlidersPanel::Save() {
    // Told once, not at every change of a field while the folder stays unwritable.
    const std::string problem = WriteSliderRows(dataFolder_, Rows());
    // A successful write leaves lastProblem_ empty, so a later failure is reported again.
    if (!problem.empty() && problem != lastProblem_)
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(problem));
    lastProblem_ = problem;
}

}  // namespace kurvo
