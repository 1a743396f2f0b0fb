/*
 * Tool window for solving n simultaneous linear equations, in which the solver object holds all
 * the data and the widgets only mirror it. Each edit in the coefficient grid is written straight
 * into the solver. The count spin box, Solve and Clear All change the solver and then call
 * ShowLogic, which rebuilds both grids, their headers, the status and the count from it. ShowLogic
 * raises showing_ and blocks the spin box so that its own writes do not feed back into the solver.
 * The File menu saves coefficient or answer lines and loads checked coefficient lines, using a
 * file dialog that the ChooseFileName hook can replace.
 */
#include "ui/simultaneous_form.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/message_boxes.h"
#include "workspace/atomic_write.h"
#include "workspace/data_files.h"

namespace kurvo {

namespace {

const char* kSaveFilters = "Text file (*.txt);;CSV file (*.csv)";
const char* kLoadFilters = "Textfile (*.txt);;CSVfile (*.csv);;All files (*.*)";

// A new item is created only for non-empty text, so blank cells stay without items; an existing
// item is overwritten even with "", which clears a stale value.
void SetCellText(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else if (!text.isEmpty())
        grid->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

TSimultaneousForm::TSimultaneousForm(QWidget* parent, MessageBoxes& messages)
    : TToolWindow(parent, "Simultaneous Equation Solver"),
      messages_(messages),
      count_(new QSpinBox(this)),
      coefficients_(new QTableWidget(this)),
      solutions_(new QTableWidget(this)),
      status_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    connect(file->addAction("&Save coefficients"), &QAction::triggered, this, [this] { SaveCoefficients(); });
    connect(file->addAction("Save &answers"), &QAction::triggered, this, [this] { SaveAnswers(); });
    connect(file->addAction("&Load coefficients"), &QAction::triggered, this, [this] { LoadCoefficients(); });
    layout->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Number of equations", this));
    // The spin box keeps the count within the solver's equation limits.
    count_->setRange(TSimultaneousSolver::kMinEquations, TSimultaneousSolver::kMaxEquations);
    top->addWidget(count_);
    top->addStretch();
    layout->addLayout(top);

    coefficients_->setAccessibleName("Coefficients");
    solutions_->setAccessibleName("Solutions");
    auto* grids = new QHBoxLayout;
    // Stretch factor 1 gives the coefficient grid all the extra width, because the solutions grid
    // is fixed at 180 pixels below.
    grids->addWidget(coefficients_, 1);
    grids->addWidget(solutions_);
    solutions_->setColumnCount(1);
    solutions_->setHorizontalHeaderLabels({"Solutions"});
    solutions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    solutions_->setFixedWidth(180);
    solutions_->horizontalHeader()->setStretchLastSection(true);
    layout->addLayout(grids, 1);

    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setMinimumHeight(24);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    solve_ = new QPushButton("&Solve", this);
    auto* clearAll = new QPushButton("Clear All", this);
    auto* close = new QPushButton("&Close", this);
    solve_->setDefault(true);
    clearAll->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(solve_);
    buttons->addWidget(clearAll);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(720, 420);

    // The grid is the logic's: every edit goes straight into it.
    connect(coefficients_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // ShowLogic fills cells itself, and without this check each of its writes would be stored
        // back into the solver. Grid rows and columns count from 0 and solver cells from 1, so
        // grid cell (0,2) is Cell(1,3).
        if (showing_) return;
        solver_.Cell(item->row() + 1, item->column() + 1) = ToCp1252(item->text());
    });
    connect(count_, &QSpinBox::valueChanged, this, [this](int n) {
        Guarded([this, n] {
            // Resizes the solver to n equations; ShowLogic then reshapes the grids to match.
            solver_.SetCount(n);
            ShowLogic();
        });
    });
    connect(solve_, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            solver_.Solve(*this);
            ShowLogic();
        });
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            solver_.ClearAll();
            ShowLogic();
        });
    });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    ShowLogic();
}

// Solver texts are Windows-1252 and are converted before display.
void TSimultaneousForm::ShowMessage(const std::string& text) { messages_.Information(FromCp1252(text)); }

