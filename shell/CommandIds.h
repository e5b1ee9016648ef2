#pragma once

#include <wx/defs.h>

/// The ids of the program's commands: the menu items, toolbar buttons, accelerators and
/// context-menu items. The commands every desktop program has use wxWidgets' standard
/// ids; the program's own lie between 21000 and 32766, the highest id a menu item may
/// have, the category commands last.
enum CommandId : int
{
    // File
    ID_FILE_NEW = wxID_NEW,
    ID_FILE_OPEN = wxID_OPEN,
    ID_FILE_SAVE = wxID_SAVE,
    ID_FILE_SAVE_AS = wxID_SAVEAS,
    /// The first of the four recent-file entries; the others follow it.
    ID_FILE_MRU_FILE1 = wxID_FILE1,
    /// Not the standard id, which would bring the toolkit's own shortcut with it.
    ID_APP_EXIT = 21006,

    // Edit
    ID_EDIT_ADDSTORAGE = 22772,
    ID_EDIT_ADDDISC = 22776,
    ID_EDIT_ADDFOLDER = 22777,
    ID_EDIT_ADDFILE = 22778,
    ID_EDIT_SEARCH = 22787,
    ID_EDIT_COPY = wxID_COPY,
    ID_EDIT_CUT = wxID_CUT,
    ID_EDIT_PASTE = wxID_PASTE,
    ID_EDIT_UNDO = wxID_UNDO,

    // View
    ID_VIEW_TOOLBAR = 21001,
    ID_VIEW_STATUS_BAR = 21002,
    ID_WINDOW_SPLIT = 21003,
    ID_NEXT_PANE = 21004,
    ID_PREV_PANE = 21005,
    ID_VIEW_ICONS = 22834,
    ID_VIEW_LIST = 22835,
    ID_VIEW_SMALLICONS = 22836,

    // Tools
    ID_TOOLS_COMPRESSDATABASE = 22794,
    ID_TOOLS_OPTIONS = 22801,

    // Help
    ID_HELP = wxID_HELP,
    ID_HELP_CHECKFORUPDATES = 22839,
    ID_APP_ABOUT = wxID_ABOUT,

    // The items of the views' context menus.
    ID_ITEM_PROPERTIES = 22797,
    ID_ITEM_RENAME = 22816,
    ID_ITEM_DELETE = 22817,
    ID_ITEM_ADD_DISC = 22824,
    ID_ITEM_ADD_FOLDER = 22825,
    ID_ITEM_ADD_FILE = 22826,
    /// Delete and Enter in the main window: accelerators without a menu item.
    ID_KEY_DELETE = 22831,
    ID_KEY_ENTER = 22832,
    /// The details list's "change category" items: this base plus the category id, up to
    /// the highest id of a menu item.
    ID_CHANGE_CATEGORY_BASE = 25000,

    // The context menu of a results list, handled by the dialog that holds the list.
    ID_RESULTS_PROPERTIES = 22808,
    ID_RESULTS_BROWSETO = 22809,
};

/// The number of entries of the recent-file list.
inline constexpr int RecentFileCount = 4;
