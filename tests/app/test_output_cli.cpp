// kurvo32 render's picture formats and kurvo32 print, run as programs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "support/run_program.h"

namespace kurvo {
namespace {

using test::ProgramResult;
using test::RunProgram;

// Each test gets its own fixture, so every test writes into a fresh temporary directory and no
// output names clash between tests.
struct OutputCli : ::testing::Test {
    QTemporaryDir dir;
    // Gives the full path of `name` inside the temporary directory; the file itself need not exist
    // yet.
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Returns an empty array when the file cannot be opened, so a missing output fails the later
    // startsWith or equality checks instead of stopping the test.
    static QByteArray Bytes(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // `args` is taken by value so the subcommand can be put in front without touching the caller's
    // vector; the result is the binary's exit code and its output streams.
    static ProgramResult Run(const char* command, std::vector<std::string> args) {
        args.insert(args.begin(), command);
        return RunProgram(KURVO32_BIN, args);
    }
};

// The format comes from the extension, in any letter case (a.PDF). With --save-picture and
// --filter, a bare name gets the filter's extension ("g" becomes g.gif). A name that already ends
// in its extension keeps it (h.bmp).
TEST_F(OutputCli, EveryFormatByItsExtensionAndTheNamingRuleOfTheSaveDialog) {
    struct Case {
        std::vector<std::string> options;
        const char* file;
        const char* starts;
    } cases[] = {
        {{"-o", Path("a.gif")}, "a.gif", "GIF8"},
        {{"-o", Path("a.svg")}, "a.svg", "<?xml"},
        {{"-o", Path("a.PDF")}, "a.PDF", "%PDF"},
        {{"--save-picture", Path("g"), "--filter", "gif"}, "g.gif", "GIF"},
        {{"--save-picture", Path("h.bmp")}, "h.bmp", "BM"},
    };
    // The formula goes last, after every option of the case.
    for (const auto& c : cases) {
        auto args = c.options;
        args.push_back("sin x");
        const auto r = Run("render", args);
        EXPECT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
        // Only the leading signature bytes of each format are checked, not the whole file.
        EXPECT_TRUE(Bytes(Path(c.file)).startsWith(c.starts)) << c.file;
    }
    // The naming rule adds no second extension when the name already has one.
    EXPECT_FALSE(QFile::exists(dir.filePath("h.bmp.bmp")));
    // With no --size, the SVG declares the default 800 by 600 picture.
    EXPECT_TRUE(Bytes(Path("a.svg")).contains(R"(width="800" height="600")"));
    // An extension outside the formats above is refused with exit code 2.
    EXPECT_EQ(Run("render", {"-o", Path("a.jpg"), "x"}).exitCode, 2);
}

TEST_F(OutputCli, ScaleDrawsLargerAndTheClipboardGivesThePictureBack) {
    // The three runs differ only in --scale or --via-clipboard, so their pictures can be compared
    // directly.
    ASSERT_EQ(Run("render", {"--size", "300x200", "-o", Path("one.png"), "x"}).exitCode, 0);
    ASSERT_EQ(Run("render", {"--size", "300x200", "--scale", "2", "-o", Path("two.png"), "x"}).exitCode, 0);
    ASSERT_EQ(Run("render", {"--size", "300x200", "--via-clipboard", "-o", Path("clip.png"), "x"}).exitCode, 0);
    // A scale of 2 doubles each side: 300x200 becomes 600x400 pixels.
    EXPECT_EQ(QImage(dir.filePath("two.png")).size(), QSize(600, 400));
    // Both images are converted to RGB32 first, so only the pixel colours are compared and the
    // stored format of each PNG does not matter.
    EXPECT_EQ(QImage(dir.filePath("clip.png")).convertToFormat(QImage::Format_RGB32),
              QImage(dir.filePath("one.png")).convertToFormat(QImage::Format_RGB32));
    // A scale of 5 is refused with exit code 2.
    EXPECT_EQ(Run("render", {"--scale", "5", "-o", Path("x.png"), "x"}).exitCode, 2);
}

// Smooth lines antialias the curves of raster pictures at any scale: the
// picture gains shades between the curve and the background that the
// plain picture does not have.
TEST_F(OutputCli, SmoothLinesShadeTheEdgesOfCurves) {
    // Counts the distinct RGB32 colours over every pixel of the picture at `path`.
    const auto colours = [](const QString& path) {
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
        return seen.size();
    };
    // Both checks are repeated at scale 1 and scale 2.
    for (const char* scale : {"1", "2"}) {
        // Grid, axis labels and axis markers are turned off, so few elements are left to add
        // colours of their own.
        ASSERT_EQ(Run("render", {"--size", "200x150", "--scale", scale, "--set", "ShowGrid=0", "--set",
                                 "ShowAxisLabels=0", "--set", "ShowAxisMarkers=0", "-o", Path("plain.png"), "sin x"})
                      .exitCode,
                  0);
        ASSERT_EQ(Run("render", {"--size", "200x150", "--scale", scale, "--set", "ShowGrid=0", "--set",
                                 "ShowAxisLabels=0", "--set", "ShowAxisMarkers=0", "--smooth", "-o", Path("smooth.png"),
                                 "sin x"})
                      .exitCode,
                  0);
        // Without smoothing the picture has at most four colours. With --smooth it must have more
        // than eight, the extra ones being the edge shades.
        EXPECT_LE(colours(dir.filePath("plain.png")), 4) << scale;
        EXPECT_GT(colours(dir.filePath("smooth.png")), 8) << scale;
    }
}

TEST_F(OutputCli, UnwritableOutputsExitTwoAndLeaveTheOldFile) {
    {
        QFile old(dir.filePath("keep.gif"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A directory named folder.svg stands where the output file should go, so the save must fail.
    QDir(dir.path()).mkdir("folder.svg");
    const auto folder = Run("render", {"-o", Path("folder.svg"), "x"});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.err.find("The picture could not be saved: "), std::string::npos) << folder.err;
    // A parent folder that does not exist also gives exit code 2.
    EXPECT_EQ(Run("render", {"-o", Path("none/x.pdf"), "x"}).exitCode, 2);
    EXPECT_EQ(Bytes(Path("keep.gif")), "old");
    // Only regular and hidden files are listed, not folders. Exactly keep.gif means that neither
    // failed save left a partial or temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.gif"});
}

TEST_F(OutputCli, PrintReportsThePageTheRectangleAndTheCaption) {
    // A4 at 300 dpi is about 2480 x 3508 printer pixels; a 2:1 area at 50 %
    // takes half the width and a quarter of the height, centred.
    auto r = Run("print", {"-o", Path("p.pdf"), "--size", "1000x500", "--percent", "50", "2x+1", "x\xC2\xB2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0;
    // The first output line is parsed for the page size in printer pixels.
    ASSERT_EQ(sscanf(r.out.c_str(), "Page: %d x %d", &w, &h), 2) << r.out;
    EXPECT_NEAR(w, 2480, 2);
    EXPECT_NEAR(h, 3508, 2);
    // For w=2480 and h=3508: hw=1240, hh=1754 and v=877, which gives the rectangle
    // 620,1316,1860,2192 (877*50/100 truncates to 438).
    const int hw = w / 2, hh = h / 2, v = h / 4;
    const std::string rect = std::to_string(hw - hw * 50 / 100) + "," + std::to_string(hh - v * 50 / 100) + "," +
                             std::to_string(hw + hw * 50 / 100) + "," + std::to_string(hh + v * 50 / 100);
    // The caption shows only the last formula given, "x²", after "y= ".
    EXPECT_EQ(r.out, "Page: " + std::to_string(w) + " x " + std::to_string(h) + "\nRectangle: " + rect +
                         "\nCaption: y= x\xC2\xB2\n");
    EXPECT_TRUE(Bytes(Path("p.pdf")).startsWith("%PDF"));
    // The graph is drawn again on the page as paths, not a bitmap stretched.
    EXPECT_FALSE(Bytes(Path("p.pdf")).contains("/Subtype /Image"));

    // Letter paper at 100 dpi is about 850 by 1100 pixels. With no --percent, the rectangle fills
    // the page.
    r = Run("print", {"-o", Path("q.pdf"), "--page", "Letter", "--resolution", "100", "--mode", "polar", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(sscanf(r.out.c_str(), "Page: %d x %d", &w, &h), 2) << r.out;
    // w/2*2 rounds an odd page width or height down to an even number, for example 851 becomes
    // 850.
    EXPECT_EQ(r.out, "Page: " + std::to_string(w) + " x " + std::to_string(h) + "\nRectangle: 0,0," +
                         std::to_string(w / 2 * 2) + "," + std::to_string(h / 2 * 2) + "\nCaption: y= 2\n");
    EXPECT_NEAR(w, 850, 1);
    EXPECT_NEAR(h, 1100, 1);

    // A percentage that is not an integer, and values outside 0 to 1000, are refused with exit
    // code 1 and the dialog's message.
    const std::pair<const char*, const char*> refused[] = {
        {"5x", "'5x' is not a valid integer value"},
        {"-5", "The percentage must be from 0 to 1000."},
        {"100000", "The percentage must be from 0 to 1000."},
    };
    for (const auto& [percent, message] : refused) {
        r = Run("print", {"-o", Path("n.pdf"), "--percent", percent, "x"});
        EXPECT_EQ(r.exitCode, 1) << percent;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // No refused run creates n.pdf.
        EXPECT_FALSE(QFile::exists(dir.filePath("n.pdf")));
    }
    // A .png name is not a print target and gives exit code 2.
    EXPECT_EQ(Run("print", {"-o", Path("p.png"), "x"}).exitCode, 2);
}

}  // namespace
}  // namespace kurvo
