/*
 * Connects Qt widgets to the TWindowPlacement load and save routines. PlacementOf captures a
 * window's geometry, maximized state and resizability. DesktopRectFor gives the area the placement
 * is checked against, and RestoreWindow and SaveWindow apply the result back to the widget.
 */
#include "core/ui/Ob_WindowLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect DesktopRectFor(const QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024×768 desktop is assumed.
    if (!screen)
        return QRect(0, 0, 1024, 768);
    return window->isWindow() ? screen->virtualGeometry() : screen->geometry();
}

TWindowPlacement PlacementOf(const QWidget *window)
{
    TWindowPlacement placement;
    placement.geometry = QRect(window->pos(), window->size());
    placement.maximized = window->isMaximized();
    // A window whose minimum and maximum sizes are equal counts as not resizable.
    placement.resizable = window->minimumSize() != window->maximumSize();
    placement.minimumSize = window->minimumSize();
    return placement;
}

bool RestoreWindow(const QString &section, QWidget *window)
{
    TWindowPlacement placement = PlacementOf(window);
    if (!RestoreWindowPlacement(section, placement, DesktopRectFor(window)))
        return false;
    window->resize(placement.geometry.size());
    window->move(placement.geometry.topLeft());
    if (placement.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

void SaveWindow(const QString &section, QWidget *window)
{
    TWindowPlacement placement = PlacementOf(window);
    SaveWindowPlacement(section, placement, DesktopRectFor(window));
    // SaveWindowPlacement may adjust the geometry. A changed, non-maximized placement is applied
    // back to the window.
    if (!placement.maximized && placement.geometry != QRect(window->pos(), window->size())) {
        window->resize(placement.geometry.size());
        window->move(placement.geometry.topLeft());
    }
}
