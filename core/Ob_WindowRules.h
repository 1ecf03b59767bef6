#pragma once
// Rules of the base windows that need no window system: window commands' parameters,
// snapping to the main window and the keys of caption translation.

#include <QRect>
#include <QString>

// STATUS text;colour;panel — panel defaults to 1.
struct TStatusParams
{
    QString text;   // "@CLEAR" cleared, "_" empty, '&' removed
    QString color;
    int panel = 1;
    bool clear = false;
};
TStatusParams ParseStatusParams(const QString &params);
// Panel text as shown: "_" means empty, '&' removed; the hint is the part before the first ';'.
QString PanelDisplayText(const QString &text);

// MAINPROGRESS panel,count,max (separators '=', ',', ' ', '/', '|').
struct TProgressParams
{
    int panel = 1;
    int count = 0;
    int max = 0;
};
TProgressParams ParseProgressParams(const QString &params);

// Snap modes of a window relative to the main window.
enum class TSnapMode { None = 0, LeftOfMain = 1, RightOfMain = 2 };
constexpr int kSnapDistance = 70;
// The mode a window gets at the end of a move next to the main window.
TSnapMode SnapModeFor(const QRect &window, const QRect &main);
// Where a window in a snap mode goes (unchanged for None).
QRect ApplySnapMode(const QRect &window, const QRect &main, TSnapMode mode);

// Key of a caption in the resource-strings file: the text without blanks, quotes and
// punctuation. Empty for texts that are empty or numbers (those are never translated).
QString CaptionKey(const QString &text);
// Section of a translation: the window or frame name, or "Default" when the common section
// is used (except for FIELDTITLES*, DATABASE-FIELDS and INPUTLINE).
QString CaptionSection(const QString &section, bool commonSection);
