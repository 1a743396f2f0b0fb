/*
 * Provides the shared base for the non-blocking editor dialogs. A subclass builds its layout,
 * calls AddButtons and optionally AddTypeButtons, and supplies FirstField. OK runs OnOk, Cancel
 * hides the dialog, and each showing gives focus to the first field.
 */
#include "ui/editor_dialog.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "expr/encoding.h"

namespace kurvo {

EditorDialog::EditorDialog(QWidget* parent, const QString& caption) : QDialog(parent) {
    setWindowTitle(caption);
    setModal(false);
}

void EditorDialog::ShowNonBlocking() {
    show();
    raise();
    activateWindow();
}

void EditorDialog::AddButtons(QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    layout->addLayout(row);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // With no OnOk set, OK simply hides the dialog.
        if (!OnOk || OnOk()) hide();
    });
    connect(cancel_, &QPushButton::clicked, this, &QWidget::hide);
}

void EditorDialog::AddTypeButtons(QBoxLayout* layout, const std::function<void(QChar)>& insert) {
    auto* row = new QHBoxLayout;
    // Each character gets its own button. The lambda captures a copy of insert and of the
    // character, so each button sends its own character.
    for (const QChar c : {QChar(0xB2), QChar(0xB3)}) {
        auto* button = new QToolButton(this);
        button->setText(QString("x") + c);
        button->setToolTip(QString("Type '") + c + "'");
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [insert, c] { insert(c); });
    }
    row->addStretch(1);
    layout->addLayout(row);
}

void EditorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base showEvent. If FirstField returns null, focus is left alone.
    if (QWidget* first = FirstField()) first->setFocus();
}

// QLineEdit::insert replaces any selected text with the character.
void InsertAtCaret(QLineEdit* edit, QChar c) { edit->insert(QString(c)); }

}  // namespace kurvo
