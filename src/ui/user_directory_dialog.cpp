/*
 * Dialog for choosing the user documents folder. The field starts at the current documents folder
 * and can be typed into or set with Browse. OK applies the field through SetInitialFolder and
 * calls the changed callback only when no error comes back. Default only fills the field with the
 * default folder, which still needs OK to take effect.
 */
#include "ui/user_directory_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/initial_folder.h"
#include "ui/message_boxes.h"

namespace kurvo {

TUserDirectoryDialog::TUserDirectoryDialog(QWidget* parent, MessageBoxes& boxes, Folders& folders,
                                           std::function<void()> changed)
    : QDialog(parent), boxes_(boxes), folders_(folders), changed_(std::move(changed)) {
    setWindowTitle("Set User Directory");
    auto* layout = new QVBoxLayout(this);
    field_ = new QLineEdit(folders_.DocumentsFolder, this);
    field_->setMinimumWidth(380);
    field_->setAccessibleName("User directory");
    layout->addWidget(field_);
    auto* row = new QHBoxLayout;
    auto* browse = new QPushButton("&Browse ...", this);
    auto* ok = new QPushButton("&OK", this);
    auto* byDefault = new QPushButton("&Default", this);
    for (QPushButton* b : {browse, ok, byDefault}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), field_->text());
        // A cancelled browse returns "" and leaves the field unchanged.
        if (!folder.isEmpty()) field_->setText(folder);
    });
    connect(ok, &QPushButton::clicked, this, &TUserDirectoryDialog::OKBtnClick);
    connect(byDefault, &QPushButton::clicked, this, &TUserDirectoryDialog::DefaultBtnClick);
}

void TUserDirectoryDialog::OKBtnClick() {
    const std::string error = SetInitialFolder(folders_, field_->text());
    if (!error.empty()) {
        // On error the callback is skipped and the rejected text stays in the field for
        // correction.
        boxes_.Error(QString::fromStdString(error));
        return;
    }
    changed_();
}

void TUserDirectoryDialog::DefaultBtnClick() {
    const DefaultFolder folder = DefaultUserFolder(folders_);
    // The default's message, if there is one, is shown before the field is filled.
    if (!folder.message.empty()) boxes_.Information(QString::fromStdString(folder.message));
    field_->setText(folder.folder);
}

}  // namespace kurvo
