// The window driven as a user drives it: typing a formula and pressing
// Enter draws the curve; a wrong formula reports the compile error and
// keeps the text; Escape stops a long plot; resizing redraws the graphs.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QSpinBox>
#include <QToolButton>

#include "admin/toolbar_record.h"
#include "form_fixture.h"
#include "plot/graph_window.h"
#include "ui/graph_area.h"

namespace kurvo::test {
namespace {

using Plotting = FormTest;

// Rows of `colour` in a column of the picture.
std::vector<int> RowsOfColour(const QImage& image, int column, QRgb colour) {
    std::vector<int> rows;
    // Rows are scanned top to bottom, so the result is in ascending order; callers use front() as
    // the topmost matching pixel and back() as the bottommost.
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(column, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) rows.push_back(y);
    return rows;
}

// Rebuilds a QRgb from the Colour's channels so it can be compared with picture pixels; how the
// channels are read out of Colour is left to RedOf, GreenOf and BlueOf.
QRgb ToRgb(Colour c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// Maps five sample x values through the current view onto the picture and requires a pixel of
// `colour` within 3 rows of f(x) in that column. For example, with a -10..10 view on a 400 by 400
// picture, x = 2.5 gives column int(12.5 / 20 * 400) = 250, and f = 2x+1 gives y = 6 and row
// int((10 - 6) / 20 * 400) = 80. Because the mapping uses the picture's own width and height, it
// also holds for a square or resized picture.
void ExpectCurveOf(const QImage& image, const SettingsRecord& s, double (*f)(double), QRgb colour) {
    const double xmin = double(s.XMin), xmax = double(s.XMax), ymin = double(s.YMin), ymax = double(s.YMax);
    int checked = 0;
    // The samples lie inside the default -10..10 view, so each computed column falls inside the
    // picture.
    for (double x : {-3.0, -1.5, 0.0, 1.0, 2.5}) {
        const int column = int((x - xmin) / (xmax - xmin) * image.width());
        const int row = int((ymax - f(x)) / (ymax - ymin) * image.height());
        const auto rows = RowsOfColour(image, column, colour);
        // A failing ASSERT returns only from this helper, so the count below also shows how many
        // samples were checked before it stopped.
        ASSERT_FALSE(rows.empty()) << "no curve pixel at x=" << x;
        // Starts above any picture height, so the first matching row always replaces it.
        int nearest = 1 << 20;
        for (int r : rows) nearest = std::min(nearest, std::abs(r - row));
        EXPECT_LE(nearest, 3) << "x=" << x << " expected row " << row;
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

TEST_F(Plotting, EnterInTheFormulaBoxDrawsTheCurve) {
    auto form = Start();
    QLineEdit* edit = form->FormulaBox()->lineEdit();
    // Cleared first so the typed keys make up the whole text instead of being added to the
    // starting entry.
    edit->clear();
    // Keys reach an editable combo box first, which hands them on.
    Type(form->FormulaBox(), "2x+1");
    EXPECT_EQ(edit->text(), "2x+1");
    Press(form->FormulaBox(), Qt::Key_Return);
    EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors.front().toStdString();
    const QImage* picture = form->PictureImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), form->Area()->size());
    const SettingsRecord& s = form->Settings();
    // LastGraph is the index of the newest graph slot, so 0 means this is the first graph.
    EXPECT_EQ(s.LastGraph, 0);
    ExpectCurveOf(*picture, s, [](double x) { return 2 * x + 1; }, ToRgb(s.GraphColours[0]));

    // The Plot button adds the next graph in the next colour.
    edit->setText(QString::fromUtf8(u8"x²-3"));
    // The second graph takes slot 1 and the second colour. The check on the first curve below
    // shows that the new picture redraws every graph, not just the newest one.
    form->EntryButton(toolbar::PlotGraph)->click();
    EXPECT_EQ(form->Settings().LastGraph, 1);
    ExpectCurveOf(*form->PictureImage(), s, [](double x) { return x * x - 3; }, ToRgb(s.GraphColours[1]));
    // The first curve is still there.
    ExpectCurveOf(*form->PictureImage(), s, [](double x) { return 2 * x + 1; }, ToRgb(s.GraphColours[0]));

    // Enter on the graph area plots too.
    edit->setText("-x");
    // The formula is read from the box even though the key goes to the graph area.
    Press(form->Area(), Qt::Key_Return);
    EXPECT_EQ(form->Settings().LastGraph, 2);
}

TEST_F(Plotting, EnterPlotsWhatWasTypedAtAnyWindowSize) {
    // The preset list holds 2x+1 and 0.5x+2: typing their beginnings must
    // not complete them, also in the smallest window.
    for (const QSize size : {QSize(900, 640), QSize(640, 480)}) {
        auto form = Start(size.width(), size.height());
        // Confirms that the preset list contains an entry which "0.5x" is a prefix of, so
        // automatic completion would change what is plotted.
        ASSERT_GE(form->FormulaBox()->findText("0.5x+2"), 0);
        QComboBox* box = form->FormulaBox();
        EXPECT_TRUE(box->isVisible());
        EXPECT_GE(box->width(), 150) << size.width();
        for (const char* typed : {"0.5x", "2x"}) {
            box->lineEdit()->clear();
            Type(box, typed);
            // Checks the text right after typing and before Enter, so any completion from the
            // preset list shows up here.
            EXPECT_EQ(box->lineEdit()->text().toStdString(), typed);
            Press(box, Qt::Key_Return);
            const auto& graph = form->Graph();
            // The text stored for the newest slot must be exactly what was typed, not a completed
            // preset.
            EXPECT_EQ(graph.Slots.GraphText[size_t(graph.Settings.LastGraph)], typed);
        }
    }
}

TEST_F(Plotting, EnterInTheXMaxFieldPlotsWithTheNewView) {
    auto form = Start();
    form->FormulaBox()->setEditText("x");
    QLineEdit* xmax = form->ViewFieldEdit(ViewField::XMax);
    // After evaluation the field shows the value with six decimals. The second check shows the
    // setting itself holds the value, not the text.
    xmax->setText("2p");
    Press(xmax, Qt::Key_Return);
    EXPECT_TRUE(boxes_.errors.empty());
    // The field is a formula; it is rewritten with its value.
    EXPECT_EQ(xmax->text(), "6.283185");
    EXPECT_NEAR(double(form->Settings().XMax), 6.283185, 1e-6);
}

TEST_F(Plotting, CompileErrorIsShownAndTheTextKept) {
    auto form = Start();
    form->FormulaBox()->setEditText("(2x+1");
    Press(form->FormulaBox(), Qt::Key_Return);
    // Exactly one error box. The later check that the count is still 1 shows that the good plot
    // which follows adds no further error.
    ASSERT_EQ(boxes_.errors.size(), 1u);
    EXPECT_FALSE(boxes_.errors[0].isEmpty());
    EXPECT_TRUE(boxes_.information.empty());
    EXPECT_EQ(form->FormulaBox()->currentText(), "(2x+1");
    // The window still plots afterwards.
    form->FormulaBox()->setEditText("x");
    form->PlotCommand();
    EXPECT_EQ(boxes_.errors.size(), 1u);
}

TEST_F(Plotting, EscapeStopsALongPlot) {
    auto form = Start();
    // A very large step count makes the plot long enough to reach its Escape poll.
    form->PlotStepSpin()->setValue(1000000);
    form->FormulaBox()->setEditText("sin x");
    // The key waits in the queue until the plot polls it.
    QApplication::postEvent(form->FormulaBox()->lineEdit(),
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Runs synchronously; the posted Escape is only seen when the plot itself handles pending
    // events.
    form->PlotCommand();
    ASSERT_EQ(boxes_.information.size(), 1u);
    EXPECT_EQ(boxes_.information[0], "Plot stopped");
    // Escape outside a plot is an ordinary key again.
    form->PlotStepSpin()->setValue(256);
    form->PlotCommand();
    // The earlier Escape has been used up, so this shorter plot finishes without another "Plot
    // stopped" box.
    EXPECT_EQ(boxes_.information.size(), 1u);
}

TEST_F(Plotting, EscapeStopsAPlotOfASelfCallingFunction) {
    // Each point of these costs the whole call bound; the plot must still
    // poll Escape and stop, and the window must go on.
    for (const QByteArray& f : {QByteArray("(F(x)+F(x))"), QByteArray("(I(I(I(x))))")}) {
        // Written before Start so that the new form loads these definitions. The f(x) and i(x)
        // formulas typed below reach the self-calling entries.
        Write(Data("Cartfun_int.txt"), f + "\r\n()\r\n()\r\n" + f + "\r\n()\r\n()\r\n()\r\n");
        auto form = Start();
        // boxes_ lives on the fixture across loop rounds, so it is cleared to make the counts
        // below cover only this round.
        boxes_.information.clear();
        form->PlotStepSpin()->setValue(1000000);
        form->FormulaBox()->setEditText(f.startsWith("(F") ? "f(x)" : "i(x)");
        QApplication::postEvent(form->FormulaBox()->lineEdit(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        form->PlotCommand();
        ASSERT_EQ(boxes_.information.size(), 1u) << f.constData();
        EXPECT_EQ(boxes_.information[0], "Plot stopped");
        form->PlotStepSpin()->setValue(256);
        form->FormulaBox()->setEditText("x");
        // A plain plot after the stopped one adds no message, so the window still works after the
        // stop.
        form->PlotCommand();
        EXPECT_EQ(boxes_.information.size(), 1u);
    }
}

TEST_F(Plotting, ResizeRedrawsTheGraphsIntoANewPicture) {
    auto form = Start(900, 640);
    form->FormulaBox()->setEditText("2x+1");
    form->PlotCommand();
    const int last = form->Settings().LastGraph;
    form->resize(700, 520);
    // Lets the queued resize reach the graph area before the picture is read.
    QApplication::processEvents();
    const QImage* picture = form->PictureImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), form->Area()->size());
    // An unchanged LastGraph shows the resize redrew the existing graphs and neither added nor
    // dropped one.
    EXPECT_EQ(form->Settings().LastGraph, last);
    ExpectCurveOf(*picture, form->Settings(), [](double x) { return 2 * x + 1; },
                  ToRgb(form->Settings().GraphColours[0]));
}

TEST_F(Plotting, SquareAndCubeButtonsTypeAtTheCaret) {
    auto form = Start();
    QLineEdit* edit = form->FormulaBox()->lineEdit();
    edit->setText("x");
    // With the caret at 0, the sign is inserted before x and the caret moves past it to 1.
    // Position 2 below is then the end of "²x".
    edit->setCursorPosition(0);
    form->EntryButton(toolbar::XSquared)->click();
    EXPECT_EQ(edit->text(), QString::fromUtf8(u8"²x"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    edit->setCursorPosition(2);
    form->EntryButton(toolbar::XCubed)->click();
    EXPECT_EQ(edit->text(), QString::fromUtf8(u8"²x³"));
    // FormulaText gives one byte per sign, with the Latin-1 codes 0xB2 and 0xB3 for ² and ³.
    EXPECT_EQ(form->FormulaText(), "\xB2x\xB3");
}

TEST_F(Plotting, MenuTogglesFollowAndChangeTheSettings) {
    auto form = Start();
    QAction* degrees = form->Action("De&grees");
    degrees->trigger();
    EXPECT_TRUE(form->Settings().Degrees);
    // The menu entry updates both the stored settings and the translator's own flag.
    EXPECT_TRUE(form->Graph().Trans.Degrees);
    // The toolbar button toggles the same setting back, and the Radians entry follows it.
    form->EntryButton(toolbar::AngleMode)->click();
    EXPECT_FALSE(form->Settings().Degrees);
    EXPECT_TRUE(form->Action("&Radians")->isChecked());

    const bool before = form->Settings().AutoYScale;
    form->EntryButton(toolbar::AutoScaling)->click();
    EXPECT_NE(form->Settings().AutoYScale, before);
    // The menu check mark and the button's checked state both have to match the flipped setting.
    EXPECT_EQ(form->Action("Automatic &y-scaling")->isChecked(), form->Settings().AutoYScale);
    EXPECT_EQ(form->EntryButton(toolbar::AutoScaling)->isChecked(), form->Settings().AutoYScale);

    // The toolbar button follows its entry once the entry is built.
    EXPECT_TRUE(form->Action("&Open")->isEnabled());
    EXPECT_TRUE(form->EntryButton(toolbar::OpenFile)->isEnabled());
    EXPECT_TRUE(form->Action("&Save Settings")->isEnabled());
}

TEST_F(Plotting, UndoAfterAPlotRestoresTheFormulaText) {
    auto form = Start();
    form->FormulaBox()->setEditText("x");
    form->PlotCommand();
    form->FormulaBox()->setEditText("x+1");
    form->PlotCommand();
    // The box is emptied so that only undo can bring "x+1", the text of the plot being undone,
    // back into it.
    form->FormulaBox()->setEditText("");
    form->Action("&Undo last action")->trigger();
    EXPECT_EQ(form->FormulaBox()->currentText(), "x+1");
    EXPECT_TRUE(boxes_.errors.empty());
}

TEST_F(Plotting, ModeSwitchesLoadTheModesListsAndControls) {
    auto form = Start();
    form->Action("&Polar")->trigger();
    const SettingsRecord& s = form->Settings();
    EXPECT_FALSE(s.CartesianMode);
    EXPECT_FALSE(s.ImplicitMode);
    EXPECT_EQ(form->RelationBox()->currentText(), "r=");
    EXPECT_EQ(form->FormulaBox()->itemText(0), "2");  // first line of the shipped Polar.txt
    EXPECT_TRUE(form->ViewFieldEdit(ViewField::TMin)->isEnabled());
    EXPECT_FALSE(form->Action("Plot D&erived Function")->isEnabled());
    EXPECT_TRUE(form->EntryButton(toolbar::PolarMode)->isChecked());
    EXPECT_FALSE(form->EntryButton(toolbar::CartesianMode)->isChecked());

    // r = 2 is a circle of radius 2 about the origin.
    form->PlotCommand();
    EXPECT_TRUE(boxes_.errors.empty());
    const QImage* picture = form->PictureImage();
    ASSERT_NE(picture, nullptr);
    const QRgb colour = ToRgb(s.GraphColours[0]);
    // The centre column crosses the circle r = 2, and its topmost coloured pixel should be 2 units
    // above the centre row. With a -10..10 view on 400 rows, that is 20 rows per unit and about 40
    // rows above row 200.
    const int cx = picture->width() / 2, cy = picture->height() / 2;
    const double rowsPerUnit = picture->height() / double(s.YMax - s.YMin);
    const auto rows = RowsOfColour(*picture, cx, colour);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(std::abs(rows.front() - cy), 2 * rowsPerUnit, 3);

    // Parametric on top of Polar gives the polar parametric relation. Switching to Cartesian while
    // parametric loads the Cartesian parametric list and relation.
    form->Action("&Parametric")->trigger();
    EXPECT_TRUE(s.Parametric);
    EXPECT_EQ(form->RelationBox()->currentText(), QString::fromUtf8(u8"r,ø="));
    EXPECT_FALSE(s.ShowCoordinates);
    EXPECT_FALSE(form->Action("Show C&oordinate Info")->isEnabled());
    form->Action("&Cartesian")->trigger();
    EXPECT_EQ(form->RelationBox()->currentText(), "x,y=");
    EXPECT_EQ(form->FormulaBox()->itemText(0), "cos t, sin t");
    // A second Parametric trigger is checked through the controls: seven relation entries, derived
    // plotting enabled again, and TMin disabled.
    form->Action("&Parametric")->trigger();
    EXPECT_EQ(form->RelationBox()->count(), 7);
    EXPECT_TRUE(form->Action("Plot D&erived Function")->isEnabled());
    EXPECT_FALSE(form->ViewFieldEdit(ViewField::TMin)->isEnabled());
}

TEST_F(Plotting, ImplicitModeDrawsARelationTypedInTheFormulaBox) {
    auto form = Start();
    form->Action("&Implicit")->trigger();
    const SettingsRecord& s = form->Settings();
    EXPECT_TRUE(s.ImplicitMode);
    // Implicit mode takes the whole relation from the formula box, so the relation box is empty.
    EXPECT_EQ(form->RelationBox()->count(), 0);
    EXPECT_FALSE(form->Action("&Parametric")->isEnabled());
    form->FormulaBox()->setEditText(QString::fromUtf8(u8"x²+y²=9"));
    form->PlotCommand();
    EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors.front().toStdString();
    const QImage* picture = form->PictureImage();
    ASSERT_NE(picture, nullptr);
    // Both branches of the circle of radius 3 cross the middle column.
    const auto rows = RowsOfColour(*picture, picture->width() / 2, ToRgb(s.GraphColours[0]));
    ASSERT_FALSE(rows.empty());
    const double rowsPerUnit = picture->height() / double(s.YMax - s.YMin);
    const int cy = picture->height() / 2;
    // front() is the upper branch above the centre row and back() is the lower branch below it,
    // each about 3 units away, with 3 rows of slack.
    EXPECT_NEAR(cy - rows.front(), 3 * rowsPerUnit, 3);
    EXPECT_NEAR(rows.back() - cy, 3 * rowsPerUnit, 3);
}

TEST_F(Plotting, YesToNoPlotablePointsZoomsOut) {
    auto form = Start();
    form->Action("&Implicit")->trigger();
    // Answers Yes to the question box that the plot raises.
    boxes_.answer = true;
    form->Action("Automatic &y-scaling")->trigger();
    // The square root's argument is at most -1 for every x, so no point in any domain can be
    // plotted.
    form->FormulaBox()->setEditText("y=sqrt(0-1-x*x)");
    form->PlotCommand();
    ASSERT_EQ(boxes_.questions.size(), 1u);
    EXPECT_EQ(boxes_.questions[0].toStdString(),
              "There are no plotable points in this domain.  Click on Yes to try a wider domain.");
    // Lets the wider-domain replot that follows the Yes run before the view is read.
    QCoreApplication::processEvents();
    // The default -10..10 x range is checked at twice its width after the Yes.
    EXPECT_EQ(double(form->Settings().XMax), 20.0);
    EXPECT_EQ(double(form->Settings().XMin), -20.0);
}

TEST_F(Plotting, SquareGraphShapeSizesThePicture) {
    auto form = Start(900, 640);
    form->FormulaBox()->setEditText("2x+1");
    form->PlotCommand();
    const QSize area = form->Area()->size();
    form->Action("S&quare graph shape")->trigger();
    ASSERT_TRUE(form->Settings().SquareGraph);
    // The square shape makes the picture as wide as the area is high; the curve check maps through
    // that narrower picture.
    EXPECT_EQ(form->PictureImage()->size(), QSize(area.height(), area.height()));
    ExpectCurveOf(*form->PictureImage(), form->Settings(), [](double x) { return 2 * x + 1; },
                  ToRgb(form->Settings().GraphColours[0]));
    // Back to the full width, and the curve is drawn across all of it.
    form->Action("S&quare graph shape")->trigger();
    EXPECT_EQ(form->PictureImage()->size(), area);
    ExpectCurveOf(*form->PictureImage(), form->Settings(), [](double x) { return 2 * x + 1; },
                  ToRgb(form->Settings().GraphColours[0]));
}

TEST_F(Plotting, ReadOutShowsThePointUnderTheMouse) {
    auto form = Start();
    if (!form->Settings().ShowCoordinates) form->Action("Show C&oordinate Info")->trigger();
    ASSERT_TRUE(form->Settings().ShowCoordinates);
    form->PlotCommand();
    // The centre of the default view -10..10 x -10..10 is the origin; a
    // quarter of the width to the right is x = 5.
    GraphArea* area = form->Area();
    // Three quarters of the width in a -10..10 view gives x = 5; half the height gives y near 0.
    const QPoint at(area->width() * 3 / 4, area->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    const auto labels = form->statusBar()->findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* l : labels) texts << l->text();
    EXPECT_TRUE(texts.contains("x= 5")) << texts.join("|").toStdString();
    // Five status labels are expected, read by position: y at index 1, r at 2 and dy/dx at 4.
    ASSERT_EQ(texts.size(), 5);
    // Within one pixel of the x axis.
    ASSERT_TRUE(texts[1].startsWith("y= "));
    // 20 / height is the y span of one pixel in a 20-unit view, for example 0.05 at 400 rows.
    EXPECT_LE(std::abs(texts[1].mid(3).toDouble()), 20.0 / area->height()) << texts[1].toStdString();
    ASSERT_TRUE(texts[2].startsWith("r= "));
    // With y near 0, r, the distance from the origin, comes out close to x = 5.
    EXPECT_NEAR(texts[2].mid(3).toDouble(), 5.0, 0.01);
    EXPECT_EQ(texts[4], "dy/dx= Undefined");
}

}  // namespace
}  // namespace kurvo::test
