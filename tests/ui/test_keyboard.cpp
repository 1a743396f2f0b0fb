// The window with the keyboard alone: every menu entry has a mnemonic
// unique in its menu, every toolbar command has a menu entry, and the graph
// area takes Tab, arrows, "+", "-", Enter and trace steps.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "form_fixture.h"
#include "plot/graph_window.h"
#include "ui/graph_area.h"

namespace kurvo::test {
namespace {

// The letter after the single "&" of `text`; an empty string when the text
// has none or several.
QString Mnemonic(const QString& text) {
    const QString plain = QString(text).replace("&&", "");
    const qsizetype at = plain.indexOf('&');
    if (at < 0 || at + 1 >= plain.size() || plain.indexOf('&', at + 1) >= 0) return {};
    return plain.mid(at + 1, 1).toLower();
}

// Fails on an entry without a mnemonic or with one another entry has.
void ExpectUniqueMnemonics(const QString& where, const QList<QAction*>& actions) {
    QSet<QString> seen;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QString m = Mnemonic(a->text());
        EXPECT_FALSE(m.isEmpty()) << where.toStdString() << ": " << a->text().toStdString();
        EXPECT_FALSE(seen.contains(m)) << where.toStdString() << ": " << a->text().toStdString();
        seen.insert(m);
    }
}

class Keyboard : public FormTest {};

TEST_F(Keyboard, EveryMenuEntryHasAUniqueMnemonic) {
    auto form = Start();
    // The tool windows with menus are shown so their bars exist.
    for (const char* window : {"Scientific Calculator", "Simultaneous"}) form->Action(window)->trigger();
    std::vector<QMenuBar*> bars{form->menuBar()};
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QMenuBar* bar : w->findChildren<QMenuBar*>())
            if (bar != form->menuBar()) bars.push_back(bar);
    ASSERT_GE(bars.size(), 3u);
    for (QMenuBar* bar : bars) {
        ExpectUniqueMnemonics(bar->window()->windowTitle(), bar->actions());
        for (QAction* title : bar->actions())
            if (title->menu()) ExpectUniqueMnemonics(title->text(), title->menu()->actions());
    }
    ExpectUniqueMnemonics("popup", form->PopupMenu()->actions());
}

