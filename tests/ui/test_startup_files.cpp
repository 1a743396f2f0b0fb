// Window creation against the data folder: a defaulted start, reading the
// files back, user functions, menu shortcuts, toolbar layouts, the plot
// step text and saving the settings.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QStatusBar>
#include <QToolBar>
#include <QDateTime>
#include <QDirIterator>
#include <limits>
#include <map>
#include <sys/stat.h>

#include "admin/password_record.h"
#include "admin/toolbar_record.h"
#include "expr/parser.h"
#include "form_fixture.h"
#include "plot/graph_window.h"
#include "ui/graph_area.h"
#include "workspace/data_files.h"

namespace kurvo::test {
namespace {

std::vector<std::string> Lines(const QByteArray& bytes) { return SplitTextLines(bytes.toStdString()); }

using StartupFiles = FormTest;

TEST_F(StartupFiles, DefaultedStartWritesACompleteDataFolder) {
    auto form = Start();
    // The streamed message is built only when the check fails, so front() is reached only when at
    // least one error was reported.
    EXPECT_TRUE(boxes_.errors.empty()) << boxes_.errors.front().toStdString();

    // The settings file must hold exactly one record of 1528 bytes, and those bytes must equal the
    // first 1528 bytes of the serialized defaults.
    const QByteArray sett = ReadAll(Data("sett.dat"));
    ASSERT_EQ(sett.size(), 1528);
    const auto defaults = Serialize(DefaultSettings());
    EXPECT_EQ(sett, QByteArray(reinterpret_cast<const char*>(defaults.data()), 1528));

    // pass.dat is compared with the 13 serialized bytes of the first password, and the form must
    // hold the same password.
    const auto pass = SerializePassword(kFirstPassword);
    EXPECT_EQ(ReadAll(Data("pass.dat")), QByteArray(reinterpret_cast<const char*>(pass.data()), 13));
    EXPECT_EQ(form->PasswordRecord(), kFirstPassword);

    // The toolbar record is 45 bytes long; only the bytes from index 2 on are checked, and each of
    // them must be 1.
    const QByteArray tbr = ReadAll(Data("tbrcfg.dat"));
    ASSERT_EQ(tbr.size(), 45);
    for (int i = 2; i < 45; ++i) EXPECT_EQ(tbr[i], 1) << i;

    // Every shipped settings and list file, byte for byte, and the examples.
    const QDir shipped(QString(KURVO_SOURCE_DIR) + "/data");
    // Each of the 16 shipped .txt files must arrive unchanged in the data folder; the loop reports
    // the name of any file that differs.
    const QStringList names = shipped.entryList({"*.txt"}, QDir::Files);
    EXPECT_EQ(names.size(), 16);
    for (const QString& name : names) EXPECT_EQ(ReadAll(Data(name)), ReadAll(shipped.filePath(name))) << name.toStdString();
    // The examples and the desktop entry follow the first frame.
    EXPECT_FALSE(QFileInfo::exists(prog_ + "/Datafiles"));
    // Painting the area and then running the pending events is what lets the examples be copied,
    // so the comparison below only works after these two calls.
    form->Area()->repaint();
    QCoreApplication::processEvents();
    for (const QString& name : QDir(shipped.filePath("Datafiles")).entryList(QDir::Files))
        EXPECT_EQ(ReadAll(prog_ + "/Datafiles/" + name), ReadAll(shipped.filePath("Datafiles/" + name)));
    // The hotkey file is compared line by line with the lines the form would write for its menus.
    EXPECT_EQ(Lines(ReadAll(Data("hotkeys.txt"))), form->HotkeyFileLines());
    EXPECT_EQ(form->FormulaBox()->currentText(), "2x+1");
    // The relation box of a defaulted start holds 7 entries, and the formula box shows the first
    // shipped formula.
    EXPECT_EQ(form->RelationBox()->count(), 7);
    EXPECT_EQ(form->windowTitle(), "Kurvo32 Graph Editor");

    // Run from the build folder, the program registers the graph file type.
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/mime/packages/org.kurvo32.Kurvo32.xml"));
}

// The shipped hotkeys.txt must agree line for line with the form's own hotkey lines, and it must
// use CRLF line ends.
TEST_F(StartupFiles, ShippedHotkeysMatchTheMenus) {
    auto form = Start();
    QFile shipped(QString(KURVO_SOURCE_DIR) + "/data/hotkeys.txt");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    EXPECT_EQ(Lines(bytes), form->HotkeyFileLines());
    EXPECT_TRUE(bytes.contains("\r\n"));
    // Six menus, separators skipped, Calculators not among them.
    ASSERT_EQ(form->HotkeyMenus().size(), 6u);
    // Menu index 4 is the Data Sets menu, so this pins the order in which the menus are walked.
    EXPECT_EQ(form->HotkeyMenus()[4]->objectName(), "Data Sets");
    // A hotkey line is the caption, keeping its ampersand mnemonic, then a colon, then the
    // shortcut text.
    EXPECT_EQ(form->HotkeyFileLines().front(), "&Open:Ctrl+O");
}

TEST_F(StartupFiles, SecondStartReadsTheFilesBack) {
    {
        // The first start runs in its own scope, so its form is destroyed before the files are
        // overwritten; that start is what creates the data folder.
        auto first = Start();
    }
    // Several fields differ from the defaults, so each one read back below can only have come from
    // the file.
    SettingsRecord s = DefaultSettings();
    s.XMin = -3;
    s.XMax = 4.5L;
    s.YMax = 7;
    s.Degrees = true;
    s.ShowCoordinates = false;
    s.PlotStepText = "1,000";
    s.Constants[0] = 2.5L;
    const auto bytes = Serialize(s);
    // Only the record's 1528 bytes are written, the same size the first start wrote.
    Write(Data("sett.dat"), QByteArray(reinterpret_cast<const char*>(bytes.data()), 1528));
    const auto pass = SerializePassword("Secret");
    Write(Data("pass.dat"), QByteArray(reinterpret_cast<const char*>(pass.data()), 13));

    auto form = Start();
    EXPECT_TRUE(boxes_.errors.empty());
    EXPECT_EQ(form->PasswordRecord(), "Secret");
    EXPECT_EQ(form->Settings().XMin, -3);
    EXPECT_EQ(form->Settings().Constants[0], 2.5L);
    // LastGraph is -1 after the read; it is not set in the record written above.
    EXPECT_EQ(form->Settings().LastGraph, -1);
    EXPECT_TRUE(form->Settings().Degrees);
    // The degrees flag must reach three places: the settings, the graph's transform and the
    // checked state of the menu action.
    EXPECT_TRUE(form->Graph().Trans.Degrees);
    EXPECT_TRUE(form->Action("De&grees")->isChecked());
    // The view fields show the numbers in short form: -3 shows as "-3" and 4.5L as "4.5".
    EXPECT_EQ(form->ViewFieldEdit(ViewField::XMin)->text(), "-3");
    EXPECT_EQ(form->ViewFieldEdit(ViewField::XMax)->text(), "4.5");
    EXPECT_EQ(form->ViewFieldEdit(ViewField::YMax)->text(), "7");
    // The thousands separator of the step text is dropped.
    EXPECT_EQ(form->PlotStepSpin()->value(), 1000);
    // ShowCoordinates was set to false, so the status bar is hidden.
    EXPECT_FALSE(form->statusBar()->isVisible());
    // Nothing was written back: the user's files are as they were.
    EXPECT_EQ(ReadAll(Data("sett.dat")), QByteArray(reinterpret_cast<const char*>(bytes.data()), 1528));
}

TEST_F(StartupFiles, DamagedFilesAreReportedAndLeftAlone) {
    // 100 bytes are too few for the 1528-byte settings record, so reading it ends early.
    Write(Data("sett.dat"), QByteArray(100, '\x01'));
    Write(Data("tbrcfg.dat"), QByteArray(45, '\0'));  // a valid record: no entries shown
    auto form = Start();
    // Exactly one report: the all-zero toolbar record is valid, so only sett.dat is reported.
    ASSERT_EQ(boxes_.errors.size(), 1u);
    EXPECT_TRUE(boxes_.errors[0].startsWith("Read beyond end of file")) << boxes_.errors[0].toStdString();
    // The damaged file keeps its bytes, and the defaults are used in memory instead.
    EXPECT_EQ(ReadAll(Data("sett.dat")), QByteArray(100, '\x01'));
    EXPECT_EQ(form->Settings().XMax, DefaultSettings().XMax);
    // All of entries 0-30 cleared: no button bar; the other two remain.
    EXPECT_EQ(form->ButtonBar(), nullptr);
    ASSERT_NE(form->RangeBar(), nullptr);
    ASSERT_NE(form->FormulaBar(), nullptr);
    // With every toolbar entry cleared, neither the T fields nor the plot step field are built,
    // but the view field edits still are.
    EXPECT_FALSE(form->HasTFields());
    EXPECT_FALSE(form->HasPlotStepField());
    EXPECT_NE(form->ViewFieldEdit(ViewField::XMin), nullptr);
}

TEST_F(StartupFiles, UnusableSettingsAreReportedOnceAndTheDefaultsUsed) {
    SettingsRecord nanView = DefaultSettings();
    nanView.XMin = std::numeric_limits<long double>::quiet_NaN();
    const auto nanBytes = Serialize(nanView);
    struct Case {
        QByteArray bytes;  // empty: a FIFO
        const char* report;
    };
    // Two cases give the same report: a record of all 0xFF bytes, and a record whose XMin is NaN.
    // An empty byte array is made as a FIFO, which is refused as not a regular file.
    const std::vector<Case> cases = {
        {QByteArray(1528, '\xFF'), "sett.dat is damaged: XMin is not a finite number. The default settings are used."},
        {QByteArray(reinterpret_cast<const char*>(nanBytes.data()), 1528),
         "sett.dat is damaged: XMin is not a finite number. The default settings are used."},
        {QByteArray(), "Not a regular file"},
    };
    for (const Case& c : cases) {
        // The old file is removed first, because mkfifo fails when the path already exists.
        QFile::remove(Data("sett.dat"));
        if (c.bytes.isEmpty())
            ASSERT_EQ(mkfifo(QFile::encodeName(Data("sett.dat")).constData(), 0600), 0);
        else
            Write(Data("sett.dat"), c.bytes);
        // The errors are cleared before each start, so the count of one belongs to that start
        // alone.
        boxes_.errors.clear();
        auto form = Start();
        ASSERT_EQ(boxes_.errors.size(), 1u) << c.report;
        EXPECT_TRUE(boxes_.errors[0].contains(c.report)) << boxes_.errors[0].toStdString();
        // "-10" is the default XMin text, which shows that the defaults replaced the rejected
        // record.
        EXPECT_EQ(form->ViewFieldEdit(ViewField::XMin)->text(), "-10");
        // The FIFO case is not read back: opening a FIFO for reading blocks until a writer
        // appears.
        if (!c.bytes.isEmpty()) {
            // The rejected file is not overwritten with the defaults.
            EXPECT_EQ(ReadAll(Data("sett.dat")), c.bytes);
        }
    }
}

TEST_F(StartupFiles, ToolbarEntriesDecideWhatIsBuilt) {
    ToolbarRecord record = DefaultToolbar();
    // Each start reads the toolbar record this lambda writes, as 45 serialized bytes.
    auto write = [&] {
        const auto b = SerializeToolbar(record);
        Write(Data("tbrcfg.dat"), QByteArray(reinterpret_cast<const char*>(b.data()), 45));
    };
    write();
    auto full = Start();
    // The formula box width with the Plot button present is kept, to compare with the width once
    // the button is removed.
    const int withPlot = full->FormulaBox()->width();
    ASSERT_NE(full->EntryButton(toolbar::PlotGraph), nullptr);
    EXPECT_EQ(full->EntryButton(toolbar::PlotGraph)->width(), 73);
    EXPECT_EQ(full->EntryButton(toolbar::OpenFile)->toolTip(), "Open File");
    // The first form is destroyed before the record is rewritten and the next start runs.
    full.reset();

    record.Entries[toolbar::PlotGraph] = false;
    record.Entries[toolbar::OpenFile] = false;
    write();
    auto noPlot = Start();
    // The box takes the Plot button's place (and its spacing in the bar).
    EXPECT_GE(noPlot->FormulaBox()->width(), withPlot + 73);
    EXPECT_LE(noPlot->FormulaBox()->width(), withPlot + 73 + 6);
    EXPECT_EQ(noPlot->EntryButton(toolbar::PlotGraph), nullptr);
    EXPECT_EQ(noPlot->EntryButton(toolbar::OpenFile), nullptr);
    // Other button bar entries are still set, so the bar itself is still built.
    ASSERT_NE(noPlot->ButtonBar(), nullptr);

    // Only one button bar entry left keeps the bar.
    record.Entries.fill(false);
    // With ZoomOut the only entry set, the button bar still exists and holds just that one action.
    record.Entries[toolbar::ZoomOut] = true;
    write();
    auto one = Start();
    ASSERT_NE(one->ButtonBar(), nullptr);
    EXPECT_EQ(one->ButtonBar()->actions().size(), 1);
}

TEST_F(StartupFiles, UserFunctionsComeFromTheModesTranslatedFile) {
    // The file has three lines; the middle one, "()", is an empty function.
    Write(Data("Cartfun_int.txt"), "(x*2)\r\n()\r\n((x)^2)\r\n");
    auto form = Start();
    const auto& f = form->UserFunctions();
    EXPECT_EQ(f[0], "(x*2)");
    // An empty "()" loads as "(1)", and so does index 6, which lies past the end of the file.
    EXPECT_EQ(f[1], "(1)");
    EXPECT_EQ(f[2], "((x)^2)");
    EXPECT_EQ(f[6], "(1)");
    // g evaluates as 1, h squares its argument.
    EXPECT_EQ(form->Graph().Parser(6).Expression(), "(1)");
    double result = 0;
    // User function 2 is the third line, ((x)^2); called with 3.0 it gives 3² = 9.
    ASSERT_TRUE(form->Graph().CallUserFunction(2, 3.0, result));
    EXPECT_DOUBLE_EQ(result, 9.0);
}

TEST_F(StartupFiles, HotkeyLinesSetShortcutsByPosition) {
    // Eight File entries, then the Settings menu's first entry.
    Write(Data("hotkeys.txt"),
          "&Open:Ctrl+K\r\nanything:F9\r\nno colon\r\n&x:\r\n\r\n\r\n\r\nE&xit:Alt+X\r\n&Cartesian:F11\r\n");
    auto form = Start();
    EXPECT_EQ(form->Action("&Open")->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(form->Action("Save as &KurvoFile")->shortcut(), QKeySequence("F9"));
    // A line without a colon leaves its entry without a shortcut, and so does a colon followed by
    // no key text.
    EXPECT_TRUE(form->Action("Save As &Dataset")->shortcut().isEmpty());
    EXPECT_TRUE(form->Action("Save as &Picture")->shortcut().isEmpty());
    EXPECT_EQ(form->Action("E&xit")->shortcut(), QKeySequence("Alt+X"));
    EXPECT_EQ(form->Action("&Cartesian")->shortcut(), QKeySequence("F11"));
    // Past the end of the file every entry has none.
    EXPECT_TRUE(form->Action("Kurvo &Help Contents")->shortcut().isEmpty());
    EXPECT_TRUE(form->Action("&Undo last action")->shortcut().isEmpty());
}

TEST_F(StartupFiles, SaveSettingsWritesOneRecordFromTheFields) {
    auto form = Start();
    form->ViewFieldEdit(ViewField::XMin)->setText("-4");
    form->ViewFieldEdit(ViewField::YMax)->setText("2.5");
    form->PlotStepSpin()->setValue(512);
    // Saving twice must still leave one 1528-byte record; a second save does not add a record
    // after the first.
    form->SaveSettings();
    form->SaveSettings();
    EXPECT_TRUE(boxes_.errors.empty());
    QByteArray file = ReadAll(Data("sett.dat"));
    ASSERT_EQ(file.size(), 1528);
    SettingsRecord read = Deserialize(reinterpret_cast<const uint8_t*>(file.data()));
    EXPECT_EQ(read.XMin, -4);
    EXPECT_EQ(read.YMax, 2.5L);
    // The plot step is stored as text, so the spin value 512 is saved as "512".
    EXPECT_EQ(read.PlotStepText, "512");

    // A field that is not a number stops it before anything is written.
    form->ViewFieldEdit(ViewField::XMax)->setText("abc");
    // A field that does not parse gives a single error, and the file keeps the bytes of the last
    // good save.
    form->SaveSettings();
    ASSERT_EQ(boxes_.errors.size(), 1u);
    EXPECT_EQ(boxes_.errors[0], "'abc' is not a valid floating point value");
    EXPECT_EQ(ReadAll(Data("sett.dat")), file);
}

// Every file under `folder` with its bytes and modification time.
std::map<QString, std::pair<QByteArray, QDateTime>> Snapshot(const QString& folder) {
    std::map<QString, std::pair<QByteArray, QDateTime>> files;
    // Hidden files and all subfolders are included. The modification time is recorded too, so a
    // file rewritten with the same bytes still counts as a change.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[path] = {f.readAll(), QFileInfo(path).lastModified()};
    }
    return files;
}

TEST_F(StartupFiles, WorkingFolderIsNeverTheCurrentFolder) {
    const QString before = QDir::currentPath();
    const QString work = tmp_.filePath("work");
    // KURVO32_HOME points at a folder that does not exist yet; the form must choose it as its
    // working folder.
    qputenv("KURVO32_HOME", work.toUtf8());
    // The current folder is moved to prog_, so any file written relative to it would show up
    // there, and the last check would catch it.
    ASSERT_TRUE(QDir::setCurrent(prog_));
    TMainForm::Options options;
    options.messages = &boxes_;
    std::map<QString, std::pair<QByteArray, QDateTime>> first;
    {
        // The form is built directly, with only the message sink set, rather than through Start.
        TMainForm form(options);
        EXPECT_EQ(form.GetFolders().ProgramFolder, work);
        first = Snapshot(work);
    }
    {
        TMainForm again(options);  // a second start changes no file
        // Equal maps mean every file has the same bytes and the same modification time after the
        // second start.
        EXPECT_EQ(Snapshot(work), first);
    }
    // The current folder and the environment are restored before the remaining checks, so a
    // failing check cannot leave them changed.
    QDir::setCurrent(before);
    qunsetenv("KURVO32_HOME");
    EXPECT_TRUE(boxes_.errors.empty());
    // 19 files: the 16 list files plus the three records sett.dat, pass.dat and tbrcfg.dat.
    EXPECT_EQ(first.size(), 16u + 3u);  // lists, records; the examples follow a first frame
    EXPECT_TRUE(QDir(prog_).isEmpty());
}

TEST_F(StartupFiles, ClassroomRecordsRuleTheWindow) {
    ToolbarRecord shared = DefaultToolbar();
    shared.Entries[toolbar::GraphCoordinates] = false;
    const auto bytes = SerializeToolbar(shared);
    // In the classroom toolbar record GraphCoordinates is off; no user record is written.
    Write(tmp_.filePath("etc/tbrcfg.dat"), QByteArray(reinterpret_cast<const char*>(bytes.data()), 45));
    // "short" is only 5 bytes, fewer than the 13-byte password record.
    Write(tmp_.filePath("etc/pass.dat"), "short");
    qputenv("KURVO32_SYSTEM", tmp_.filePath("etc").toUtf8());
    auto form = Start();
    // The classroom path is reset to one that does not exist rather than unset, because an unset
    // variable falls back to /etc/kurvo32.
    qputenv("KURVO32_SYSTEM", "/nonexistent/kurvo32-classroom");
    EXPECT_FALSE(form->Toolbar().Entries[toolbar::GraphCoordinates]);
    // The classroom copy serves, so the user gets none; a short classroom
    // record is reported by its path.
    EXPECT_FALSE(QFileInfo::exists(Data("tbrcfg.dat")));
    ASSERT_EQ(boxes_.errors.size(), 1u);
    // The report names the classroom file, not the user's.
    EXPECT_TRUE(boxes_.errors[0].contains(tmp_.filePath("etc/pass.dat"))) << boxes_.errors[0].toStdString();
}

TEST_F(StartupFiles, PresetListAndAddingAFormula) {
    // Cart.txt holds single-byte text with CRLF ends; the first entry shows as x³.
    Write(Data("Cart.txt"), "x\xB3\r\n3x\r\n");
    auto form = Start();
    ASSERT_EQ(form->FormulaBox()->count(), 2);
    EXPECT_EQ(form->FormulaBox()->currentText(), QString::fromUtf8(u8"x³"));
    form->FormulaBox()->setEditText(QString::fromUtf8(u8"x²-1"));
    // The new formula is appended as a single-byte line with a CRLF end, after the existing lines;
    // the box then holds 3 entries and shows the new one.
    form->AddFormulaToFile();
    EXPECT_EQ(ReadAll(Data("Cart.txt")), QByteArray("x\xB3\r\n3x\r\nx\xB2-1\r\n"));
    EXPECT_EQ(form->FormulaBox()->count(), 3);
    EXPECT_EQ(form->FormulaBox()->currentText(), QString::fromUtf8(u8"x²-1"));
}

}  // namespace
}  // namespace kurvo::test
