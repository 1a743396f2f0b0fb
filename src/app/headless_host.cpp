/*
 * Implements the host the graph object talks to when there is no window. FillControls turns a
 * settings record into the texts of the view fields, the plot step field and the relation box, as
 * start-up would. The three message box methods print to standard error and count how many of each
 * were shown. CreatePicture makes a white QImage canvas, passes its ownership to the caller and
 * keeps its address for LastPicture.
 */
#include "headless_host.h"

#include <cstdio>

#include "expr/encoding.h"
#include "expr/real_format.h"
#include "plot/relation_box.h"
#include "plot/settings_record.h"
#include "ui/qimage_canvas.h"

namespace kurvo {

namespace {

// Each CR becomes a newline, so a message that breaks its lines with CR alone still prints on
// several lines; a CR LF pair gives an empty line between them.
void Print(const char* kind, const std::string& cp1252Text) {
    std::string text = Cp1252ToUtf8(cp1252Text);
    for (char& c : text)
        if (c == '\r') c = '\n';
    std::fprintf(stderr, "%s: %s\n", kind, text.c_str());
}

}  // namespace

void HeadlessHost::FillControls(const SettingsRecord& s) {
    SetViewFieldText(ViewField::TMin, FormatReal(s.TMin));
    SetViewFieldText(ViewField::TMax, FormatReal(s.TMax));
    SetViewFieldText(ViewField::XMin, FormatReal(s.XMin));
    SetViewFieldText(ViewField::XMax, FormatReal(s.XMax));
    SetViewFieldText(ViewField::YMin, FormatReal(s.YMin));
    SetViewFieldText(ViewField::YMax, FormatReal(s.YMax));
    const std::string step = PlotStepDigits(s.PlotStepText);
    // PlotStepDigits leaves the digits of the stored text; with none left, the field shows "256",
    // the same text the field holds before FillControls runs.
    PlotStep = step.empty() ? "256" : step;
    // The relation box holds the mode's relation; in Cartesian mode "y=".
    const auto relations = RelationBoxItems(s, {"y="});
    // With an empty item list the relation box is left empty rather than keeping the "y=" it was
    // built with.
    Relation = relations.empty() ? std::string() : relations.front();
}

void HeadlessHost::ShowInformation(const std::string& text) {
    ++Informations;
    Print("Information", text);
}

void HeadlessHost::ShowError(const std::string& text) {
    ++Errors;
    Print("Error", text);
}

bool HeadlessHost::AskYesNo(const std::string& text) {
    ++Questions;
    Print("Question (answered No)", text);
    return false;
}

std::unique_ptr<Canvas> HeadlessHost::CreatePicture(int width, int height) {
    // 0xFFFFFF fills the picture with white. The unique_ptr goes to the graph object, which owns
    // the canvas; picture_ only remembers its address.
    auto canvas = std::make_unique<QImageCanvas>(width, height, 0xFFFFFF);
    picture_ = canvas.get();
    return canvas;
}

}  // namespace kurvo
