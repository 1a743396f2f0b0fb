// The graph area from the keyboard: the view moves and zooms by keys with
// the same undo as the mouse's drags, and the read-out steps along the
// newest graph.
#include <algorithm>

#include "plot/graph_window.h"
#include "plot/trace.h"
#include "ui/graph_area.h"
#include "ui/main_form.h"

namespace kurvo {

void TMainForm::GraphViewKey(int key, bool shift) {
    if (busyDepth_ > 0 || !graph_) return;
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    if (horizontal && ReadOutOn()) {
        StepTrace((key == Qt::Key_Right ? 1 : -1) * (shift ? 10 : 1));
        return;
    }
    const SettingsRecord& s = Settings();
    long double xmin = s.XMin, xmax = s.XMax, ymin = s.YMin, ymax = s.YMax;
    const long double dx = (xmax - xmin) / 10, dy = (ymax - ymin) / 10;
    const long double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
    // "+" halves the view about its centre, "-" doubles it.
    const long double scale = key == Qt::Key_Plus ? 0.5L : 2;
    switch (key) {
        case Qt::Key_Left: xmin -= dx; xmax -= dx; break;
        case Qt::Key_Right: xmin += dx; xmax += dx; break;
        case Qt::Key_Up: ymin += dy; ymax += dy; break;
        case Qt::Key_Down: ymin -= dy; ymax -= dy; break;
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            xmin = cx - (cx - xmin) * scale;
            xmax = cx + (xmax - cx) * scale;
            ymin = cy - (cy - ymin) * scale;
            ymax = cy + (ymax - cy) * scale;
            break;
        default: return;
    }
    SetViewByGesture(xmin, xmax, ymin, ymax);
}

void TMainForm::StepTrace(int pixels) {
    const GraphView& v = graph_->View;
    const int newest = Settings().LastGraph;
    if (v.PlotWidth <= 0 || v.PlotHeight <= 0 || newest < 0) return;
    // The first step starts from the middle of the newest graph.
    if (keyTraceColumn_ < 0 || trace_->TracedSlot() != newest) {
        if (trace_->PickSlot(newest) < 0) return;
        keyTraceColumn_ = v.PlotWidth / 2;
    }
    keyTraceColumn_ = std::clamp(keyTraceColumn_ + pixels, 0, v.PlotWidth - 1);
    area_->ClearMarks();
    ShowTraceMarks(trace_->TraceOnCurve(keyTraceColumn_, v.PlotHeight / 2));
}

}  // namespace kurvo
