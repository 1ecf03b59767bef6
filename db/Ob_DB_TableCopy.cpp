/*
 * Copies the rows of one table from a source database to a target, converting each stored value
 * into what the target's field kind holds. CopyTableRows reads the source page by page in
 * DatasetID order, using the last id read as the lower bound of the next page. Each column value
 * goes through ConvertForTarget, then ProgramValue, then the target dialect's toStorage. Converted
 * values collect into multi-row INSERT statements, and progress is reported once per page. A value
 * that does not fit throws DbError naming the table, row, field and kind. The result is the
 * highest DatasetID copied.
 */
#include "db/Ob_DB_TableCopy.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <cmath>
#include <limits>
#include <memory>

using orvo::db::Database;
using orvo::db::FieldDef;
using orvo::db::FieldKind;
using orvo::db::SqlDialect;

namespace {

bool IsIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A stored number as double; false when the text is none.
bool ReadNumber(const QVariant &stored, double &number)
{
    bool ok = true;
    // Text is trimmed before parsing, so " 12.5 " reads as 12.5; NaN and infinity are rejected.
    number = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toDouble(&ok) : stored.toDouble(&ok);
    return ok && std::isfinite(number);
}

bool ReadBoolean(const QVariant &stored, bool &flag)
{
    if (stored.typeId() != QMetaType::QString) {
        flag = stored.toBool();
        return true;
    }
    const QString s = stored.toString().trimmed().toLower();
    // Text is accepted only as 1/true/t or 0/false/f, in any case; "yes" leaves flag false and
    // returns false.
    flag = s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
    return flag || s == QLatin1String("0") || s == QLatin1String("false") || s == QLatin1String("f");
}

// Dates are read without the time zone: a copy moves the stored wall-clock values unchanged,
// and a zone look-up per value would cost more than the rest of the copy.
QDate StoredDate(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    // Only the first ten characters are parsed, so the yyyy-mm-dd part of a longer date-time text
    // is taken.
    return QDate::fromString(stored.toString().trimmed().left(10), Qt::ISODate);
}

QTime StoredTime(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QTime)
        return stored.toTime();
    return QTime::fromString(stored.toString().trimmed(), Qt::ISODateWithMs);
}

QDateTime StoredDateTime(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime();
    const QDate date = StoredDate(stored);
    // A plain date becomes midnight UTC.
    if (stored.typeId() == QMetaType::QDate)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    const QString text = stored.toString().trimmed();
    // In a text such as yyyy-mm-dd hh:mm:ss the time starts at index 11, after the separator. An
    // invalid date or time yields a null QDateTime, which ProgramValue rejects.
    const QTime time = text.size() > 10 ? QTime::fromString(text.mid(11), Qt::ISODateWithMs) : QTime(0, 0);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// The value as the program sees it in a field of this kind; false when it does not fit.
bool ProgramValue(const QVariant &stored, FieldKind kind, QVariant &value)
{
    double number = 0;
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        if (IsIntegral(stored)) {
            value = stored.toLongLong();
            return true;
        }
        // A non-integral value must be whole and within ±9e18, below the qint64 limit, so the cast
        // cannot overflow; 3.0 passes and 3.5 fails.
        if (!ReadNumber(stored, number) || number != std::trunc(number) || std::fabs(number) > 9.0e18)
            return false;
        value = qlonglong(number);
        return true;
    case FieldKind::Float:
    case FieldKind::Currency:
        if (!ReadNumber(stored, number))
            return false;
        value = number;
        return true;
    case FieldKind::Boolean: {
        bool flag = false;
        if (!ReadBoolean(stored, flag))
            return false;
        value = flag;
        return true;
    }
    case FieldKind::Date:
        value = StoredDate(stored);
        return value.toDate().isValid();
    case FieldKind::Time:
        value = StoredTime(stored);
        return value.toTime().isValid();
    case FieldKind::DateTime:
        value = StoredDateTime(stored);
        return value.toDateTime().isValid();
    case FieldKind::Text:
    case FieldKind::Memo:
        // Text kinds always succeed.
        value = SqlDialect::fromStorage(kind, stored);
        return true;
    }
    return false;
}

// Kind names used in the conversion error; text and memo fall through to "Text".
QString KindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        return QStringLiteral("Ganzzahl");
    case FieldKind::Float:
        return QStringLiteral("Zahl");
    case FieldKind::Currency:
        return QStringLiteral("Betrag");
    case FieldKind::Boolean:
        return QStringLiteral("Ja/Nein");
    case FieldKind::Date:
        return QStringLiteral("Datum");
    case FieldKind::Time:
        return QStringLiteral("Zeit");
    case FieldKind::DateTime:
        return QStringLiteral("Datum und Zeit");
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return QStringLiteral("Text");
}

