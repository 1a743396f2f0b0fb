/*
 * Moves values between the settings record, the environment dialog's controls and the window's
 * fields. Loading fills every control from the record, and taking writes the controls back in a
 * fixed order. OK also copies the view fields, keeps the plot step as text and writes the settings
 * file. Presets change only a few controls, and ContrastRatio measures two colours by relative
 * luminance.
 */
#include "admin/environment.h"

#include <algorithm>
#include <cmath>

#include "expr/errors.h"
#include "expr/real_format.h"
#include "expr/text_helpers.h"
#include "workspace/settings_file.h"

namespace kurvo {

void LoadEnvironmentControls(EnvironmentControls& c, const SettingsRecord& s, const GraphHost& window) {
    c.ShowAsymptotes = s.ShowAsymptotes;
    c.ShowPlot = s.ShowPlot;
    c.ShowAxes = s.ShowAxes;
    c.ShowGrid = s.ShowGrid;
    c.ShowMinorDivisions = s.ShowMinorDivisions;
    c.ShowAxisMarkers = s.ShowAxisMarkers;
    c.ShowAxisLabels = s.ShowAxisLabels;
    c.ShowHints = s.ShowHints;
    c.AsymptoteBeep = s.AsymptoteBeep;
    c.SnapToGraph = s.SnapToGraph;
    c.SquareGraph = s.SquareGraph;
    c.LargeGrid = s.LargeGrid;
    c.PiAxis = s.PiAxis;
    c.SigFigs = s.SigFigs;
    // The step is read only while the toolbar shows its field; text that does not parse leaves
    // PlotStep at its earlier value, and the cast truncates a fraction, so 300.7 becomes 300.
    if (window.HasPlotStepField()) {
        long double step = 0;
        if (TryParseReal(window.PlotStepFieldText(), step)) c.PlotStep = static_cast<int>(step);
    }
    c.BackgroundColour = s.BackgroundColour;
    c.AxesColour = s.AxesColour;
    c.AsymptoteColour = s.AsymptoteColour;
    c.DerivativeColour = s.DerivativeColour;
    c.IntegralColour = s.IntegralColour;
    c.GridColour = s.GridColour;
    c.TraceColour = s.TraceColour;
    c.TangentColour = s.TangentColour;
    c.GraphColours = s.GraphColours;
    // Widths and the font size go into the controls as text, so taking them back must parse them
    // again.
    c.GraphLineWidth = std::to_string(s.GraphLineWidth);
    c.AxisLineWidth = std::to_string(s.AxisLineWidth);
    c.GridLineWidth = std::to_string(s.GridLineWidth);
    c.FontName = s.FontName;
    c.FontSize = std::to_string(s.FontSize);
    c.FontColour = s.FontColour;
    c.AutoLimitsOn = s.AutoLimitsOn;
    c.AutoLimitMin = s.AutoLimitMin;
    c.AutoLimitMax = s.AutoLimitMax;
    c.ShadeDefinedSide = s.ShadeDefinedSide;
    c.MoveWithMouse = s.MoveWithMouse;
    c.CompleteImplicit = s.CompleteImplicit();
    c.SmoothLines = s.SmoothLines();
}

// Only the exact, case-sensitive names "classroom" and "default" map to a preset; any other name
// gives nullopt.
std::optional<EnvironmentPreset> EnvironmentPresetNamed(const std::string& name) {
    if (name == "classroom") return EnvironmentPreset::Classroom;
    if (name == "default") return EnvironmentPreset::Default;
    return std::nullopt;
}

void ApplyEnvironmentPreset(EnvironmentControls& c, EnvironmentPreset preset) {
    // Default restores only these seven controls from DefaultSettings, the same seven that the
    // classroom branch below sets.
    if (preset == EnvironmentPreset::Default) {
        const SettingsRecord s = DefaultSettings();
        c.GraphLineWidth = std::to_string(s.GraphLineWidth);
        c.AxisLineWidth = std::to_string(s.AxisLineWidth);
        c.FontSize = std::to_string(s.FontSize);
        c.BackgroundColour = s.BackgroundColour;
        c.GraphColours = s.GraphColours;
        c.TraceColour = s.TraceColour;
        c.SmoothLines = s.SmoothLines();
        return;
    }
    c.GraphLineWidth = "3";
    c.AxisLineWidth = "2";
    c.FontSize = "14";
    c.BackgroundColour = RgbColour(255, 255, 255);
    // Dark green, blue, dark red, purple and brown: 6.5:1 or more on white.
    c.GraphColours = {RgbColour(0, 110, 0), RgbColour(0, 0, 192), RgbColour(192, 0, 0), RgbColour(128, 0, 128),
                      RgbColour(160, 64, 0)};
    c.TraceColour = RgbColour(176, 0, 96);
    c.SmoothLines = true;
}

double ContrastRatio(Colour a, Colour b) {
    // Linearises one 0..255 channel: values up to 0.03928 of full scale are divided by 12.92, and
    // brighter ones follow the 2.4 power curve.
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](Colour c) {
        c = ResolveColour(c);
        return 0.2126 * channel(RedOf(c)) + 0.7152 * channel(GreenOf(c)) + 0.0722 * channel(BlueOf(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both luminances keeps the ratio finite: white on black gives (1 + 0.05) / (0
    // + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void TakeEnvironmentControls(const EnvironmentControls& c, SettingsRecord& s) {
    // Checked before anything is taken: a font dialog offers 1 to 200
    // points, and a size outside them makes an unusable picture.
    const int32_t fontSize = ParseInt(c.FontSize);
    // A size of 0 or 201 throws here, before any field of s has changed.
    if (fontSize < 1 || fontSize > 200) throw EConvertError("The font size must be from 1 to 200 points.");
    s.BackgroundColour = c.BackgroundColour;
    s.FontColour = c.FontColour;
    s.AxesColour = c.AxesColour;
    s.AsymptoteColour = c.AsymptoteColour;
    s.DerivativeColour = c.DerivativeColour;
    s.IntegralColour = c.IntegralColour;
    s.GridColour = c.GridColour;
    s.TraceColour = c.TraceColour;
    s.TangentColour = c.TangentColour;
    s.AutoLimitsOn = c.AutoLimitsOn;
    s.AutoLimitMin = c.AutoLimitMin;
    s.AutoLimitMax = c.AutoLimitMax;
    s.ShadeDefinedSide = c.ShadeDefinedSide;
    s.MoveWithMouse = c.MoveWithMouse;
    s.CompleteImplicit() = c.CompleteImplicit;
    s.SmoothLines() = c.SmoothLines;
    s.GraphColours = c.GraphColours;
    // If ParseInt throws on a width, the colours and flags above are already in s and the fields
    // below are not; the order of these assignments is therefore part of the behaviour.
    s.GraphLineWidth = ParseInt(c.GraphLineWidth);
    s.AxisLineWidth = ParseInt(c.AxisLineWidth);
    s.GridLineWidth = ParseInt(c.GridLineWidth);
    s.FontName = c.FontName;
    s.FontSize = ParseInt(c.FontSize);
    s.ShowAsymptotes = c.ShowAsymptotes;
    s.ShowPlot = c.ShowPlot;
    s.ShowAxes = c.ShowAxes;
    s.ShowGrid = c.ShowGrid;
    s.SquareGraph = c.SquareGraph;
    s.ShowMinorDivisions = c.ShowMinorDivisions;
    s.ShowAxisMarkers = c.ShowAxisMarkers;
    s.ShowAxisLabels = c.ShowAxisLabels;
    s.ShowHints = c.ShowHints;
    s.AsymptoteBeep = c.AsymptoteBeep;
    s.SnapToGraph = c.SnapToGraph;
    s.SigFigs = c.SigFigs;
}

void CopyViewFields(const GraphHost& window, SettingsRecord& s) {
    // The t range is copied only when the window has t fields; otherwise TMin and TMax keep their
    // values.
    if (window.HasTFields()) {
        s.TMin = ParseReal(window.ViewFieldText(ViewField::TMin));
        s.TMax = ParseReal(window.ViewFieldText(ViewField::TMax));
    }
    s.XMin = ParseReal(window.ViewFieldText(ViewField::XMin));
    s.XMax = ParseReal(window.ViewFieldText(ViewField::XMax));
    s.YMin = ParseReal(window.ViewFieldText(ViewField::YMin));
    s.YMax = ParseReal(window.ViewFieldText(ViewField::YMax));
}

void TakeWindowFields(const GraphHost& window, SettingsRecord& s) {
    CopyViewFields(window, s);
    // The step is kept as text through LeftPart with a limit of 10 and is not checked as a number
    // here.
    if (window.HasPlotStepField()) s.PlotStepText = LeftPart(window.PlotStepFieldText(), 10);
}

std::string EnvironmentOK(const EnvironmentControls& c, SettingsRecord& s, const GraphHost& window,
                          const QString& dataFolder) {
    // The controls go first, so a bad width or font size stops before the view fields or the file
    // are touched. The step text then comes from the dialog's PlotStep rather than the window
    // field, so 256 gives "256".
    TakeEnvironmentControls(c, s);
    CopyViewFields(window, s);
    s.PlotStepText = LeftPart(std::to_string(c.PlotStep), 9);
    return WriteSettingsFile(dataFolder, s);
}

}  // namespace kurvo
