/*
 * Dialog that changes the admin password held in a record string and its password file. The
 * constructor builds three masked fields with OK and Cancel. Each time the dialog is shown the
 * fields are cleared and the first is focused, so nothing typed survives between openings. OK
 * checks that every entry can be stored, converts the entries to Windows-1252 and passes them to
 * ChangePassword. The dialog shows the result message and hides only when the password was
 * changed.
 */
#include "ui/set_password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/password_dialogs.h"
#include "expr/encoding.h"
#include "ui/engine_text.h"
#include "ui/message_boxes.h"

namespace kurvo {

TSetPasswordDialog::TSetPasswordDialog(QWidget* parent, MessageBoxes& boxes, std::string& passwordRecord,
                                       QString passFile)
    : QDialog(parent), boxes_(boxes), record_(passwordRecord), passFile_(std::move(passFile)) {
    setWindowTitle("Set Admin Password");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const char* labels[3] = {"Old Password", "New Password", "Repeat New Password"};
    for (size_t i = 0; i < 3; ++i) {
        fields_[i] = new QLineEdit(this);
        fields_[i]->setEchoMode(QLineEdit::Password);
        form->addRow(labels[i], fields_[i]);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    // Tab runs from the old password to the new one, then the repeat, then the buttons.
    setTabOrder(fields_[0], fields_[1]);
    setTabOrder(fields_[1], fields_[2]);
    setTabOrder(fields_[2], buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSetPasswordDialog::OKBtnClick);
    // Cancel only hides; showEvent clears the fields at the next opening.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void TSetPasswordDialog::showEvent(QShowEvent* event) {
    for (QLineEdit* f : fields_) f->clear();
    fields_[0]->setFocus();
    QDialog::showEvent(event);
}

// The new and repeated passwords are checked before the old one, so an unstorable new password is
// reported with its reason rather than as a wrong old password.
void TSetPasswordDialog::OKBtnClick() {
    // The password file holds Windows-1252 only.
    for (size_t i : {size_t(1), size_t(2)})
        if (const std::string problem = Unstorable(fields_[i]->text()); !problem.empty()) {
            boxes_.Information(QString::fromStdString("The password cannot be stored: " + problem));
            return;
        }
    if (!Unstorable(fields_[0]->text()).empty()) {  // can never have been stored
        boxes_.Information(kIncorrectPassword);
        return;
    }
    // Conversion happens only after the checks above, so each text is known to be representable in
    // Windows-1252.
    auto text = [this](size_t i) { return Utf8ToCp1252(fields_[i]->text().toStdString()); };
    const PasswordChange change = ChangePassword(record_, text(0), text(1), text(2), passFile_);
    if (!change.changed) {
        const QString message = QString::fromStdString(Cp1252ToUtf8(change.message));
        // A typing mistake is information; a file that cannot be written is an error.
        if (change.message == kIncorrectPassword || change.message == kPasswordsDiffer)
            boxes_.Information(message);
        else
            boxes_.Error(message);
        return;
    }
    // Only reached when ChangePassword reports a change; the dialog then closes.
    boxes_.Information(QString::fromStdString(change.message));
    hide();
}

}  // namespace kurvo