// One statement with a placeholder group per row; 2 columns and 3 rows give VALUES
// (?,?),(?,?),(?,?).
QString InsertSql(const SqlDialect &d, const TMigrationTable &table, int rows)
{
    QStringList names, marks;
    for (const QString &column : table.columns) {
        names << d.quoteName(column);
        marks << QStringLiteral("?");
    }
    const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(d.tableRef(table.def.name), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

// Kept by the copy itself: the statement text of a batch is long, looking it up each time is not free.
QSqlQuery Prepare(Database &db, const QString &sql)
{
    // A prepare failure goes to db.fail together with the statement's first 200 characters.
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        db.fail(q.lastError(), sql.left(200));
    return q;
}

// Reads the source in pages of DatasetID order (or all at once for a table without one).
QString SelectSql(const SqlDialect &d, const TMigrationTable &table, int batchRows)
{
    QStringList names;
    for (const QString &column : table.columns)
        names << d.quoteName(column);
    // A table without DatasetID is read in a single SELECT with no bound parameter.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), d.tableRef(table.sourceName));
    if (table.hasDatasetId()) {
        const QString id = d.quoteName(orvo::db::kDatasetId);
        sql += QStringLiteral(" WHERE %1 > ? ORDER BY %1").arg(id) + d.limitClause(batchRows);
    }
    return sql;
}

// A source value as the target stores it in the field; false when the field cannot hold it.
bool ConvertForTarget(const QVariant &stored, const FieldDef &field, const SqlDialect &target, QVariant &out)
{
    // Empty means invalid, null, or blank text in a non-text field; blank text in a text field is
    // kept as a value.
    const bool empty = !stored.isValid() || stored.isNull()
        || (!orvo::db::IsTextKind(field.kind) && stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty());
    if (empty) {
        // Key fields are never NULL on the target: the default of the column instead.
        if (field.notNull && !orvo::db::IsDateKind(field.kind) && field.kind != FieldKind::AutoInc)
            out = target.toStorage(field.kind, orvo::db::IsTextKind(field.kind) ? QVariant(QString())
                                                                                 : QVariant(qlonglong(0)));
        else
            out = QVariant();
        return true;
    }
    QVariant value;
    if (!ProgramValue(stored, field.kind, value))
        return false;
    out = target.toStorage(field.kind, value);
    return true;
}

} // namespace

qint64 CopyTableRows(Database &source, Database &target, const TMigrationTable &table, int batchRows,
                     const std::function<void(qint64 rows)> &progress)
{
    const int columnCount = int(table.columns.size());
    QList<const FieldDef *> fields;
    for (const QString &column : table.columns)
        fields << table.def.field(column);
    // The index is -1 when the table has no DatasetID column.
    const int idColumn = int(table.columns.indexOf(orvo::db::kDatasetId, 0));
    const QString select = SelectSql(source.dialect(), table, batchRows);
    // A server pays a round trip per statement, so it gets many rows in one; SQLite is in the
    // process and prepares a statement with thousands of parameters slowly.
    const int rowsPerInsert = target.dialect().isPostgres() ? batchRows : 1;
    QSqlQuery insertFull = Prepare(target, InsertSql(target.dialect(), table, rowsPerInsert));

    QVariantList values;
    values.reserve(rowsPerInsert * columnCount);
    // Starting lastId at the qint64 minimum lets the first page take rows from the lowest id.
    // highestId starts at 0, so a table without DatasetID returns 0.
    qint64 copied = 0, lastId = std::numeric_limits<qint64>::min(), highestId = 0;
    auto flush = [&] {
        // qMax guards the division when there are no columns.
        const int rows = int(values.size() / qMax(1, columnCount));
        if (rows == 0)
            return;
        QSqlQuery rest;
        // Full groups reuse insertFull; a shorter remainder gets its own statement. With batchRows
        // 500 on Postgres and 1230 rows, there are two full inserts and one of 230.
        QSqlQuery &insert = rows == rowsPerInsert ? insertFull : (rest = Prepare(target, InsertSql(target.dialect(), table, rows)));
        // Parameters are bound positionally, row after row, each in column order.
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        if (!insert.exec())
            target.fail(insert.lastError(), QStringLiteral("INSERT ") + table.def.name);
        values.clear();
        copied += rows;
    };

    for (bool more = true; more;) {
        QSqlQuery &q = table.hasDatasetId() ? source.run(select, {lastId}) : source.run(select);
        // A statement left open would keep the source's read transaction alive after a failure.
        const std::unique_ptr<QSqlQuery, void (*)(QSqlQuery *)> finish(&q, [](QSqlQuery *open) { open->finish(); });
        int inPage = 0;
        while (q.next()) {
            for (int c = 0; c < columnCount; ++c) {
                QVariant value;
                if (!ConvertForTarget(q.value(c), *fields[c], target.dialect(), value)) {
                    // The message shows the row's DatasetID when there is one, and the value cut
                    // to 40 characters.
                    const QString rowKey = idColumn >= 0 ? QStringLiteral(", DatasetID ") + q.value(idColumn).toString()
                                                         : QString();
                    throw orvo::db::DbError(orvo::db::ErrUnknown,
                                            QStringLiteral("Tabelle %1%2, Feld %3: der Wert \"%4\" passt nicht in ein Feld vom Typ %5")
                                                .arg(table.def.name, rowKey, fields[c]->name,
                                                     q.value(c).toString().left(40), KindName(fields[c]->kind)));
                }
                values << value;
            }
            if (idColumn >= 0) {
                // Rows come in DatasetID order, so the last row read carries the page's bound for
                // the next query.
                lastId = q.value(idColumn).toLongLong();
                highestId = qMax(highestId, lastId);
            }
            if (values.size() == rowsPerInsert * columnCount)
                flush();
            // Flushing at each page end means progress counts only rows already inserted; on
            // SQLite each row was flushed already, and this flush finds nothing to do.
            if (++inPage % batchRows == 0) {
                flush();
                if (progress)
                    progress(copied);
            }
        }
        // Only a full page can have a successor; when the last page is exactly full, one more
        // query returns no rows and ends the loop.
        more = table.hasDatasetId() && inPage == batchRows;
    }
    // Writes the rows left over after the last page.
    flush();
    if (progress)
        progress(copied);
    return highestId;
}
