#pragma once
// Window positions in the desktop file, as plain rectangles so that the rules work without a
// window system. Sections hold WIDTH, HEIGHT, Top, Left and WindowState ("Maximized").

#include <QRect>
#include <QSize>
#include <QString>

class tOb_MemIniFile;

struct TWindowPlacement
{
    QRect geometry;           // left/top of the window, width/height of its content
    bool maximized = false;
    bool resizable = true;
    QSize minimumSize{0, 0};
};

// Shrinks the window to fit the desktop and moves it so that its right and bottom edges lie on
// it and its left and top edges are not negative.
QRect PullOntoScreen(const QRect &window, const QRect &desktop);

// Only when the section exists: size (resizable windows; not below the minimum) and the
// maximised state, then Top and Left, then pulled onto the desktop. Returns whether it applied.
bool RestoreWindowPlacement(tOb_MemIniFile &file, const QString &section, TWindowPlacement &placement,
                            const QRect &desktop);
// A maximised window stores only WindowState="Maximized", keeping the size stored before.
// Otherwise WindowState goes, the window is pulled onto the desktop and WIDTH, HEIGHT, Top and
// Left are written; placement.geometry is then the pulled rectangle.
void SaveWindowPlacement(tOb_MemIniFile &file, const QString &section, TWindowPlacement &placement,
                         const QRect &desktop);

// The same on the desktop file of the program; nothing happens while it is off.
bool RestoreWindowPlacement(const QString &section, TWindowPlacement &placement, const QRect &desktop);
void SaveWindowPlacement(const QString &section, TWindowPlacement &placement, const QRect &desktop);

// Other layout data (splitters, grid columns) in the desktop file; defaults while it is off.
QString ReadDesktopString(const QString &section, const QString &key, const QString &defaultValue);
void WriteDesktopString(const QString &section, const QString &key, const QString &value);
int ReadDesktopInteger(const QString &section, const QString &key, int defaultValue);
void WriteDesktopInteger(const QString &section, const QString &key, int value);
