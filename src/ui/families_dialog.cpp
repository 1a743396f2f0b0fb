/*
 * Builds the "Families" editor: a count field of at most two characters and sixteen increment
 * fields, labelled by kConstantLetters, in two columns of eight. Count and Steps convert the
 * fields to the engine's text, and SetFields does the reverse. A key filter on the count field
 * turns each press into a Windows virtual-key code and asks FamilyCountKeyRefused. A refused key
 * clears the field and is swallowed.
 */
#include "ui/families_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "plot/family_fields.h"
#include "plot/settings_record.h"
#include "ui/field_width.h"

namespace kurvo {

namespace {

// The Windows virtual-key code of a key press, for the keys the number
// field's filter tells apart.
int WindowsKeyCode(const QKeyEvent& event) {
    // Shortcuts such as Ctrl+V (paste) are not typing.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    // Keypad keys come first, because their digits carry other codes than the top row; keypad 7
    // gives 96 + 7 = 103.
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        switch (key) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Period: case Qt::Key_Comma: return 110;
            case Qt::Key_Slash: return 111;
            default: break;
        }
    }
    // Qt's codes for A to Z and 0 to 9 equal their uppercase ASCII values, as the virtual-key
    // codes do.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    // F1 to F11 give 112 to 122; F12 is not mapped and gives 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F11) return 112 + (key - Qt::Key_F1);
    if (key == Qt::Key_Meta || key == Qt::Key_Super_L) return 91;
    if (key == Qt::Key_Super_R) return 92;
    if (key == Qt::Key_Menu) return 93;
    return 0;
}

}  // namespace

TFamiliesDialog::TFamiliesDialog(QWidget* parent) : EditorDialog(parent, "Families") {
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel("Number of Graphs", this);
    count_ = new QLineEdit(this);
    count_->setMaxLength(2);
    // At least 40 pixels, wider when the font needs more room for "99".
    count_->setFixedWidth(std::max(40, FieldWidthFor(count_, "99")));
    count_->installEventFilter(this);
    countLabel->setBuddy(count_);
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    auto* box = new QGroupBox("Increments", this);
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 16; ++k) {
        auto* label = new QLabel(QString(QChar(kConstantLetters[k])) + ":", box);
        auto* edit = new QLineEdit(box);
        edit->setFixedWidth(std::max(70, FieldWidthFor(edit, "-0.0025")));
        label->setBuddy(edit);
        // Row k % 8 and column pair (k / 8) * 2, so k = 9 sits in row 1, columns 2 and 3.
        grid->addWidget(label, k % 8, (k / 8) * 2);
        grid->addWidget(edit, k % 8, (k / 8) * 2 + 1);
        steps_[static_cast<size_t>(k)] = edit;
    }
    layout->addWidget(box);
    AddButtons(layout);
}

std::string TFamiliesDialog::Count() const { return QtToEngine(count_->text()); }

std::array<std::string, 16> TFamiliesDialog::Steps() const {
    std::array<std::string, 16> out;
    for (size_t k = 0; k < out.size(); ++k) out[k] = QtToEngine(steps_[k]->text());
    return out;
}

void TFamiliesDialog::SetFields(const std::string& count, const std::array<std::string, 16>& steps) {
    count_->setText(EngineToQt(count));
    for (size_t k = 0; k < steps.size(); ++k) steps_[k]->setText(EngineToQt(steps[k]));
}

bool TFamiliesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == count_ && event->type() == QEvent::KeyPress &&
        FamilyCountKeyRefused(WindowsKeyCode(*static_cast<QKeyEvent*>(event)))) {
        // The key is used up: it must not type into the emptied field.
        if (Inform) Inform(kOnlyNumericChars);
        // The field is emptied and true is returned, so the refused key never reaches the field.
        count_->clear();
        return true;
    }
    return EditorDialog::eventFilter(watched, event);
}

QWidget* TFamiliesDialog::FirstField() const { return count_; }

}  // namespace kurvo