void TSimultaneousForm::ShowLogic() {
    showing_ = true;
    const int n = solver_.Count();
    // n equations take n coefficient columns plus ROE. For n = 3 the grid is 3 by 4, with columns
    // Coeff 1 to Coeff 3 and ROE, rows Eqn 1 to Eqn 3, and unknowns x1 to x3.
    coefficients_->setRowCount(n);
    coefficients_->setColumnCount(n + 1);
    solutions_->setRowCount(n);
    QStringList columns, rows, unknowns;
    for (int j = 1; j <= n; ++j) columns << QString("Coeff %1").arg(j);
    columns << "ROE";
    for (int k = 1; k <= n; ++k) rows << QString("Eqn %1").arg(k), unknowns << QString("x%1").arg(k);
    coefficients_->setHorizontalHeaderLabels(columns);
    coefficients_->setVerticalHeaderLabels(rows);
    solutions_->setVerticalHeaderLabels(unknowns);
    for (int k = 1; k <= n; ++k) {
        for (int j = 1; j <= n + 1; ++j) SetCellText(coefficients_, k - 1, j - 1, FromCp1252(solver_.Cell(k, j)));
        SetCellText(solutions_, k - 1, 0, FromCp1252(solver_.SolutionText(k)));
    }
    status_->setText(FromCp1252(solver_.Status()));
    // Blocked so that setting the value does not emit valueChanged, which would call SetCount and
    // ShowLogic again.
    const QSignalBlocker quiet(count_);
    count_->setValue(n);
    showing_ = false;
}

// Finds a File menu action by its full caption, ampersand included, such as "&Save coefficients";
// returns nullptr when no caption matches.
QAction* TSimultaneousForm::MenuAction(const QString& caption) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == caption) return a;
    return nullptr;
}

QString TSimultaneousForm::AskFileName(FileDialog which) {
    // When the ChooseFileName hook is set it replaces every file dialog, and an empty result
    // counts as a cancel.
    if (ChooseFileName) return ChooseFileName(which);
    // A folder that does not exist would land in the name field.
    const QString folder = NearestExistingFolder(StartFolder);
    if (which == FileDialog::LoadCoefficients)
        return QFileDialog::getOpenFileName(this, "Load coefficients", folder, kLoadFilters);
    QFileDialog dialog(this, which == FileDialog::SaveAnswers ? "Save answers" : "Save coefficients", folder,
                       kSaveFilters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A save name typed without an extension gets ".txt".
    dialog.setDefaultSuffix("txt");
    // Cancel gives an empty string, which callers take as no file chosen.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void TSimultaneousForm::SaveLines(FileDialog which, const std::vector<std::string>& lines) {
    const QString path = AskFileName(which);
    // An empty path means the user cancelled, so nothing is written.
    if (path.isEmpty()) return;
    const FileResult result = WriteTextLines(path, lines);
    if (!result.ok()) messages_.Error(QString::fromStdString(result.message));
}

void TSimultaneousForm::SaveCoefficients() {
    Guarded([this] { SaveLines(FileDialog::SaveCoefficients, solver_.CoefficientLines()); });
}

void TSimultaneousForm::SaveAnswers() {
    Guarded([this] { SaveLines(FileDialog::SaveAnswers, solver_.AnswerLines()); });
}

void TSimultaneousForm::LoadCoefficients() {
    Guarded([this] {
        const QString path = AskFileName(FileDialog::LoadCoefficients);
        if (path.isEmpty()) return;
        std::vector<std::string> lines;
        // Lines whole: a hundred coefficients do not fit 255 characters.
        const FileResult result = ReadTextLines(path, lines, 0);
        if (!result.ok()) {
            messages_.Error(QString::fromStdString(result.message));
            return;
        }
        // The lines are checked before LoadLines, so a rejected file leaves the current equations
        // as they were.
        if (const std::string problem = TSimultaneousSolver::LinesProblem(lines); !problem.empty()) {
            messages_.Error(QString::fromStdString(FileErrorText(path, problem)));
            return;
        }
        solver_.LoadLines(lines);
        ShowLogic();
    });
}

}  // namespace kurvo
