/*
 * Holds the menu bar as one static table and derives the hot-key editor's data from it. That data
 * covers the menus flagged for hot keys, their non-separator entries with default shortcuts, and
 * the mapping of hotkeys.txt lines onto those entries by position. Reading and writing walk the
 * entries in the same order, so a file written by HotkeyFileLinesOf reads back through
 * ApplyHotkeyLines onto the same entries.
 */
#include "admin/menu_table.h"

#include "workspace/data_files.h"

namespace kurvo {

const std::vector<MenuDef>& MainMenus() {
    // The function-local static is built on the first call and returned by reference, so every
    // caller sees one table; reordering or adding entries shifts the positions that hotkeys.txt
    // lines map to.
    static const std::vector<MenuDef> menus{
        {"&File",
         {{"&Open", "Ctrl+O"},
          {"Save as &KurvoFile", "Ctrl+S"},
          {"Save As &Dataset", ""},
          {"Save as &Picture", "", "Save as P&icture"},
          {"-", ""},
          {"&Print", "Ctrl+P"},
          {"Printer Setup", "", "Printer Set&up"},
          {"-", ""},
          {"Import Datafiles to Documents folder", "", "I&mport Datafiles to Documents folder"},
          {"-", ""},
          {"E&xit", "Ctrl+Q"}},
         true},
        {"&Settings",
         {{"&Cartesian", ""},
          {"&Polar", ""},
          {"&Implicit", ""},
          {"&Parametric", "", "Para&metric"},
          {"-", ""},
          {"&Radians", ""},
          {"De&grees", ""},
          {"-", ""},
          {"Automatic &y-scaling", ""},
          {"Show C&oordinate Info", ""},
          {"Show &Tangent to graph", ""},
          {"Plot D&erived Function", ""},
          {"Plot I&ntegral Function", ""},
          {"-", ""},
          {"&Delete Graphs", ""},
          {"&Add formula to file", ""},
          {"E&nvironment", "", "En&vironment"},
          {"-", ""},
          {"&Configure Toolbar  (Admin only)", "", "Configure Tool&bar  (Admin only)"},
          {"Configure Hotkeys  (Admin only)", "", "Configure &Hotkeys  (Admin only)"},
          {"Configure Initial Directory  (Admin only)", "", "Con&figure Initial Directory  (Admin only)"},
          {"Set P&assword (Admin only)", "", "&Set Password (Admin only)"}},
         true},
        {"&Zooms",
         {{"Zoom in", "F5", "&Zoom in"},
          {"Zoom out", "F4", "Zoom &out"},
          {"Move graph", "F6", "&Move graph"},
          {"-", ""},
          {"&Square x  and y axes", ""},
          {"S&quare graph shape", ""},
          {"-", ""},
          {"&Undo last action", "Ctrl+Z"}},
         true},
        {"&Editors",
         {{"&Constants", ""},
          {"F&unctions", ""},
          {"&Formulae", ""},
          {"Fa&milies", ""},
          {"&Coordinate Sets", "", "Coor&dinate Sets"},
          {"-", ""},
          {"Function Aliases  (Admin only)", "", "Function &Aliases  (Admin only)"}},
         true},
        {"Data Sets",
         {{"Descriptive &Transformations", ""},
          {"&Matrix Tranformations", ""},
          {"&Statistics", ""},
          {"&Regression", ""}},
         true,
         "&Data Sets"},
        {"Calculators",
         {{"Simple Calculator", "", "&Simple Calculator"},
          {"Scientific Calculator", "", "S&cientific Calculator"},
          {"Quadratics", "", "&Quadratics"},
          {"Simultaneous", "", "Si&multaneous"}},
         false,
         "&Calculators"},
        {"&Help",
         {{"Kurvo &Help Contents", "F1"},
          {"Kurvo Help &Tutorial", ""},
          {"&Calculators Help", ""},
          {"-", ""},
          {"&About", ""}},
         true},
    };
    return menus;
}

std::vector<HotkeyMenu> DefaultHotkeyMenus() {
    std::vector<HotkeyMenu> out;
    for (const MenuDef& menu : MainMenus()) {
        // Calculators is the only menu with hotkeys false, which leaves six menus; separators are
        // dropped below, so neither takes a line in hotkeys.txt.
        if (!menu.hotkeys) continue;
        HotkeyMenu m{menu.caption, {}};
        // The entry keeps its caption with its & markers, not the shown label, so hotkeys.txt
        // names entries by caption.
        for (const MenuEntryDef& e : menu.entries)
            if (!e.IsSeparator()) m.entries.push_back({e.caption, e.shortcut});
        out.push_back(std::move(m));
    }
    return out;
}

void ApplyHotkeyLines(std::vector<HotkeyMenu>& menus, const std::vector<std::string>& lines) {
    size_t next = 0;
    for (HotkeyMenu& menu : menus)
        for (HotkeyLine& entry : menu.entries) entry.shortcut = ShortcutOfLine(LineOr(lines, next++));
}

std::vector<std::string> HotkeyFileLinesOf(const std::vector<HotkeyMenu>& menus) {
    std::vector<std::string> lines;
    for (const HotkeyMenu& menu : menus)
        for (const HotkeyLine& entry : menu.entries) lines.push_back(FormatHotkeyLine(entry));
    return lines;
}

}  // namespace kurvo
