#pragma once

#include <QIcon>

// The icon drawn in colours that read on the application palette's window colour. On a dark
// window the colours too close to it, the dark line art above all, are lightened with their hue
// kept, so that black turns light grey and a red line stays red; on a light window the icon is
// the one given. The palette is read at each drawing, so a scheme chosen while the program runs
// reaches every bar and menu at once. A null icon stays null.
QIcon SchemeFollowingIcon(const QIcon& drawn);
