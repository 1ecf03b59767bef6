#pragma once
// Keeps a window's position and size in the desktop file (section per window).

#include "core/Ob_WindowPlacement.h"

class QWidget;

// The whole virtual desktop for top-level windows, otherwise the window's screen.
QRect DesktopRectFor(const QWidget *window);
TWindowPlacement PlacementOf(const QWidget *window);

// Nothing happens while the desktop file is off or the section is missing; false then.
bool RestoreWindow(const QString &section, QWidget *window);
void SaveWindow(const QString &section, QWidget *window);
