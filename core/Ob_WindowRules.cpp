/*
 * Pure helpers for window commands. They parse status and progress parameters, prepare panel text,
 * snap a window to the main window's sides, and build the keys and sections used for caption
 * translation.
 */
#include "core/Ob_WindowRules.h"

#include "core/Ob_Strings.h"

TStatusParams ParseStatusParams(const QString &params)
{
    TStatusParams p;
    const QStringList fields = params.split(';');
    // Example: 'Ready;clRed;2' gives text 'Ready', colour 'clRed' and panel 2; fields that are
    // missing come back empty from value().
    p.text = fields.value(0);
    p.color = fields.value(1).trimmed();
    p.panel = TextToInt(fields.value(2), 1);
    // '@clear' matches whatever its case and surrounding blanks; any other text is kept untrimmed.
    p.clear = p.text.trimmed().compare(QLatin1String("@CLEAR"), Qt::CaseInsensitive) == 0;
    if (p.clear)
        p.text.clear();
    return p;
}

QString PanelDisplayText(const QString &text)
{
    if (text.trimmed() == QLatin1String("_"))
        return QString();
    return RemoveChars(text, QStringLiteral("&"));
}

TProgressParams ParseProgressParams(const QString &params)
{
    const QString separators = QStringLiteral("=, /|");
    TProgressParams p;
    p.panel = ItemAsInteger(1, params, 1, separators);
    p.count = ItemAsInteger(2, params, 0, separators);
    p.max = ItemAsInteger(3, params, 0, separators);
    return p;
}

TSnapMode SnapModeFor(const QRect &window, const QRect &main)
{
    // The tops must lie within 70 pixels of each other, and exactly 70 still counts; the side
    // tests are strict, and the left side wins when both fit.
    if (qAbs(window.top() - main.top()) > kSnapDistance)
        return TSnapMode::None;
    const int right = window.x() + window.width();
    // Example: main at x=500 and a window at x=100 with width 380 put the right edge at 480, 20
    // away, so the mode is LeftOfMain; ApplySnapMode then moves the window to x=120 at main's top.
    if (qAbs(main.x() - right) < kSnapDistance)
        return TSnapMode::LeftOfMain;
    if (qAbs(window.x() - (main.x() + main.width())) < kSnapDistance)
        return TSnapMode::RightOfMain;
    return TSnapMode::None;
}

QRect ApplySnapMode(const QRect &window, const QRect &main, TSnapMode mode)
{
    switch (mode) {
    case TSnapMode::LeftOfMain: return QRect(main.x() - window.width(), main.y(), window.width(), window.height());
    case TSnapMode::RightOfMain: return QRect(main.x() + main.width(), main.y(), window.width(), window.height());
    case TSnapMode::None: break;
    }
    return window;
}

QString CaptionKey(const QString &text)
{
    static const QString removed = QStringLiteral("' \"§$%&/()=?\\:,;.#+~*^°<>@[]-_\r\n");
    const QString key = RemoveChars(text, removed);
    if (key.isEmpty())
        return QString();
    bool number = false;
    // Because '.', ',' and '-' are removed first, texts like '12,50' or '-3.5' turn into digits
    // and get no key.
    key.toDouble(&number);
    return number ? QString() : key;
}

QString CaptionSection(const QString &section, bool commonSection)
{
    if (!commonSection)
        return section;
    const QString upper = section.toUpper();
    if (upper == QLatin1String("FIELDTITLES") || upper.startsWith(QLatin1String("FIELDTITLES."))
        || upper == QLatin1String("DATABASE-FIELDS") || upper == QLatin1String("INPUTLINE"))
        return section;
    return QStringLiteral("Default");
}
