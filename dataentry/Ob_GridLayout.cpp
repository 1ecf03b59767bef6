/*
 * Converts grid column layouts between their text form and a list of columns, and turns an old
 * numeric DEFAULTLINE into a layout name.
 */
#include "dataentry/Ob_GridLayout.h"

#include "core/Ob_Strings.h"

#include <QStringList>

QList<TGridLayoutColumn> ParseGridLayout(const QString &text)
{
    QList<TGridLayoutColumn> columns;
    // Items without a field name are dropped. A missing, non-numeric or non-positive width leaves
    // -1, so "Name:abc" keeps Name without a width.
    for (const QString &item : Items(text, QStringLiteral(","))) {
        TGridLayoutColumn column;
        column.field = item.section(':', 0, 0).trimmed();
        bool ok = false;
        const int width = item.section(':', 1, 1).trimmed().toInt(&ok);
        if (ok && width > 0)
            column.width = width;
        if (!column.field.isEmpty())
            columns.append(column);
    }
    return columns;
}

QString GridLayoutText(const QList<TGridLayoutColumn> &columns, bool withWidths)
{
    QStringList items;
    for (const TGridLayoutColumn &c : columns)
        items << (withWidths && c.width > 0 ? c.field + ':' + QString::number(c.width) : c.field);
    return items.join(',');
}

bool MigrateDefaultLine(QString &defaultLine, QString &lineNames)
{
    bool ok = false;
    // Only the first ','-item counts: "3,x" gives LINEFORM3. A negative value or a non-number
    // leaves both strings untouched.
    const int number = Items(defaultLine, QStringLiteral(",")).value(0).trimmed().toInt(&ok);
    if (!ok || number < 0)
        return false;
    defaultLine = QStringLiteral("LINEFORM") + QString::number(number);
    if (SameText(lineNames.trimmed(), QStringLiteral("Default")))
        lineNames = defaultLine;
    return true;
}
