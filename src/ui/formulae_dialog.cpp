/*
 * Fills the Formulae box from engine lines joined by line feeds and reads it back through
 * QtToListLines; its ² and ³ buttons type at the box's caret.
 */
#include "ui/formulae_dialog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "workspace/data_files.h"

namespace kurvo {

TFormulaeDialog::TFormulaeDialog(QWidget* parent) : EditorDialog(parent, "Formulae") {
    auto* layout = new QVBoxLayout(this);
    box_ = new QPlainTextEdit(this);
    // No wrapping, so each formula shows as one visual line.
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setAccessibleName("Formulae");
    box_->setMinimumSize(320, 260);
    layout->addWidget(box_);
    AddTypeButtons(layout, [this](QChar c) { box_->insertPlainText(QString(c)); });
    AddButtons(layout);
}

void TFormulaeDialog::SetLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const auto& line : lines) text << EngineToQt(line);
    box_->setPlainText(text.join('\n'));
}

std::string TFormulaeDialog::Lines(std::vector<std::string>& lines) const { return QtToListLines(box_->toPlainText(), lines); }

QWidget* TFormulaeDialog::FirstField() const { return box_; }

}  // namespace kurvo
