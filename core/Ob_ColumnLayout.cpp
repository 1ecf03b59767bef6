/*
 * Splits a column layout at commas, then each item at colons into caption, width, alignment and
 * type. Absent parts take defaults: width 80, left alignment and type "NXText".
 */
#include "core/Ob_ColumnLayout.h"

#include "core/Ob_Strings.h"

QList<TGridColumn> ParseColumnLayout(const QString &layout)
{
    QList<TGridColumn> columns;
    for (const QString &item : Items(layout, QStringLiteral(","))) {
        const QStringList parts = item.split(':');
        TGridColumn column;
        column.caption = parts.value(0).trimmed();
        column.width = TextToInt(parts.value(1), 80);
        const QString align = parts.value(2).trimmed();
        // Any mark other than '>' or '|' gives left alignment, including '<', none or an unknown
        // one.
        column.alignment = align == QLatin1String(">")   ? Qt::AlignRight
                           : align == QLatin1String("|") ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
        column.type = parts.value(3).trimmed().isEmpty() ? QStringLiteral("NXText") : parts.value(3).trimmed();
        columns.append(column);
    }
    return columns;
}
