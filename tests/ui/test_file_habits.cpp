// Everyday file habits in the window: files dropped on it open as "&Open"
// opens them (never typed into the formula box), the title names the open
// workspace, and File › Open Recent lists what was opened or saved.
#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "form_fixture.h"
#include "plot/graph_window.h"
#include "ui/graph_area.h"
#include "workspace/recent_files.h"
#include "workspace/workspace_file.h"

namespace kurvo::test {
namespace {

class FileHabits : public FormTest {
protected:
    // A drop of `path` on `target`, as a file manager sends it; whether it was taken.
    static bool Drop(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(QUrl::fromLocalFile(path).toString());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
};

TEST_F(FileHabits, DropsOpenFilesAndTheTitleAndRecentListFollow) {
    auto form = Start();
    EXPECT_EQ(form->windowTitle(), "Kurvo32 Graph Editor");
    const QString csv = tmp_.filePath("points.csv");
    Write(csv, "x,y\r\n1,2\r\n3,4\r\n");
    const QString other = tmp_.filePath("notes.doc");
    Write(other, "text");

    QLineEdit* formula = form->FormulaBox()->lineEdit();
    formula->setText("x");
    EXPECT_TRUE(Drop(formula, csv));
    EXPECT_EQ(formula->text(), "x");
    EXPECT_EQ(form->DataSetLines(), (std::vector<std::string>{"1,2", "3,4", "#"}));
    // A kind the program cannot read is refused and types nothing either.
    EXPECT_FALSE(Drop(formula, other));
    EXPECT_EQ(formula->text(), "x");
    EXPECT_EQ(form->windowTitle(), "Kurvo32 Graph Editor");

    // A workspace saved, then dropped on the graph, names the window.
    form->FormulaBox()->setEditText("x^2");
    form->PlotCommand();
    const QString lesson = tmp_.filePath("lesson.kvo");
    ASSERT_TRUE(form->WorkspaceFile().Save(lesson));
    EXPECT_TRUE(Drop(form->Area(), lesson));
    EXPECT_EQ(form->windowTitle(), "lesson.kvo - Kurvo32 Graph Editor");
    EXPECT_TRUE(boxes_.errors.empty() && boxes_.information.empty());

    // Newest first, each entry with a digit to press; a file gone since is
    // dropped from the list with a message naming it.
    emit form->RecentMenu()->aboutToShow();
    QStringList shown;
    for (QAction* a : form->RecentMenu()->actions()) shown << a->text();
    EXPECT_EQ(shown, (QStringList{"&1  " + lesson, "&2  " + csv}));
    QFile::remove(csv);
    form->RecentMenu()->actions()[1]->trigger();
    ASSERT_EQ(boxes_.information.size(), 1u);
    EXPECT_TRUE(boxes_.information[0].contains(csv));
    EXPECT_EQ(form->RecentFiles().Paths(), QStringList{lesson});
    // The list is kept in the data folder for the next run.
    TRecentFiles next(Data("recent.txt"));
    next.Load();
    EXPECT_EQ(next.Paths(), QStringList{lesson});
}

}  // namespace
}  // namespace kurvo::test
