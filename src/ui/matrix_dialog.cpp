/*
 * Builds a non-modal dialog where the user enters a 2×2 matrix in four fields drawn between
 * brackets. Applying it is left to a TApplyButton tied to logic_.Loop. Each apply first copies the
 * field texts into logic_.A to D through ReadFields, then runs logic_.ApplyOnce. Hiding the dialog
 * stops the button, so nothing keeps applying while it is unseen. Open shows and raises the dialog
 * without touching the fields.
 */
#include "ui/matrix_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/engine_text.h"
#include "ui/field_width.h"

namespace kurvo {

namespace {

// The four fields between a pair of drawn brackets.
class BracketFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        const int top = 2, bottom = height() - 3, arm = 6;
        const int left = 3, right = width() - 4;
        p.drawPolyline(QPolygon({{left + arm, top}, {left, top}, {left, bottom}, {left + arm, bottom}}));
        p.drawPolyline(QPolygon({{right - arm, top}, {right, top}, {right, bottom}, {right - arm, bottom}}));
    }
};

}  // namespace

TMatrixDialog::TMatrixDialog(TGraphWindow& graph, AnalysisServices services, QWidget* parent)
    : QDialog(parent), logic_(graph) {
    setWindowTitle("Matrix Transformation");
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* frame = new BracketFrame(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(16, 8, 16, 8);
    // The fields start at 1 0 0 1 and fill row by row: field i sits at row i / 2, column i % 2, so
    // a and b form the top row and c and d the bottom.
    const char* initial[4] = {"1", "0", "0", "1"};
    const char* names[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new QLineEdit(initial[i], frame);
        fields_[i]->setObjectName(names[i]);
        fields_[i]->setAccessibleName(QString("Matrix ") + names[i]);
        fields_[i]->setFrame(false);
        fields_[i]->setAlignment(Qt::AlignCenter);
        // The width is at least 70 pixels, and wider if "-12.345" needs more room in the field's
        // own font.
        fields_[i]->setFixedWidth(std::max(70, FieldWidthFor(fields_[i], "-12.345")));
        grid->addWidget(fields_[i], i / 2, i % 2);
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(frame);
    centred->addStretch();
    layout->addLayout(centred);

    apply_ = new TApplyButton(
        logic_.Loop, std::move(services),
        [this] {
            // The fields are read before every ApplyOnce, so text edited since the last apply is
            // used.
            ReadFields();
            return logic_.ApplyOnce();
        },
        [] { return true; }, this);
    layout->addLayout(ApplyRow(this, logic_.Loop, apply_));
}

void TMatrixDialog::Open() {
    show();
    raise();
    activateWindow();
}

void TMatrixDialog::hideEvent(QHideEvent* event) {
    // Stopping before the base handler ends any running loop as soon as the dialog goes out of
    // sight.
    apply_->Stop();
    QDialog::hideEvent(event);
}

void TMatrixDialog::ReadFields() {
    logic_.A = QtToEngine(fields_[0]->text());
    logic_.B = QtToEngine(fields_[1]->text());
    logic_.C = QtToEngine(fields_[2]->text());
    logic_.D = QtToEngine(fields_[3]->text());
}

}  // namespace kurvo
