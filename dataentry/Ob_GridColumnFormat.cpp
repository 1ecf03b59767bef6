/*
 * Works out how a grid column shows and edits its values. ColumnFormatValue takes the raw setting
 * from the first of three sections that holds the field's key. ResolveColumnFormat splits that
 * value at '~' into a display format and an alignment mark, and fills an empty format from the
 * type defaults or the picture mask. It then converts number masks with NumberFormatFromMask and
 * derives the edit format with EditFormatOf.
 */
#include "dataentry/Ob_GridColumnFormat.h"

#include "core/Ob_IniFiles.h"

#include <QRegularExpression>

using orvo::db::FieldKind;

QString ColumnFormatValue(const QString &field, tOb_MemIniFile *tableSettings, tOb_MemIniFile *mainConfiguration)
{
    // ValueExists decides, not the text read, so a key that is present but empty in an earlier
    // section still ends the search and yields empty text; a null file is skipped.
    for (const auto &[file, section] : {std::pair{tableSettings, "GRIDFIELDFORMAT"}, std::pair{tableSettings, "FIELDFORMAT"},
                                        std::pair{mainConfiguration, "FIELDFORMAT"}}) {
        if (file && file->ValueExists(QLatin1String(section), field))
            return file->ReadString(QLatin1String(section), field, QString());
    }
    return QString();
}

QString NumberFormatFromMask(const QString &mask)
{
    QString format = mask;
    const int point = int(format.lastIndexOf('.'));
    if (point >= 0) {
        // Example "##,###.##": the point is at 6, so positions 7 and 8 become '0', then the '#' at
        // 5 does, giving "##,##0.00".
        for (int i = point + 1; i < format.size(); ++i)
            if (format[i] == '#')
                format[i] = '0';
        const int before = int(format.lastIndexOf('#', point));
        if (before >= 0)
            format[before] = '0';
    } else {
        // Without a point, "#,###" becomes "#,##0".
        const int last = int(format.lastIndexOf('#'));
        if (last >= 0)
            format[last] = '0';
    }
    return format;
}

QString EditFormatOf(const QString &displayFormat)
{
    QString edit;
    for (const QChar c : displayFormat) {
        // Example "#,##0.00 €" loses the blank and the euro sign and becomes "#,##0.00".
        if (c.isSpace() || c == '$' || c == '%' || c.isLetter() || c == QChar(0x20AC) || c == QChar(0xA7))
            continue;
        edit += c;
    }
    return edit;
}

TColumnFormat ResolveColumnFormat(const QString &value, FieldKind kind, bool currency, const TColumnFormatDefaults &defaults)
{
    TColumnFormat format;
    const int tilde = int(value.indexOf('~'));
    // Only the first '~' splits the value, and both halves are trimmed, so "#,##0.00 ~ >" gives
    // "#,##0.00" and ">".
    QString display = (tilde < 0 ? value : value.left(tilde)).trimmed();
    const QString mark = tilde < 0 ? QString() : value.mid(tilde + 1).trimmed();
    if (display == QLatin1String("_"))
        display.clear();
    bool fromMask = false;
    if (display.isEmpty()) {
        if (orvo::db::IsNumericKind(kind))
            display = defaults.numberFormat;
        else if (kind == FieldKind::Time)
            display = defaults.shortTime;
        else if (kind == FieldKind::Date)
            display = defaults.shortDate;
        else if (kind == FieldKind::DateTime)
            display = defaults.dateTime;
        // A kind with no type default, or a numeric field whose own format is empty, takes the
        // picture mask; fromMask records this so a text mask can be dropped further down.
        if (display.isEmpty() && !defaults.pictureMask.isEmpty()) {
            display = defaults.pictureMask;
            fromMask = true;
        }
    }
    if (orvo::db::IsNumericKind(kind)) {
        display = NumberFormatFromMask(display);
        if (currency && !defaults.currency.isEmpty()) {
            // Built once per run. It matches '€', '$' or a run of 'c' letters, and each match is
            // replaced by the program's currency text.
            static const QRegularExpression symbol(QStringLiteral("[\u20AC$]|c+"));
            display.replace(symbol, defaults.currency);
        }
    }
    if (!orvo::db::IsNumericKind(kind) && !orvo::db::IsDateKind(kind) && fromMask)
        display.clear(); // a text mask shapes input, not the shown value
    format.displayFormat = display;
    format.editFormat = orvo::db::IsNumericKind(kind) ? EditFormatOf(display) : display;
    // Only a Boolean field or an explicit mark sets alignmentGiven; the right alignment of numbers
    // is a default and stays unflagged.
    if (kind == FieldKind::Boolean) {
        format.alignment = Qt::AlignHCenter;
        format.alignmentGiven = true;
    } else if (orvo::db::IsNumericKind(kind)) {
        format.alignment = Qt::AlignRight;
    }
    // Any other mark is ignored and the type's alignment stays.
    if (mark == QLatin1String(">") || mark == QLatin1String("|") || mark == QLatin1String("<")) {
        format.alignment = mark == QLatin1String(">") ? Qt::AlignRight : mark == QLatin1String("|") ? Qt::AlignHCenter : Qt::AlignLeft;
        format.alignmentGiven = true;
    }
    return format;
}
