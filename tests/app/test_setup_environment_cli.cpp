// kurvo32 setup environment: OK writes sett.dat from the controls and the
// view fields; a bad text stops it with the file untouched.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plot/canvas.h"
#include "plot/settings_record.h"
#include "support/run_program.h"

namespace kurvo {
namespace {

// Each test gets a fresh temporary directory, which serves as the data folder, where sett.dat is
// written, and as HOME.
struct SetupEnvironmentCli : ::testing::Test {
    QTemporaryDir dir;
    // `dir` is declared before `data`, so it is constructed first and its path exists when `data`
    // is initialised.
    std::string data = dir.path().toStdString();
    test::ProgramResult Setup(const char* dialog, std::vector<std::string> args) {
        // Puts "setup", the dialog name, "--data" and the folder in front of the caller's
        // arguments. LC_ALL=C and HOME keep the run independent of the user's locale and home
        // folder.
        args.insert(args.begin(), {"setup", dialog, "--data", data});
        return test::RunProgram(KURVO32_BIN, args, {"LC_ALL=C", "HOME=" + data});
    }
    QByteArray Read(const char* name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A sett.dat of the wrong size records a test failure and returns the defaults. The field
    // checks that follow then fail without reading past the buffer.
    SettingsRecord Settings() const {
        const QByteArray bytes = Read("sett.dat");
        EXPECT_EQ(bytes.size(), int(kSettingsRecordSize));
        return bytes.size() == int(kSettingsRecordSize) ? Deserialize(reinterpret_cast<const uint8_t*>(bytes.data()))
                                                        : DefaultSettings();
    }
};

TEST_F(SetupEnvironmentCli, RefusalsLeaveTheFileUntouched) {
    // This first successful OK creates sett.dat, the baseline every refused run is compared with.
    ASSERT_EQ(Setup("environment", {"SigFigs=9"}).exitCode, 0);
    const QByteArray before = Read("sett.dat");
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* err;
    };
    const Case cases[] = {
        // The dialog's own messages: taken up to the bad text, nothing written.
        {{"ShowGrid=0", "GraphLineWidth=2.5"}, 1, "'2.5' is not a valid integer value"},
        {{"FontSize=big"}, 1, "'big' is not a valid integer value"},
        {{"FontSize=100000"}, 1, "The font size must be from 1 to 200 points."},
        {{"FontSize=0"}, 1, "The font size must be from 1 to 200 points."},
        {{"FontSize=-5"}, 1, "The font size must be from 1 to 200 points."},
        {{"--view", "-1,1,y,2"}, 1, "'y' is not a valid floating point value"},
        // Outside a control's range, or no such control.
        {{"SigFigs=15"}, 2, "SigFigs"},
        {{"AxisLineWidth=0"}, 2, "AxisLineWidth"},
        {{"AutoLimitMax=-1"}, 2, "AutoLimitMax"},
        {{"MarkTypes[0]=12"}, 2, "MarkTypes"},
        {{"--plot-step", "2000000"}, 2, "--plot-step"},
        {{"ShowAxes=yes"}, 2, "ShowAxes"},
        {{"XMin=3"}, 2, "XMin"},
    };
    // Every refused run must leave sett.dat byte for byte as it was. Exit code 1 comes with the
    // dialog's message; exit code 2 names the control or option.
    for (const Case& c : cases) {
        const auto r = Setup("environment", c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(Read("sett.dat"), before) << c.args[0];
    }
}

TEST_F(SetupEnvironmentCli, OkWritesControlsAndViewFields) {
    const SettingsRecord first = DefaultSettings();
    // The t fields hidden: --t has nowhere to go, the stored range stays.
    ASSERT_EQ(Setup("toolbar", {"--clear", "31,32"}).exitCode, 0);
    // One OK sets controls, the view, the hidden t fields and the plot step together.
    auto r = Setup("environment", {"ShowGrid=0", "BackgroundColour=0x00FF00", "GraphColours[2]=0x0000FF",
                                   "GridLineWidth=3", "LargeGrid=0", "--view", "-1,1,-2,2", "--t", "5,6",
                                   "--plot-step", "512"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SettingsRecord s = Settings();
    EXPECT_FALSE(s.ShowGrid);
    EXPECT_FALSE(s.LargeGrid);
    EXPECT_EQ(s.BackgroundColour, 0x00FF00u);
    EXPECT_EQ(s.GraphColours[2], 0x0000FFu);
    EXPECT_EQ(s.GridLineWidth, 3);
    // --view is read as xmin,xmax,ymin,ymax, so -1,1,-2,2 gives XMin=-1 and YMax=2.
    EXPECT_EQ(s.XMin, -1);
    EXPECT_EQ(s.YMax, 2);
    EXPECT_EQ(s.TMin, first.TMin);
    EXPECT_EQ(s.TMax, first.TMax);
    // The plot step is stored as the text typed.
    EXPECT_EQ(s.PlotStepText, "512");

    // With the t fields shown again, --t now reaches TMin and TMax.
    ASSERT_EQ(Setup("toolbar", {"--check", "31,32"}).exitCode, 0);
    r = Setup("environment", {"--t", "5,6"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    s = Settings();
    EXPECT_EQ(s.TMin, 5);
    EXPECT_EQ(s.TMax, 6);
    EXPECT_FALSE(s.ShowGrid);  // kept from the first OK
}

// The WCAG contrast ratio, computed here from its definition.
double Contrast(Colour a, Colour b) {
    // Linearises one sRGB channel from 0..255; for example, 255 gives c=1 and then 1.0.
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](Colour c) {
        return 0.2126 * channel(RedOf(c)) + 0.7152 * channel(GreenOf(c)) + 0.0722 * channel(BlueOf(c));
    };
    const double x = luminance(a), y = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black on white: (1+0.05)/(0+0.05).
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST_F(SetupEnvironmentCli, ClassroomAndDefaultPresets) {
    const SettingsRecord first = DefaultSettings();
    // The first-start colours fail the projector's contrast: what the
    // classroom preset is for.
    EXPECT_LT(Contrast(first.GraphColours[4], first.BackgroundColour), 4.5);
    // These changes are made before the preset, to show that it leaves settings outside its own
    // list alone.
    ASSERT_EQ(Setup("environment", {"ShowGrid=0", "GridLineWidth=4"}).exitCode, 0);
    auto r = Setup("environment", {"--preset", "classroom"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SettingsRecord s = Settings();
    EXPECT_EQ(s.GraphLineWidth, 3);
    EXPECT_EQ(s.AxisLineWidth, 2);
    EXPECT_GE(s.FontSize, 14);
    EXPECT_TRUE(s.SmoothLines());
    // Every graph colour, and the trace colour below, must reach at least 4.5:1 against the
    // background.
    for (const Colour c : s.GraphColours) EXPECT_GE(Contrast(c, s.BackgroundColour), 4.5) << std::hex << c;
    EXPECT_GE(Contrast(s.TraceColour, s.BackgroundColour), 4.5);
    EXPECT_FALSE(s.ShowGrid);          // every other setting as it was
    EXPECT_EQ(s.GridLineWidth, 4);

    // The arguments apply in order, so AxisLineWidth=2 overrides the default preset's value.
    r = Setup("environment", {"--preset", "default", "AxisLineWidth=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    s = Settings();
    EXPECT_EQ(s.GraphLineWidth, first.GraphLineWidth);
    EXPECT_EQ(s.AxisLineWidth, 2);  // changed after the button
    EXPECT_EQ(s.FontSize, first.FontSize);
    EXPECT_EQ(s.GraphColours, first.GraphColours);
    EXPECT_EQ(s.BackgroundColour, first.BackgroundColour);
    EXPECT_EQ(s.TraceColour, first.TraceColour);
    EXPECT_FALSE(s.SmoothLines());
    EXPECT_FALSE(s.ShowGrid);

    // An unknown preset name is refused with exit code 2.
    EXPECT_EQ(Setup("environment", {"--preset", "disco"}).exitCode, 2);
}

}  // namespace
}  // namespace kurvo
