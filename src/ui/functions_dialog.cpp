/*
 * Shows seven labelled fields for the user functions, lettered by position from kNames.
 * SetCartesian switches the labels between x and t. SetFields and Fields convert between the
 * engine's text and the widgets. Unstorable names the first field that cannot be stored.
 */
#include "ui/functions_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kurvo {

namespace {
// Index n gives the letter of field n and its label; seven letters for the seven fields.
const char kNames[] = "fghijkl";
}

TFunctionsDialog::TFunctionsDialog(QWidget* parent) : EditorDialog(parent, "Functions") {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (size_t n = 0; n < fields_.size(); ++n) {
        labels_[n] = new QLabel(this);
        fields_[n] = new QLineEdit(this);
        fields_[n]->setMinimumWidth(260);
        labels_[n]->setBuddy(fields_[n]);
        form->addRow(labels_[n], fields_[n]);
    }
    // The labels start in the f(x) form until the mode says otherwise.
    SetCartesian(true);
    layout->addLayout(form);
    AddTypeButtons(layout, [this](QChar c) { TypeCharacter(c); });
    AddButtons(layout);
}

void TFunctionsDialog::SetCartesian(bool cartesian) {
    for (size_t n = 0; n < labels_.size(); ++n)
        labels_[n]->setText(QString("%1(%2) =").arg(QChar(kNames[n])).arg(cartesian ? 'x' : 't'));
}

void TFunctionsDialog::SetFields(const UserFunctionFields& fields) {
    for (size_t n = 0; n < fields.size(); ++n) fields_[n]->setText(EngineToQt(fields[n]));
}

UserFunctionFields TFunctionsDialog::Fields() const {
    UserFunctionFields out;
    for (size_t n = 0; n < out.size(); ++n) out[n] = QtToEngine(fields_[n]->text());
    return out;
}

std::string TFunctionsDialog::Unstorable() const {
    // Fields are checked in order, f first; only the first problem is returned, prefixed by its
    // letter, as "g: ...".
    for (size_t n = 0; n < fields_.size(); ++n)
        if (const std::string problem = kurvo::Unstorable(fields_[n]->text()); !problem.empty())
            return std::string(1, kNames[n]) + ": " + problem;
    return {};
}

// The dialog's focus widget is compared with each field, so at most one field gets the character.
void TFunctionsDialog::TypeCharacter(QChar c) {
    // The field the focus is in (or returns to when the dialog is active).
    for (QLineEdit* edit : fields_)
        if (edit == focusWidget()) InsertAtCaret(edit, c);
}

QWidget* TFunctionsDialog::FirstField() const { return fields_[0]; }

}  // namespace kurvo
