/*
 * Adds the exploring commands (points of interest, area, table of values, sliders) to the main
 * window's Zooms and Editors menus and its popup menu. The tools behind them are built on first
 * use and kept in members, so later calls reuse the same overlay, dialogs and panel. Mouse moves
 * over the graph feed Hover, which shows the nearest point's text in the status bar while the dots
 * are on. PageDown and PageUp step through the points in order of x. Undo and redo clear the
 * shading and make the sliders follow.
 */
#include "ui/explore_tools.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include "expr/encoding.h"
#include "plot/graph_window.h"
#include "ui/area_dialog.h"
#include "ui/explore_overlay.h"
#include "ui/graph_area.h"
#include "ui/main_form.h"
#include "ui/sliders_panel.h"
#include "ui/table_dialog.h"

namespace kurvo {
namespace {

// Matches on object name, which BuildMenus sets to the menu table caption (such as "&Zooms"), not
// on the shown text; null when no top-level menu has that name.
QMenu* MenuOf(TMainForm& form, const QString& caption) {
    for (QAction* a : form.menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == caption) return a->menu();
    return nullptr;
}

// The "noHotkey" property makes the main form's hotkey code skip these entries, so they do not
// shift the position-matched lines of hotkeys.txt; connecting with owner as context drops the link
// when owner goes.
QAction* AddEntry(QMenu* menu, const QString& caption, QObject* owner, const std::function<void()>& run) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(caption);
    action->setProperty("noHotkey", true);
    QObject::connect(action, &QAction::triggered, owner, run);
    return action;
}

}  // namespace

TExploreTools::TExploreTools(TMainForm& form) : QObject(&form), form_(form) {
    QMenu* zooms = MenuOf(form, "&Zooms");
    QMenu* editors = MenuOf(form, "&Editors");
    zooms->addSeparator();
    // The run callback is empty: the toggled handler below does the work, so a tick from the menu
    // or the popup reaches it the same way.
    QAction* points = AddEntry(zooms, "Points of &Interest", this, [] {});
    points->setCheckable(true);
    connect(points, &QAction::toggled, this, [this](bool on) { Overlay().SetDotsShown(on); });
    AddEntry(zooms, "&Area...", this, [this] { ShowArea(); });
    AddEntry(zooms, "Table of &Values...", this, [this] { ShowTable(); });
    editors->addSeparator();
    AddEntry(editors, "&Sliders", this, [this] { ShowSliders(); });

    QMenu* popup = form.PopupMenu();
    popup->addSeparator();
    // The same action object goes into the popup, so both places share one check state.
    popup->addAction(points);
    AddEntry(popup, "&Area...", this, [this] { ShowArea(); });

    // Undo and redo take the shading away with the rest of the last action.
    for (const char* caption : {"&Undo last action", "Redo"})
        connect(form.Action(caption), &QAction::triggered, this, [this] {
            // Guards avoid building an overlay or panel only to reset it.
            if (overlay_) overlay_->SetShading({});
            if (sliders_) sliders_->Follow();
        });
    connect(form.Area(), &GraphArea::MouseMoved, this, [this](const QPoint& p) { Hover(p); });
    // Parented to the form, so the keys work anywhere in the window.
    auto* next = new QShortcut(QKeySequence(Qt::Key_PageDown), &form);
    auto* previous = new QShortcut(QKeySequence(Qt::Key_PageUp), &form);
    connect(next, &QShortcut::activated, this, [this] { Jump(+1); });
    connect(previous, &QShortcut::activated, this, [this] { Jump(-1); });
}

TExploreOverlay& TExploreTools::Overlay() {
    // Made on first use: the menus are built before the graph object.
    if (!overlay_) overlay_ = new TExploreOverlay(form_.Graph(), form_.Area());
    return *overlay_;
}

void TExploreTools::Hover(const QPoint& pos) {
    if (!overlay_ || !overlay_->DotsShown()) return;
    if (const auto p = overlay_->PointNear(pos))
        form_.statusBar()->showMessage(QString::fromStdString(PointOfInterestText(*p)));
    else
        form_.statusBar()->clearMessage();
}

// Takes, among the points strictly beyond the last jump in the given direction, the one with the
// nearest x. While jumpedX_ is NaN every point counts, so the first PageDown picks the smallest x.
// Example: points at x = -1, 0.5, 2 and jumpedX_ = 0.5 give 2 for PageDown and -1 for PageUp; past
// the last point nothing changes.
void TExploreTools::Jump(int direction) {
    const SettingsRecord& s = form_.Graph().Settings;
    if (!(s.ShowCoordinates || s.ShowTangent)) return;
    const auto& points = Overlay().Points();
    const PointOfInterest* target = nullptr;
    for (const PointOfInterest& p : points) {
        const bool beyond = std::isnan(jumpedX_) || (direction > 0 ? p.x > jumpedX_ : p.x < jumpedX_);
        if (!beyond) continue;
        if (!target || (direction > 0 ? p.x < target->x : p.x > target->x)) target = &p;
    }
    if (!target) return;
    jumpedX_ = target->x;
    // The read-out follows as if the point were clicked: the graph there is
    // traced, with the tangent when it is on.
    const QPoint pixel = overlay_->PixelOf(target->x, target->y);
    // Overlay() above has already built overlay_, so it is used directly here.
    emit form_.Area()->LeftPressed(pixel);
    emit form_.Area()->LeftReleased(pixel);
    form_.statusBar()->showMessage(QString::fromStdString(PointOfInterestText(*target)));
}

void TExploreTools::ShowArea() {
    // Built once over the overlay and the graph area; Prepare runs on every opening, and raise
    // brings an open window forward.
    if (!area_) area_ = new TAreaDialog(form_.Graph(), Overlay(), form_.Area(), &form_);
    area_->Prepare();
    area_->show();
    area_->raise();
}

void TExploreTools::ShowTable() {
    if (!table_) table_ = new TTableDialog(form_.Graph(), &form_);
    table_->Prepare();
    table_->show();
    table_->raise();
}

void TExploreTools::ShowSliders() {
    if (!sliders_)
        sliders_ = new TSlidersPanel(form_.Graph(), form_.GetFolders().DataFolder, [this] { return form_.Busy(); },
                                     &form_);
    sliders_->show();
    sliders_->raise();
}

}  // namespace kurvo
