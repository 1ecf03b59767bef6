/*
 * Restores and saves window rectangles in an ini file and keeps them inside the desktop rectangle.
 * Restore reads the size (for resizable windows), the maximised flag and the position, then pulls
 * the result onto the desktop. Save writes either only the maximised state or the pulled
 * rectangle. The overloads without a file, and the desktop string and integer helpers, use the
 * program's desktop file and do nothing, or return the default, while there is none.
 */
#include "core/Ob_WindowPlacement.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

#include <algorithm>

namespace {

const QString kWidth = QStringLiteral("WIDTH");
const QString kHeight = QStringLiteral("HEIGHT");
const QString kTop = QStringLiteral("Top");
const QString kLeft = QStringLiteral("Left");
const QString kWindowState = QStringLiteral("WindowState");
const QString kMaximized = QStringLiteral("Maximized");

// Reads a stored number without writing the current value back as a default.
int storedInteger(tOb_MemIniFile &file, const QString &section, const QString &key, int current)
{
    return TextToInt(file.ReadString(section, key, QString()), current);
}

} // namespace

QRect PullOntoScreen(const QRect &window, const QRect &desktop)
{
    // Example with desktop 0,0,1920x1080 and a 400x300 window at left 1800: left plus width
    // exceeds 1920, so left becomes 1520; a window 1200 high shrinks to 1079.
    const int desktopWidth = desktop.width();
    const int desktopHeight = desktop.height();
    int width = window.width();
    int height = window.height();
    if (height > desktopHeight)
        height = desktopHeight - 1;
    if (width > desktopWidth)
        width = desktopWidth - 1;
    // Offsets are taken relative to the desktop origin and added back at the end, so a desktop
    // that does not start at 0,0 is handled the same way.
    int top = window.top() - desktop.top();
    int left = window.left() - desktop.left();
    // When an edge is pulled back, the offset is at least 1; only the later clamp lets it be 0.
    if (top + height > desktopHeight)
        top = std::max(1, desktopHeight - height);
    if (left + width > desktopWidth)
        left = std::max(1, desktopWidth - width);
    top = std::max(0, top);
    left = std::max(0, left);
    return QRect(desktop.left() + left, desktop.top() + top, width, height);
}

bool RestoreWindowPlacement(tOb_MemIniFile &file, const QString &section, TWindowPlacement &placement,
                            const QRect &desktop)
{
    if (!file.SectionExists(section))
        return false;
    QRect rect = placement.geometry;
    if (placement.resizable) {
        // A stored size below minimumSize is raised to it.
        rect.setWidth(std::max(storedInteger(file, section, kWidth, rect.width()), placement.minimumSize.width()));
        rect.setHeight(std::max(storedInteger(file, section, kHeight, rect.height()), placement.minimumSize.height()));
        // Non-resizable windows skip this, so their maximized flag stays as the caller set it.
        placement.maximized = SameText(file.ReadString(section, kWindowState, QString()), kMaximized);
    }
    rect.moveTop(storedInteger(file, section, kTop, rect.top()));
    rect.moveLeft(storedInteger(file, section, kLeft, rect.left()));
    placement.geometry = PullOntoScreen(rect, desktop);
    return true;
}

void SaveWindowPlacement(tOb_MemIniFile &file, const QString &section, TWindowPlacement &placement,
                         const QRect &desktop)
{
    // Returning early leaves WIDTH, HEIGHT, Top and Left as last written, so restoring a maximised
    // window still gets its normal size.
    if (placement.maximized) {
        file.WriteString(section, kWindowState, kMaximized);
        return;
    }
    file.DeleteKey(section, kWindowState);
    placement.geometry = PullOntoScreen(placement.geometry, desktop);
    file.WriteInteger(section, kWidth, placement.geometry.width());
    file.WriteInteger(section, kHeight, placement.geometry.height());
    file.WriteInteger(section, kTop, placement.geometry.top());
    file.WriteInteger(section, kLeft, placement.geometry.left());
}

bool RestoreWindowPlacement(const QString &section, TWindowPlacement &placement, const QRect &desktop)
{
    // Without a desktop file nothing is read and false is returned.
    tOb_MemIniFile *file = DesktopConfiguration();
    return file && RestoreWindowPlacement(*file, section, placement, desktop);
}

void SaveWindowPlacement(const QString &section, TWindowPlacement &placement, const QRect &desktop)
{
    if (tOb_MemIniFile *file = DesktopConfiguration())
        SaveWindowPlacement(*file, section, placement, desktop);
}

QString ReadDesktopString(const QString &section, const QString &key, const QString &defaultValue)
{
    tOb_MemIniFile *file = DesktopConfiguration();
    return file ? file->ReadString(section, key, defaultValue) : defaultValue;
}

void WriteDesktopString(const QString &section, const QString &key, const QString &value)
{
    if (tOb_MemIniFile *file = DesktopConfiguration())
        file->WriteString(section, key, value);
}

int ReadDesktopInteger(const QString &section, const QString &key, int defaultValue)
{
    tOb_MemIniFile *file = DesktopConfiguration();
    return file ? file->ReadInteger(section, key, defaultValue) : defaultValue;
}

void WriteDesktopInteger(const QString &section, const QString &key, int value)
{
    if (tOb_MemIniFile *file = DesktopConfiguration())
        file->WriteInteger(section, key, value);
}
