/*
 * Asks for the administrator password and calls granted_ only when the typed text passes both
 * checks against the stored record. A wrong entry shows an information box and keeps the dialog
 * open, with the text selected for retyping. Each showing starts with an empty field, and Cancel
 * only hides the dialog.
 */
#include "ui/password_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/password_dialogs.h"
#include "admin/password_record.h"
#include "expr/encoding.h"
#include "ui/engine_text.h"
#include "ui/message_boxes.h"

namespace kurvo {

TPasswordDialog::TPasswordDialog(QWidget* parent, MessageBoxes& boxes, const std::string& passwordRecord,
                                 std::function<void()> granted)
    : QDialog(parent), boxes_(boxes), record_(passwordRecord), granted_(std::move(granted)) {
    setWindowTitle("Administrator Password");
    setMinimumWidth(280);  // wide enough for the whole caption
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter password:", this));
    field_ = new QLineEdit(this);
    field_->setEchoMode(QLineEdit::Password);
    field_->setObjectName("password");
    layout->addWidget(field_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPasswordDialog::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

// Clearing on every show means a password typed earlier is never still in the field when the
// dialog comes back.
void TPasswordDialog::showEvent(QShowEvent* event) {
    field_->clear();
    field_->setFocus();
    QDialog::showEvent(event);
}

void TPasswordDialog::OKBtnClick() {
    // Text for which Unstorable returns anything non-empty is refused without PasswordAccepted
    // being called at all. Both failures give the same message.
    if (!Unstorable(field_->text()).empty() || !PasswordAccepted(QtToEngine(field_->text()), record_)) {
        boxes_.Information(kIncorrectPassword);
        // The message box hands the focus back to the main window; the
        // next try is typed here, over the wrong one.
        raise();
        activateWindow();
        field_->setFocus();
        field_->selectAll();
        return;
    }
    // granted_ runs while the dialog is still shown; the dialog is hidden only after it returns.
    granted_();
    hide();
}

}  // namespace kurvo
