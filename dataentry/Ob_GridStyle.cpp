/*
 * Reads how grids look. The program-wide style comes from the main configuration on the first call
 * and is cached in g_style until ResetGridProgramStyle. A table's [GRIDSTYLE] switches are read on
 * every call, with the program-wide stripe as their colour fallback. SettingColor and
 * ColorSettingText convert between settings text and QColor; the text is written blue first, then
 * green, then red, after "$00".
 */
#include "dataentry/Ob_GridStyle.h"

#include "core/Ob_Colors.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

#include <optional>

namespace {

std::optional<TGridProgramStyle> g_style;

const QString kDefault = QStringLiteral("<Default>");

} // namespace

QColor SettingColor(const QString &text, const QColor &fallback)
{
    const std::optional<TRgb> rgb = ParseColorName(text);
    // Text that ParseColorName cannot read yields the fallback.
    return rgb ? QColor::fromRgb(*rgb) : fallback;
}

QString ColorSettingText(const QColor &color)
{
    // Example: red 255, green 128, blue 0 gives "$000080FF".
    return QStringLiteral("$00%1%2%3")
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

const TGridProgramStyle &GridProgramStyle(const QFont &frameFont)
{
    // Once cached, later calls ignore their frameFont and return the font built from the first
    // caller's.
    if (g_style)
        return *g_style;
    TGridProgramStyle style;
    // Without a main configuration, every value takes its fallback.
    tOb_MemIniFile *ini = MainConfiguration();
    auto read = [&](const char *section, const char *key, const QString &fallback) {
        return ini ? ini->ReadString(QLatin1String(section), QLatin1String(key), fallback) : fallback;
    };
    style.font = frameFont;
    // The Windows default font of older configurations stands for the program's own.
    const QString name = read("STYLE", "DBGRIDFONT", QStringLiteral("MS Sans Serif"));
    if (!SameText(name, QStringLiteral("MS Sans Serif")) && !name.isEmpty())
        style.font.setFamily(name);
    bool ok = false;
    // "<Default>" or any other non-number fails toInt, and the frame's point size stays.
    const int size = read("STYLE", "DBGRIDFONTSIZE", kDefault).toInt(&ok);
    if (ok && size > 0)
        style.font.setPointSize(size);
    // Bold only when asked: the setup page writes "Bold" or "<Default>".
    const QStringList words = Items(read("STYLE", "DBGRIDFONTSTYLE", kDefault).toUpper(), QStringLiteral(" <>"));
    style.font.setBold(words.contains(QStringLiteral("BOLD")));
    style.stripe = SettingColor(read("STYLE", "DBGRIDSTRIPECOLOR", QStringLiteral("$F4F4F4")), QColor(0xF4, 0xF4, 0xF4));
    style.sortColumn = SettingColor(read("STYLE", "DBGRIDSortColumnColor", QStringLiteral("clinfoBK")), QColor(255, 255, 225));
    style.tableEdit = SettingColor(read("DATABASE", "TABLEEDITCOLOR", QStringLiteral("clInfoBK")), QColor(255, 255, 225));
    style.activeField = SettingColor(read("FIELDSTYLE", "ACTIVECOLOR", QStringLiteral("clYellow")), QColor(Qt::yellow));
    // Any value other than "0" after trimming turns these on, empty text included.
    style.autoEditMemo = read("DBGRID", "AutoEditMemo", QStringLiteral("1")).trimmed() != QLatin1String("0");
    style.singleClick = read("STYLE", "DBGRIDSINGLECLICK", QStringLiteral("1")).trimmed() != QLatin1String("0");
    style.gridReport = read("FASTREPORT", "GRIDREPORT", QStringLiteral("GRIDREPORT.FR3"));
    style.designWithDataFields = TextToBool(read("FASTREPORT", "DesignWithDataFields", QStringLiteral("0")), false);
    // The returned reference points into the cache, so it is valid only until
    // ResetGridProgramStyle.
    g_style = style;
    return *g_style;
}

void ResetGridProgramStyle()
{
    g_style.reset();
}

TGridSwitches ReadGridSwitches(tOb_MemIniFile &settings, const TGridProgramStyle &style)
{
    const QString section = QStringLiteral("GRIDSTYLE");
    TGridSwitches s;
    s.enableEdit = settings.ReadBool(section, QStringLiteral("EnableEdit"), true);
    s.enableDelete = settings.ReadBool(section, QStringLiteral("EnableDelete"), true);
    s.moveToLast = settings.ReadBool(section, QStringLiteral("MovetoLast"), true);
    s.connectRoot2Master = settings.ReadBool(section, QStringLiteral("ConnectRoot2Master"), false);
    s.indexSortClickEnabled = settings.ReadBool(section, QStringLiteral("IndexSortClickEnabled"), true);
    // The default is the program-wide stripe as text, so a missing key gives that colour, and
    // unreadable text falls back to it as well.
    s.stripe = SettingColor(settings.ReadString(section, QStringLiteral("StripeColor"), ColorSettingText(style.stripe)), style.stripe);
    s.doubleBuffered = settings.ReadBool(section, QStringLiteral("DoubleBuffered"), true);
    return s;
}
