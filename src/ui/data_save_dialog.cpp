/*
 * Shows a non-native save-file dialog with a "Data Save Range" group (start, end, step) placed
 * below Qt's own widgets and filled from the save fields of TDataSets. Each showing calls
 * PrepareSaveFields, then copies those fields and the T or X captions into the group. Choosing a
 * file records its folder and calls SaveTo. SaveTo runs inside the caller's guard callback: it
 * writes the edited texts back in engine encoding, then exports. Picking a filter changes the
 * default suffix, and a filter whose name starts with "TSV" sets the export's tab flag.
 */
#include "ui/data_save_dialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "expr/encoding.h"
#include "workspace/data_files.h"
#include "workspace/data_sets.h"

namespace kurvo {

namespace {
// Converts between the engine's Windows-1252 text and QString through UTF-8, in the same way as
// the converters in engine_text.h.
QString FromEngine(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToEngine(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
}  // namespace

const QStringList& TDataSaveDialog::Filters() {
    // The order matters: the constructor picks index 1 (CSV) as the starting filter, and
    // SuffixOfFilter matches these entries by prefix.
    static const QStringList filters = {"Text (.txt) (*.txt)", "CSV (.csv) (*.csv)", "SID (.sid) (*.sid)",
                                        "TSV (.tsv) (*.tsv)"};
    return filters;
}

QString TDataSaveDialog::SuffixOfFilter(const QString& filter) {
    // The dialog may hand over the caption alone ("Text (.txt)"), whose
    // brackets are not the pattern: the pattern is taken from the list.
    for (const QString& f : Filters())
        if (f.startsWith(filter.trimmed())) {
            // Takes the word characters between "(*." and the closing bracket at the end of the
            // entry, so "CSV (.csv) (*.csv)" gives "csv".
            const QRegularExpressionMatch m = QRegularExpression(R"(\(\*\.(\w+)\)$)").match(f);
            if (m.hasMatch()) return m.captured(1);
        }
    // Reached only when no entry starts with the trimmed text. An empty text matches the first
    // entry and gives "txt".
    return "csv";
}

TDataSaveDialog::TDataSaveDialog(TDataSets& sets, std::function<void(const std::function<void()>&)> guard,
                                 const QString& folder, QWidget* parent)
    : QFileDialog(parent), sets_(sets), guard_(std::move(guard)) {
    // The range group lives inside the dialog, which a platform dialog
    // cannot hold.
    setOption(QFileDialog::DontUseNativeDialog);
    // The combo then shows captions without their patterns, so SuffixOfFilter accepts both forms.
    setOption(QFileDialog::HideNameFilterDetails);
    setWindowTitle("Save As Dataset");
    // The dialog is not run with exec; results arrive through the fileSelected connection below.
    setModal(false);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setLabelText(QFileDialog::Accept, "&Save");
    setLabelText(QFileDialog::Reject, "Cancel");
    setNameFilters(Filters());
    // This is the CSV entry, which agrees with the "csv" default suffix set next.
    selectNameFilter(Filters()[1]);
    setDefaultSuffix("csv");
    setDirectory(NearestExistingFolder(folder));

    auto* group = new QGroupBox("Data Save Range", this);
    auto* form = new QFormLayout(group);
    // These starting texts last only until the first showing, when showEvent reloads them.
    start_ = new QLineEdit(FromEngine(sets_.SaveFields.start), group);
    end_ = new QLineEdit(FromEngine(sets_.SaveFields.end), group);
    step_ = new QLineEdit(FromEngine(sets_.SaveFields.step), group);
    startLabel_ = new QLabel("Xmin", group);
    endLabel_ = new QLabel("Xmax", group);
    form->addRow(startLabel_, start_);
    form->addRow(endLabel_, end_);
    form->addRow(new QLabel("Step", group), step_);
    // The group is added only when the dialog's layout is a grid. It goes on a new bottom row
    // spanning every column.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());

    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString& filter) { setDefaultSuffix(SuffixOfFilter(filter)); });
    connect(this, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // Stored so the next showing opens in the folder of this save.
        lastFolder_ = QFileInfo(path).absolutePath();
        SaveTo(path);
    });
}

void TDataSaveDialog::showEvent(QShowEvent* event) {
    // The save fields are prepared before they are read, and tLabels chooses between the T and X
    // captions.
    sets_.PrepareSaveFields();
    const bool t = sets_.SaveFields.tLabels;
    startLabel_->setText(t ? "Tmin" : "Xmin");
    endLabel_->setText(t ? "Tmax" : "Xmax");
    start_->setText(FromEngine(sets_.SaveFields.start));
    end_->setText(FromEngine(sets_.SaveFields.end));
    step_->setText(FromEngine(sets_.SaveFields.step));
    // Each showing starts in the folder of the last save with an empty
    // name, so a new name is not typed onto the old path.
    if (!lastFolder_.isEmpty()) setDirectory(NearestExistingFolder(lastFolder_));
    // This looks up Qt's non-native file-name edit by its object name. If it is not found, the
    // name is left as it is.
    if (auto* name = findChild<QLineEdit*>("fileNameEdit")) name->clear();
    QFileDialog::showEvent(event);
}

void TDataSaveDialog::SaveTo(const QString& path) {
    guard_([this, path] {
        // The edited range is written back before ExportDataSet runs, so the export sees it.
        sets_.SaveFields.start = ToEngine(start_->text());
        sets_.SaveFields.end = ToEngine(end_->text());
        sets_.SaveFields.step = ToEngine(step_->text());
        // Saved runs only when a handler is set and ExportDataSet reports success. The TSV flag
        // depends only on the filter name chosen in the dialog.
        if (sets_.ExportDataSet(path, selectedNameFilter().startsWith("TSV")) && Saved) Saved(path);
    });
}

}  // namespace kurvo
