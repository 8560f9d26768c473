#pragma once
// The main window's menus, popup menus and toolbar as tables of rows, which
// the main window walks to build them.

#include <cstdint>
#include <span>

namespace kalvora {

// One entry of a menu.  Rows follow each other as the entries appear, each
// menu's entries right after it, one level deeper: level 0 is a menu of the
// menu bar (or a popup menu), level 1 its entries, level 2 the entries of a
// submenu and so on.
struct MenuRow {
    enum Kind : uint8_t {
        Sub,        // a menu or submenu with the entries that follow
        Item,       // a menu item
        Hidden,     // a menu item that is never shown (reached only by name)
        Separator,  // a separator line (no name, no caption)
    };
    int level;
    Kind kind;
    const char* name;     // the control name (opzFileKalvora, mnuDiagram, ...)
    const char* caption;  // shown as written: no character is an access key
};

// The menu bar: File, Plot and Windows with all their entries.
std::span<const MenuRow> MenuBarRows();
// The popup menus (mnuPopupGraph, mnuPopup1, mnupopup2, mnupopup3), which
// never show in the menu bar; their level-0 rows have no caption.
std::span<const MenuRow> PopupMenuRows();

// A button of the toolbar: buttons 1..26, the odd ones separators, so a row
// names only the even ones.
struct ToolbarRow {
    enum Kind : uint8_t {
        DropsDown,  // drops the menu `target` down at the mouse
        Runs,       // runs the menu item `target`
    };
    int button;
    const char* tooltip;
    Kind kind;
    const char* target;
};
std::span<const ToolbarRow> ToolbarRows();

}  // namespace kalvora
