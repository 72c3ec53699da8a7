#pragma once

// Installs the program's menu 253 (the frame's menu bar) when no menu resource 253 is installed
// yet: the file, attribute, option and help commands that the program has.
void InstallDefaultMenus();
