#pragma once

class ViewCommandTable;

// The view's rows of the dialogs and panels: the catalogue browsers (32982), the plotter settings
// (33240), the 3D look panel (32786), the hatch panel (33088) and the entity tree (33089).
void AddDialogViewCommands(ViewCommandTable& table);

// The entity property sheet's dialogs that come from elsewhere: the sub-drawing page's catalogue
// item choice (button 1448) and the association page.
void InstallEntitySheetDialogs();
