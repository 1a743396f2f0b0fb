/*
 * Supplies screen-reader names in two ways. A factory registered with Qt's accessibility system
 * replaces the interface of each combo box that already has an accessible name. That interface
 * keeps the name and reports the current text as the value. NameUnnamedControls walks a widget
 * tree once. It gives each interactive control without a name one taken, in order, from a buddy
 * label, its tooltip, the label beside it in its layout, or its parent. Controls created after a
 * walk need another call.
 */
#include "ui/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kurvo {

namespace {

// An editable formula box is "Formula", its text the value.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    // Only Value is overridden; Name and the other texts still come from QAccessibleWidget.
    QString text(QAccessible::Text t) const override {
        auto* box = static_cast<QComboBox*>(widget());
        if (t == QAccessible::Value) return box->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* NamedComboFactory(const QString& className, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    // The exact class-name test leaves subclasses of QComboBox to Qt's own interface, and nullptr
    // lets Qt fall back to its default.
    if (className == "QComboBox" && box && !box->accessibleName().isEmpty()) return new NamedComboBox(box);
    return nullptr;
}

bool Interactive(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Strips mnemonic ampersands and colons, so "&From A:" becomes "From A".
QString Plain(QString text) { return text.remove('&').remove(':').trimmed(); }

QString LabelText(QLayoutItem* item) {
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label ? Plain(label->text()) : QString();
}

// The label a layout puts before `w`: its form row's label, the cell to
// its left or above it in a grid, the item before it in a row.
QString NeighbourLabel(QWidget* w) {
    QWidget* parent = w->parentWidget();
    QLayout* layout = nullptr;
    // indexOf sees only a layout's direct items, so this picks the layout holding w itself rather
    // than one that merely encloses it.
    for (QLayout* l : parent ? parent->findChildren<QLayout*>() : QList<QLayout*>())
        if (l->indexOf(w) >= 0) layout = l;
    if (!layout) return {};
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        auto* label = qobject_cast<QLabel*>(form->labelForField(w));
        return label ? Plain(label->text()) : QString();
    }
    const int index = layout->indexOf(w);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        // A field at row 2, column 1 takes the label at row 2, column 0; if there is none, it
        // takes the one at row 1, column 1.
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QString text = column > 0 ? LabelText(grid->itemAtPosition(row, column - 1)) : QString();
        if (text.isEmpty() && row > 0) text = LabelText(grid->itemAtPosition(row - 1, column));
        return text;
    }
    // In a box layout, the item just before w is used; a stretch or nested layout there has no
    // widget, which gives an empty name.
    return index > 0 ? LabelText(layout->itemAt(index - 1)) : QString();
}

}  // namespace

void InstallAccessibleNames() {
    // The flag stops a second call from registering the factory twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(NamedComboFactory);
}

void NameUnnamedControls(QWidget* root) {
    QHash<QWidget*, QString> labelled;
    // Buddy labels are gathered first, so each control then costs one hash lookup.
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy() && !Plain(label->text()).isEmpty()) labelled.insert(label->buddy(), Plain(label->text()));
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A name already set, in code or by an earlier call, is kept.
        if (!Interactive(w) || !w->accessibleName().isEmpty()) continue;
        // A button's own text is its name already.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !Plain(b->text()).isEmpty()) continue;
        QString name = labelled.value(w);
        if (name.isEmpty()) name = Plain(w->toolTip());
        if (name.isEmpty()) name = NeighbourLabel(w);
        // A part of a compound control (the line edit of a key sequence
        // field) speaks for the whole.
        if (name.isEmpty() && w->parentWidget() && !w->parentWidget()->isWindow())
            name = w->parentWidget()->accessibleName().isEmpty() ? Plain(w->parentWidget()->toolTip())
                                                                 : w->parentWidget()->accessibleName();
        if (!name.isEmpty()) w->setAccessibleName(name);
    }
}

}  // namespace kurvo
