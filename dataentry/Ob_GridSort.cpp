/*
 * Builds the statement for a click on a column title. It quotes the clicked field and the default
 * order, adds the field to the sort accumulated under Ctrl unless either one already mentions it,
 * and replaces the statement's ORDER BY. If the shown statement had an ORDER BY without DESC and
 * the click did not extend a Ctrl sort, every element turns descending, so repeated clicks flip
 * the direction. GridKeyFieldName picks the field that identifies a row.
 */
#include "dataentry/Ob_GridSort.h"

#include "core/Ob_Strings.h"
#include "db/Ob_DB_SQL.h"

#include <QStringList>
#include <algorithm>

namespace {

bool Mentions(const QString &order, const QString &quotedField)
{
    // A case-insensitive substring test on the whole order text.
    return order.contains(quotedField, Qt::CaseInsensitive);
}

bool IsText(const QStringList &textFields, const QString &element)
{
    // The field is the element's first word with its quotes removed, so "NAME" IGNORE CASE is
    // checked as NAME.
    const QString field = RemoveChars(FirstWord(element.trimmed()), QStringLiteral("\""));
    return std::any_of(textFields.begin(), textFields.end(), [&](const QString &f) { return SameText(f, field); });
}

QString Descending(const QString &order, const QStringList &textFields)
{
    QStringList elements;
    for (QString element : Items(order, QStringLiteral(","))) {
        element = element.trimmed();
        // An element that already has IGNORE CASE does not get it twice. DESC always goes last, as
        // in "NAME" IGNORE CASE DESC.
        if (!element.contains(QLatin1String("IGNORE CASE"), Qt::CaseInsensitive) && IsText(textFields, element))
            element += QStringLiteral(" IGNORE CASE");
        elements << element + QStringLiteral(" DESC");
    }
    return elements.join(',');
}

} // namespace

TSortResult BuildSortStatement(const TSortClick &click, const QString &accumulatedSort)
{
    TSortResult result;
    // With Ctrl the base order is dropped and earlier clicks are kept. A plain click starts over
    // with only this column in front of the base order.
    const QString base = click.ctrl ? QString() : QuoteIdentList(click.baseOrder, QStringLiteral(",;"));
    QString accumulated = click.ctrl ? accumulatedSort : QString();
    const QString column = QuoteIdent(click.field);
    const bool appended = click.ctrl && !accumulated.isEmpty();
    // A column already in the base or accumulated order is not added again, so it keeps its place
    // there.
    if (!Mentions(base, column) && !Mentions(accumulated, column)) {
        const QString element = IsText(click.textFields, column) ? column + QStringLiteral(" IGNORE CASE") : column;
        accumulated = appended ? accumulated + ',' + element : element;
    }
    QStringList order;
    if (!accumulated.isEmpty())
        order << accumulated;
    if (!base.isEmpty())
        order << base;
    QString orderList = order.join(',');

    const int at = int(click.statement.toUpper().indexOf(QLatin1String(" ORDER BY ")));
    QString head = at < 0 ? click.statement : click.statement.left(at);
    const QString oldOrder = at < 0 ? QString() : click.statement.mid(at);
    head = head.trimmed();
    // Trailing semicolons are removed so that the new ORDER BY is not placed after the statement's
    // end.
    while (head.endsWith(';'))
        head = head.left(head.size() - 1).trimmed();
    // Example: "SELECT * FROM T ORDER BY "A"" clicked on A without Ctrl gives ORDER BY "A" DESC
    // and descending true; the next click sees DESC and sorts ascending again.
    if (at >= 0 && !appended && !oldOrder.contains(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
        orderList = Descending(orderList, click.textFields);
        result.descending = true;
    }
    result.statement = orderList.isEmpty() ? head : head + QStringLiteral(" ORDER BY ") + orderList;
    result.accumulatedSort = accumulated;
    return result;
}

QString GridKeyFieldName(bool hasDatasetId, const QString &findCondition)
{
    if (hasDatasetId)
        return QStringLiteral("DatasetID");
    const int eq = int(findCondition.indexOf('='));
    // Example: ' ("NR" = :NR)' gives NR. Without '=' the result is empty.
    return eq < 0 ? QString() : RemoveChars(findCondition.left(eq), QStringLiteral("\" ()"));
}
