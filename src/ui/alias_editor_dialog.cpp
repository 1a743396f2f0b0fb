/*
 * Edits the function alias list as plain text. The file path comes from a callback each time it is
 * needed, so every showing reloads the file named then, and OK saves to that same path. Lines pass
 * through Cp1252ToUtf8 on loading and printing, and through Utf8ToCp1252 or QtToListLines on the
 * way back. OK either reports a conversion problem and stays open, or saves, reports the outcome
 * and closes. Print lays out the current text, saved or not, page by page.
 */
#include "ui/alias_editor_dialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/alias_list.h"
#include "expr/encoding.h"
#include "ui/engine_text.h"
#include "ui/message_boxes.h"
#include "workspace/atomic_write.h"
#include "workspace/data_files.h"

namespace kurvo {

// The message boxes are held by reference, so they must outlive the dialog.
TAliasEditorDialog::TAliasEditorDialog(QWidget* parent, MessageBoxes& boxes, std::function<QString()> file,
                                       std::function<void(const std::vector<std::string>&)> saved)
    : QDialog(parent), boxes_(boxes), file_(std::move(file)), saved_(std::move(saved)) {
    setWindowTitle("Function Alias Editor");
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    // With no wrapping, each visible line is one line of the file.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setAccessibleName("Function aliases");
    text_->setMinimumSize(380, 260);
    layout->addWidget(text_);
    auto* printRow = new QHBoxLayout;
    whole_ = new QRadioButton("Print Aliases and", this);
    whole_->setChecked(true);
    printRow->addWidget(whole_);
    printRow->addWidget(new QLabel("formulas.", this));
    aliasesOnly_ = new QRadioButton("Print Aliases only", this);
    printRow->addWidget(aliasesOnly_);
    printRow->addStretch();
    layout->addLayout(printRow);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* print = new QPushButton("Print", this);
    ok->setDefault(true);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TAliasEditorDialog::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &TAliasEditorDialog::PrintBtnClick);
}

void TAliasEditorDialog::showEvent(QShowEvent* event) {
    // The list of the mode in force at this showing.
    std::vector<std::string> lines;
    const QString path = file_();
    // A missing file leaves the box empty without a message; a read failure shows its message and
    // still fills the box from the lines read.
    if (QFileInfo::exists(path)) {
        const FileResult r = ReadTextLines(path, lines);
        if (!r.ok()) boxes_.Error(QString::fromStdString(r.message));
    }
    QString text;
    // Each line gets its own newline, so the text ends with one.
    for (const auto& line : lines) text += QString::fromStdString(Cp1252ToUtf8(line)) + "\n";
    text_->setPlainText(text);
    QDialog::showEvent(event);
}

std::vector<std::string> TAliasEditorDialog::Lines() const {
    // Reads the box as it stands, so printing includes edits not yet saved.
    return SplitTextLines(Utf8ToCp1252(text_->toPlainText().toStdString()));
}

void TAliasEditorDialog::OKBtnClick() {
    std::vector<std::string> lines;
    // A non-empty problem means the text could not be turned into file lines.
    if (const std::string problem = QtToListLines(text_->toPlainText(), lines); !problem.empty()) {
        // Nothing is written; the text stays for the user to mend.
        boxes_.Error(QString::fromStdString(FileErrorText(file_(), problem)));
        return;
    }
    const std::string error = SaveAliasList(file_(), lines);
    if (error.empty()) {
        saved_(lines);
    } else if (error == kAliasListErrors) {
        boxes_.Information(kAliasListErrors);
    } else {
        boxes_.Error(QString::fromStdString(error));
    }
    accept();
}

void TAliasEditorDialog::PrintTo(QPrinter& printer) const {
    QPainter painter(&printer);
    // Line spacing comes from the painter's font at the printer's resolution.
    const int step = painter.fontMetrics().lineSpacing();
    const QRect page = painter.viewport();
    int y = step;
    for (const auto& line : AliasPrintLines(Lines(), aliasesOnly_->isChecked())) {
        // A line that would pass the bottom starts a new page. With page height 1000 and step 20,
        // lines go at 20 to 980, and the next goes to the top of the next page.
        if (y > page.height() - step) {
            printer.newPage();
            y = step;
        }
        painter.drawText(0, y, QString::fromStdString(Cp1252ToUtf8(line)));
        y += step;
    }
}

void TAliasEditorDialog::PrintBtnClick() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(printer);
}

}  // namespace kurvo
