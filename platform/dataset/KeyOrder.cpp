/*
 * Builds the ORDER BY clause and the keyset conditions of a cursor from its order columns, and
 * moves key values between full rows and key lists. condition writes SQL with '?' marks and
 * appends the matching values to binds in the same order, passing each through the caller's
 * Binder. It reads a row only at the columns' field indexes, so a row made by rowOf is enough.
 */
#include "platform/dataset/KeyOrder.h"

#include <algorithm>

namespace orvo::db {

namespace {

bool IsNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace

QString KeyOrder::orderBy(bool reversed, bool postgres) const
{
    QStringList parts;
    for (const OrderColumn &c : columns) {
        // reversed flips every column. On PostgreSQL a nullable ascending column gets NULLS FIRST
        // and a descending one NULLS LAST; for example Name (nullable) and id (NOT NULL),
        // reversed, give " ORDER BY Name DESC NULLS LAST, id DESC".
        const bool descending = c.descending != reversed;
        QString p = c.expr + (descending ? QStringLiteral(" DESC") : QString());
        if (postgres && !c.notNull) // SQLite's null order, also on PostgreSQL
            p += descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        parts.append(p);
    }
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

QString KeyOrder::condition(const RowValues &row, const QString &op, QVariantList &binds, const Binder &bind) const
{
    const bool after = op.startsWith(QLatin1Char('>'));
    const bool orEqual = op.endsWith(QLatin1Char('='));
    const bool uniform = std::all_of(columns.begin(), columns.end(),
                                     [&](const OrderColumn &c) { return c.descending == columns.first().descending; });
    const bool anyNull = std::any_of(columns.begin(), columns.end(),
                                     [&](const OrderColumn &c) { return !c.notNull || IsNull(row.value(c.field)); });
    // The single row comparison is used only when all columns run the same direction, are declared
    // NOT NULL, and hold no NULL in this row.
    if (uniform && !anyNull) {
        // One row comparison; descending columns compare the other way round.
        const bool greater = after != columns.first().descending;
        const QString cmp = QString(greater ? QLatin1Char('>') : QLatin1Char('<')) + (orEqual ? QStringLiteral("=") : QString());
        const qsizetype start = binds.size();
        QStringList exprs, marks;
        for (const OrderColumn &c : columns) {
            exprs.append(c.expr);
            marks.append(QStringLiteral("?"));
            binds.append(bind(c.field, row[c.field]));
        }
        if (columns.size() == 1)
            return QStringLiteral("%1 %2 ?").arg(exprs[0], cmp);
        // The bound on the first column lets SQLite scan the index from there; the row
        // comparison then settles ties.
        binds.insert(start, binds[start]);
        // The first value is bound twice, once for the leading bound and once inside the tuple.
        // With (Name, id) ascending, ">" after (Meier, 7) gives "Name >= ? AND (Name, id) > (?,
        // ?)" with binds Meier, Meier, 7.
        return QStringLiteral("%1 %2 ? AND (%3) %4 (%5)")
            .arg(exprs[0], greater ? QStringLiteral(">=") : QStringLiteral("<="), exprs.join(QStringLiteral(", ")), cmp,
                 marks.join(QStringLiteral(", ")));
    }
    QStringList alternatives;
    QStringList equal;
    QVariantList equalBinds;
    for (const OrderColumn &c : columns) {
        const QVariant v = row.value(c.field);
        const bool null = IsNull(v);
        // Greater values come next in an ascending column, smaller ones in a descending one.
        const bool greater = after != c.descending;
        QString step;
        QVariantList stepBinds;
        // NULL is the smallest value. After a NULL, every non-NULL value follows; after a value,
        // only greater ones follow and NULLs are left out. Before a value lie smaller ones and
        // NULLs, and nothing lies before a NULL, so such a column adds no alternative.
        if (greater) {
            step = null ? c.expr + QStringLiteral(" IS NOT NULL") : c.expr + QStringLiteral(" > ?");
            if (!null)
                stepBinds.append(bind(c.field, v));
        } else if (!null) {
            step = QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(c.expr);
            stepBinds.append(bind(c.field, v));
        }
        if (!step.isEmpty()) {
            // Each alternative is equality on all earlier columns plus this column's step, with
            // its binds appended alongside. For example, ascending (Ort nullable, id) with ">"
            // after (NULL, 7) gives "((Ort IS NOT NULL) OR (Ort IS NULL AND id > ?))" binding 7.
            alternatives.append(QStringLiteral("(") + (equal + QStringList{step}).join(QStringLiteral(" AND ")) + QLatin1Char(')'));
            binds.append(equalBinds);
            binds.append(stepBinds);
        }
        equal.append(null ? c.expr + QStringLiteral(" IS NULL") : c.expr + QStringLiteral(" = ?"));
        if (!null)
            equalBinds.append(bind(c.field, v));
    }
    if (orEqual) {
        alternatives.append(QStringLiteral("(") + equal.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
        binds.append(equalBinds);
    }
    // With no alternative at all, as with "<" after a row of only NULLs, the result is a condition
    // that no row meets.
    return alternatives.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

RowValues KeyOrder::keyOf(const RowValues &row) const
{
    RowValues key;
    key.reserve(columns.size());
    for (const OrderColumn &c : columns)
        key.append(row.value(c.field));
    return key;
}

RowValues KeyOrder::rowOf(const RowValues &key, int width) const
{
    // Fields outside the order stay empty, and a key shorter than the column list fills only the
    // first columns.
    RowValues row(width);
    for (int i = 0; i < columns.size() && i < key.size(); ++i)
        row[columns[i].field] = key[i];
    return row;
}

bool KeyOrder::touches(const QBitArray &fields) const
{
    // A field index past the end of fields counts as unchanged.
    return std::any_of(columns.begin(), columns.end(),
                       [&](const OrderColumn &c) { return c.field < fields.size() && fields.testBit(c.field); });
}

} // namespace orvo::db
