#pragma once
// The entries of the main window's menu bar, in order: the window builds
// its menus from this table and the hot key editor (window and setup
// command) walks it, so both agree on the positions hotkeys.txt relies on.
#include <string>
#include <vector>

#include "admin/hotkey_lines.h"

namespace kurvo {

// `caption` names the entry in hotkeys.txt and in code; `label`, when set,
// is what the menu shows instead: the same words with a mnemonic unique in
// its menu.
struct MenuEntryDef {
    const char* caption;   // with its "&" markers; "-" is a separator
    const char* shortcut;  // the entry's own shortcut, portable text; "" for none
    const char* label = nullptr;
    bool IsSeparator() const { return caption[0] == '-' && caption[1] == '\0'; }
    const char* Shown() const { return label ? label : caption; }
};

struct MenuDef {
    const char* caption;
    std::vector<MenuEntryDef> entries;
    bool hotkeys;  // one of the six menus whose entries take hot keys
    const char* label = nullptr;
    const char* Shown() const { return label ? label : caption; }
};

// Every menu of the menu bar in bar order ("Calculators" takes no hot keys).
const std::vector<MenuDef>& MainMenus();

// A menu's hot-key entries: the non-separator entries with a shortcut each.
struct HotkeyMenu {
    std::string caption;
    std::vector<HotkeyLine> entries;
};

// The six hot-key menus with their own shortcuts, in hotkeys.txt order.
std::vector<HotkeyMenu> DefaultHotkeyMenus();

// hotkeys.txt lines given to the entries by position; lines past the end
// of the file read as empty, which removes the shortcut.
void ApplyHotkeyLines(std::vector<HotkeyMenu>& menus, const std::vector<std::string>& lines);
// hotkeys.txt as the menus stand: every entry, "caption:shortcut".
std::vector<std::string> HotkeyFileLinesOf(const std::vector<HotkeyMenu>& menus);

}  // namespace kurvo
