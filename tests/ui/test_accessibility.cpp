// What a screen reader finds: the accessible tree of the main window and
// of every dialog and tool window its menus open holds no interactive
// control without a name; the formula and relation boxes are named for
// what they are, and the graph describes what is plotted.
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "form_fixture.h"
#include "ui/graph_area.h"
#include "ui/password_dialog.h"

namespace kurvo::test {
namespace {

// These are the roles a user can act on, and only these must carry a name. Labels and other static
// roles are not checked.
bool Interactive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton: case QAccessible::CheckBox: case QAccessible::RadioButton:
        case QAccessible::ComboBox: case QAccessible::EditableText: case QAccessible::SpinBox:
        case QAccessible::Slider: case QAccessible::List: case QAccessible::Table:
        case QAccessible::Tree: case QAccessible::ButtonMenu: case QAccessible::ButtonDropDown:
        case QAccessible::PageTab:
            return true;
        default: return false;
    }
}

// "Window title: class" of every visible interactive control without a name.
void CollectUnnamed(QAccessibleInterface* node, const QString& where, QStringList& out, int depth = 0) {
    // The depth cap of 40 stops the recursion even if the tree is deeper than that or its child
    // links lead back up.
    if (!node || depth > 40) return;
    const QAccessible::State state = node->state();
    // An invisible node is skipped together with its whole subtree, so controls on hidden pages
    // are not reported.
    if (state.invisible) return;
    const QString name = node->text(QAccessible::Name);
    // A name that is empty, only spaces, or padded with spaces at either end is reported.
    if (Interactive(node->role()) && (name.trimmed().isEmpty() || name != name.trimmed())) {
        QObject* o = node->object();
        // Each entry gives the window title, the class and object name (or "?" when there is no
        // QObject), and the name in brackets.
        out << where + ": " + (o ? QString(o->metaObject()->className()) + " " + o->objectName() : "?") +
                   " [" + name + "]";
    }
    for (int i = 0; i < node->childCount(); ++i) CollectUnnamed(node->child(i), where, out, depth + 1);
}

void CollectUnnamed(QWidget* window, QStringList& out) {
    // The window title is used as the location in every entry found under that window.
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), window->windowTitle(), out);
}

// The program's own windows, not Qt's file, print and message dialogs.
bool Ours(QWidget* w) { return QString(w->metaObject()->className()).startsWith("kurvo::"); }

class Accessibility : public FormTest {};

TEST_F(Accessibility, FormulaRelationAndGraphAreNamed) {
    // With two formulas plotted, the description lists them in plot order, joined by ", ",
    // followed by the default view range.
    auto form = Start();
    form->FormulaBox()->setEditText("x^2");
    form->PlotCommand();
    form->FormulaBox()->setEditText("2x+1");
    form->PlotCommand();
    auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(name(form->FormulaBox()), "Formula");
    EXPECT_EQ(name(form->RelationBox()), "Relation");
    // The Value text is the edit text set last, not the first formula that was plotted.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->FormulaBox())->text(QAccessible::Value), "2x+1");
    EXPECT_EQ(name(form->Area()), "Graph");
    const QString description = QAccessible::queryAccessibleInterface(form->Area())->text(QAccessible::Description);
    EXPECT_EQ(description, "y=x^2, y=2x+1; view x from -10 to 10, y from -10 to 10");
}

TEST_F(Accessibility, NoUnnamedControlInTheWindowOrItsDialogs) {
    auto form = Start();
    form->FormulaBox()->setEditText("x^2");
    form->PlotCommand();
    QStringList unnamed;
    // The walk runs once before and once after the coordinate info is shown, so controls that only
    // appear with it are checked too.
    CollectUnnamed(form.get(), unnamed);
    form->Action("Show C&oordinate Info")->trigger();
    CollectUnnamed(form.get(), unnamed);

    // Every modal dialog met is walked and closed; so is every window left open.
    QSet<QString> seen;
    auto walkOpen = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible() && Ours(w)) {
                if (!seen.contains(w->windowTitle())) CollectUnnamed(w, unnamed);
                seen.insert(w->windowTitle());
            }
    };
    // A modal dialog blocks inside trigger(), so a timer firing every 30 ms walks the open
    // windows. It then answers the password dialog or closes whatever modal dialog is active.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        walkOpen();
        if (auto* gate = qobject_cast<TPasswordDialog*>(QApplication::activeModalWidget())) {
            gate->Field()->setText("KURVO32");
            gate->OKBtnClick();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(30);
    for (QAction* title : form->menuBar()->actions()) {
        if (!title->menu()) continue;
        for (QAction* a : title->menu()->actions()) {
            const QString key = a->objectName();
            // Separators, disabled entries, the Exit entry and any entry whose object name
            // contains "Import" are not triggered.
            if (a->isSeparator() || !a->isEnabled() || key == "E&xit" || key.contains("Import")) continue;
            a->trigger();
            QApplication::processEvents();
            // A password dialog that is shown without blocking is found as a child of the form and
            // answered here instead.
            if (auto* gate = form->findChild<TPasswordDialog*>(); gate && gate->isVisible()) {
                walkOpen();
                gate->Field()->setText("KURVO32");
                gate->OKBtnClick();
            }
            walkOpen();
            // After each entry, every other visible top-level window except menus is closed, so
            // the next entry starts with only the main window open.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != form.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        }
    }
    // A palette no menu entry opens by itself.
    form->ShowDataMarks(1);
    QApplication::processEvents();
    walkOpen();
    closer.stop();
    for (const char* title : {"Data Marks", "Effects & Settings", "Sliders", "Scientific Calculator"})
        EXPECT_TRUE(seen.contains(title)) << title;
    // On failure the message lists every title that was seen.
    EXPECT_GE(seen.size(), 20) << seen.values().join(", ").toStdString();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " unnamed:\n" << unnamed.join("\n").toStdString();
}

}  // namespace
}  // namespace kurvo::test
