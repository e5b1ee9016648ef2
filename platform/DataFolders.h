#pragma once

#include <string>

/// Where the program's files live.
namespace DataFolders
{
/// The installed data folder (the template catalogue, the upgrade scripts, the
/// translations): <prefix>/share/shelvara/ beside the executable's <prefix>/bin/.
/// Found from the executable's own path, so the build tree works like an installation.
/// Always ends with '/'.
std::string InstalledDataFolder();

/// The folder of the running executable, where its helper programs are installed
/// beside it. Always ends with '/'.
std::string ProgramFolder();

/// The per-user writable folder: $XDG_DATA_HOME/Quillon/Shelvara/ (by default
/// ~/.local/share/Quillon/Shelvara/). Created with mode 0700 when missing; the
/// environment is read at each call. Always ends with '/'.
std::string UserDataFolder();

/// The per-user settings folder of the interface: $XDG_CONFIG_HOME/Quillon/Shelvara/ (by
/// default ~/.config/Quillon/Shelvara/), created like UserDataFolder. Always ends with '/'.
std::string UserConfigFolder();
}