TEST_F(Keyboard, ToolbarOnlyCommandsHaveMenuEntries) {
    auto form = Start();
    QMenu* editors = nullptr;
    for (QAction* title : form->menuBar()->actions())
        if (title->menu() && title->menu()->objectName() == "&Editors") editors = title->menu();
    ASSERT_NE(editors, nullptr);
    auto entry = [editors](const QString& name) -> QAction* {
        for (QAction* a : editors->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    };
    form->FormulaBox()->setEditText("x");
    form->FormulaBox()->lineEdit()->end(false);
    for (const char* name : {"Type S&quared Sign (\u00B2)", "Type Cu&bed Sign (\u00B3)"}) {
        ASSERT_NE(entry(name), nullptr) << name;
        entry(name)->trigger();
    }
    EXPECT_EQ(form->FormulaBox()->currentText(), "x\u00B2\u00B3");
    form->FormulaBox()->setEditText("x");
    ASSERT_NE(entry("&Plot Graph"), nullptr);
    entry("&Plot Graph")->trigger();
    EXPECT_EQ(form->Settings().LastGraph, 0);
    // They stay out of hotkeys.txt, which counts the table's entries only.
    for (const std::string& line : form->HotkeyFileLines()) EXPECT_EQ(line.find("Sign"), std::string::npos);
}

TEST_F(Keyboard, GraphAreaMovesZoomsUndoesAndTraces) {
    auto form = Start();
    form->Area()->setFixedSize(400, 400);
    QApplication::processEvents();
    for (auto [field, text] : {std::pair{ViewField::XMin, "-10"}, {ViewField::XMax, "10"},
                               {ViewField::YMin, "-10"}, {ViewField::YMax, "10"}})
        form->ViewFieldEdit(field)->setText(text);
    form->FormulaBox()->setEditText("x");
    form->PlotCommand();
    // The read-out would take Left and Right.
    QAction* readOut = form->Action("Show C&oordinate Info");
    if (readOut->isChecked()) readOut->trigger();
    ASSERT_FALSE(form->Settings().ShowCoordinates || form->Settings().ShowTangent);
    // Tab reaches the graph from the formula box.
    form->activateWindow();
    form->FormulaBox()->setFocus();
    bool reached = false;
    for (int i = 0; i < 40 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget() == form->Area();
    }
    ASSERT_TRUE(reached);
    // Reached by Tab, the graph shows a focus frame over its picture; a
    // click leaves the picture bare.
    const QRgb corner = form->Area()->grab().toImage().pixel(1, 200);
    form->FormulaBox()->setFocus();
    QTest::mouseClick(form->Area(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_NE(corner, form->Area()->grab().toImage().pixel(1, 200));
    form->Area()->setFocus(Qt::TabFocusReason);

    const SettingsRecord& s = form->Settings();
    struct Step { Qt::Key key; long double xmin, xmax, ymin, ymax; const char* xminText; };
    for (const Step& step : {Step{Qt::Key_Right, -8, 12, -10, 10, "-8"}, Step{Qt::Key_Up, -8, 12, -8, 12, "-8"},
                             Step{Qt::Key_Plus, -3, 7, -3, 7, "-3"}, Step{Qt::Key_Minus, -8, 12, -8, 12, "-8"},
                             Step{Qt::Key_Left, -10, 10, -8, 12, "-10"}, Step{Qt::Key_Down, -10, 10, -10, 10, "-10"}}) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(form->Area(), step.key);
        EXPECT_NEAR(double(s.XMin), double(step.xmin), 1e-9);
        EXPECT_NEAR(double(s.XMax), double(step.xmax), 1e-9);
        EXPECT_NEAR(double(s.YMin), double(step.ymin), 1e-9);
        EXPECT_NEAR(double(s.YMax), double(step.ymax), 1e-9);
        EXPECT_EQ(form->ViewFieldEdit(ViewField::XMin)->text(), step.xminText);
    }
    // Undo takes back the last step, as after a drag.
    form->Action("&Undo last action")->trigger();
    EXPECT_NEAR(double(s.YMin), -8, 1e-9);
    EXPECT_EQ(form->ViewFieldEdit(ViewField::YMax)->text(), "12");

    // With the read-out on, Left and Right step along the newest graph.
    readOut->trigger();
    form->FormulaBox()->setEditText("2x");
    form->PlotCommand();
    const double xmin = double(s.XMin);
    const double pixel = double(s.XMax - s.XMin) / form->Graph().View.PlotWidth;
    QTest::keyClick(form->Area(), Qt::Key_Right);
    const QString first = form->StatusPanel(0)->text();
    QTest::keyClick(form->Area(), Qt::Key_Right, Qt::ShiftModifier);
    const double x0 = first.mid(3).toDouble(), x1 = form->StatusPanel(0)->text().mid(3).toDouble();
    EXPECT_NEAR(x1 - x0, 10 * pixel, pixel / 2);
    EXPECT_NEAR(form->StatusPanel(1)->text().mid(3).toDouble(), 2 * x1, 4 * pixel);
    EXPECT_EQ(s.XMin, xmin);  // the view stays while tracing
    EXPECT_EQ(form->FormulaBox()->currentText(), "2x");

    // Enter plots the formula box.
    form->FormulaBox()->setEditText("x^2");
    const int last = s.LastGraph;
    QTest::keyClick(form->Area(), Qt::Key_Return);
    EXPECT_EQ(s.LastGraph, last + 1);
    EXPECT_TRUE(boxes_.errors.empty());
}

}  // namespace
}  // namespace kurvo::test
