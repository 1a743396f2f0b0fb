/*
 * Builds the spoken summary of the graph: the text of each slot that has a formula, joined by
 * commas, or "no graphs" when none has, followed by the view's x and y bounds.
 */
#include "plot/graph_description.h"

#include "expr/real_format.h"
#include "plot/graph_window.h"

namespace kurvo {

namespace {

// The slot's text as the relation box and the formula box showed it.
std::string SlotText(const TGraphWindow& graph, size_t i) {
    const GraphSlots& slots = graph.Slots;
    const SlotMode& m = slots.Mode[i];
    const SettingsRecord& s = graph.Settings;
    // A slot whose mode is not Known takes the window's current modes; an implicit slot is never
    // parametric and always counts as Cartesian.
    const bool implicit = m.Known ? m.Implicit : s.ImplicitMode;
    const bool parametric = m.Known ? m.Parametric : s.Parametric && !implicit;
    const bool cartesian = m.Known ? m.Cartesian || implicit : s.CartesianMode;
    if (implicit) return slots.GraphText[i];
    if (parametric) return (cartesian ? "x,y=" : "r,angle=") + slots.GraphText[i];
    const std::string relation = slots.GraphRelationText[i];
    // With no stored relation a Cartesian slot "x^2" reads "y=x^2" and a polar one "r=x^2".
    return (relation.empty() ? (cartesian ? "y=" : "r=") : relation) + slots.GraphText[i];
}

}  // namespace

std::string DescribeGraphs(const TGraphWindow& graph) {
    std::string text;
    for (size_t i = 0; i < size_t(kGraphSlotCount); ++i) {
        // Only a slot's translated formula decides whether it is listed; what is spoken is the
        // typed text.
        if (graph.Slots.GraphFormula[i].empty()) continue;
        text += (text.empty() ? "" : ", ") + SlotText(graph, i);
    }
    if (text.empty()) text = "no graphs";
    const SettingsRecord& s = graph.Settings;
    return text + "; view x from " + FormatReal(s.XMin) + " to " + FormatReal(s.XMax) + ", y from " +
           FormatReal(s.YMin) + " to " + FormatReal(s.YMax);
}

}  // namespace kurvo
