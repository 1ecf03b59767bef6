// Keyset reading of a data set: windows after and before a row by key, jumps from a sample of
// every step-th key, record numbers from the sample plus a short count, and counts kept across
// the data set's own changes. Cost follows what is read, not how many rows there are.
#include "platform/dataset/DataSet.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SqliteExtensions.h"

#include <QSqlQuery>
#include <sqlite3.h>
#include <QScopeGuard>
#include <algorithm>
#include <limits>

namespace orvo::db {

namespace {

// At most this many sampled keys, and at least this many rows between two of them: a jump then
// skips fewer than step rows from its sampled key.
constexpr qint64 kMaxSampleKeys = 8192;
// With both limits, the sample holds about total / step keys. At 1,000,000 rows the step is 123,
// which gives about 8,131 keys. Below 262,144 rows the step stays at 32.
constexpr qint64 kMinSampleStep = 32;
// A jump further than this from a known row goes through the sample.
constexpr qint64 kMaxSkip = 256;

// SQLite steps through the index in C without making a value of the rows it passes: far
// quicker than numbering the rows with a window function.
QVector<QVariantList> SqliteEveryNth(sqlite3 *handle, const QString &sql, const QVariantList &binds, int step, int columns)
{
    // Binds are numbered from 1 in SQLite, so bind i goes to position i + 1 further down.
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        throw DbError(ErrUnknown, QString::fromUtf8(sqlite3_errmsg(handle)));
    // The guard finalizes the statement on every exit, including the throw after a failed step, so
    // no prepared statement is left open.
    const auto finish = qScopeGuard([&] { sqlite3_finalize(statement); });
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds[i];
        const int at = i + 1;
        // An invalid or null QVariant binds SQL NULL. The numeric kinds bind as double or int64,
        // and everything else binds as its string form.
        if (!v.isValid() || v.isNull())
            sqlite3_bind_null(statement, at);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, at, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool
                 || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong)
            sqlite3_bind_int64(statement, at, v.toLongLong());
        else {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed at the end
            // of this block, before the statement runs.
            sqlite3_bind_text(statement, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    QVector<QVariantList> rows;
    qint64 n = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Only rows 0, step, 2·step, … are kept. With step 32, rows 0, 32 and 64 are converted and
        // the 31 rows between them are only stepped past. The step must be positive.
        if (n++ % step != 0)
            continue;
        QVariantList row;
        for (int c = 0; c < columns; ++c) {
            // Values keep SQLite's storage class. TEXT and BLOB both come back as a UTF-8 string,
            // and the caller converts them by field kind afterwards.
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row.append(qint64(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                             sqlite3_column_bytes(statement, c)));
            }
        }
        rows.append(row);
    }
    // The loop ends on the first code other than SQLITE_ROW, so anything but SQLITE_DONE is an
    // error.
    if (rc != SQLITE_DONE)
        throw DbError(ErrUnknown, QString::fromUtf8(sqlite3_errmsg(handle)));
    return rows;
}

} // namespace

void DataSet::setKeyOrder(KeyOrder order, int recordKeyField)
{
    m_keyOrder = std::move(order);
    m_recordKeyField = recordKeyField;
    // The sample and the anchor describe positions in the old order, so both are dropped. The
    // cached count is left as it is.
    m_sample.valid = false;
    m_anchorPos = -1;
}

QString DataSet::rowSource(QVariantList &, const QString &) const
{
    // Data sets that do not read by key never reach the keyset hooks. When they do, the call fails
    // here with a DbError naming the object.
    throw DbError(ErrUnknown, QStringLiteral("%1: liest nicht nach Schlüssel").arg(objectName()));
}

QVariant DataSet::storageValue(int field, const QVariant &value) const
{
    const Field *f = m_fieldList[field];
    // The value is normalized first, then converted by the dialect. Bound key values therefore
    // compare the same way as stored ones.
    return database().dialect().toStorage(f->kind(), f->normalized(value));
}

QVector<RowValues> DataSet::readRows(const QString &sql, const QVariantList &binds)
{
    // The guard lives until the return, so it covers the statement and the reading of every row.
    const auto guard = readGuard();
    QSqlQuery &q = database().run(sql, binds);
    QVector<RowValues> rows;
    const int width = int(m_fieldList.size());
    while (q.next()) {
        RowValues row(width);
        for (int i = 0; i < width; ++i)
            row[i] = SqlDialect::fromStorage(m_fieldList[i]->kind(), q.value(i));
        rows.append(std::move(row));
    }
    q.finish();
    return rows;
}

qint64 DataSet::readCount(const QString &sql, const QVariantList &binds)
{
    const auto guard = readGuard();
    QSqlQuery &q = database().run(sql, binds);
    // A statement that yields no row counts as 0.
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

QString DataSet::selectRows(QVariantList &binds, const QString &extra, bool reversed, int count, qint64 skip) const
{
    const QString source = rowSource(binds, extra);
    // rowSource's text begins with " FROM", so it joins the column list directly. Its binds come
    // first, and callers append the binds of the extra condition after them.
    QString sql = QStringLiteral("SELECT %1%2%3 LIMIT %4")
                      .arg(columnList(), source, m_keyOrder.orderBy(reversed, database().dialect().isPostgres()))
                      .arg(count);
    // OFFSET is added only for a positive skip. Plain first, last, after and before reads never
    // carry one.
    if (skip > 0)
        sql += QStringLiteral(" OFFSET %1").arg(skip);
    return sql;
}

// ---- the reading hooks for keyset sources ----

QVector<RowValues> DataSet::fetchFirst(int count)
{
    QVariantList binds;
    const QString sql = selectRows(binds, {}, false, count);
    return readRows(sql, binds);
}

QVector<RowValues> DataSet::fetchLast(int count)
{
    QVariantList binds;
    const QString sql = selectRows(binds, {}, true, count);
    // With the order reversed, LIMIT takes the last rows. For 120 rows and count 50, it reads rows
    // 120 down to 71, and reversing gives the ascending 71..120 the hooks require.
    QVector<RowValues> rows = readRows(sql, binds);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QVector<RowValues> DataSet::fetchAfter(const RowValues &row, int count, bool inclusive)
{
    QVariantList binds, keyBinds;
    // inclusive switches to ">=" so the given row itself is the first one returned.
    const QString key = m_keyOrder.condition(row, inclusive ? QStringLiteral(">=") : QStringLiteral(">"), keyBinds,
                                             [this](int f, const QVariant &v) { return storageValue(f, v); });
    const QString sql = selectRows(binds, key, false, count);
    return readRows(sql, binds + keyBinds);
}

QVector<RowValues> DataSet::fetchBefore(const RowValues &row, int count)
{
    QVariantList binds, keyBinds;
    const QString key = m_keyOrder.condition(row, QStringLiteral("<"), keyBinds,
                                             [this](int f, const QVariant &v) { return storageValue(f, v); });
    const QString sql = selectRows(binds, key, true, count);
    // The reversed order with "<" picks the count rows nearest before row. Reversing them restores
    // ascending order.
    QVector<RowValues> rows = readRows(sql, binds + keyBinds);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QVector<RowValues> DataSet::fetchAt(qint64 offset, int count)
{
    QVariantList binds;
    // rowsAt uses plain offset paging when no known row is nearer than the start.
    const QString sql = selectRows(binds, {}, false, count, offset);
    return readRows(sql, binds);
}

qint64 DataSet::countAll()
{
    QVariantList binds;
    const QString source = rowSource(binds, {});
    // countAll counts the whole current set: filter, range and master link all apply.
    return readCount(QStringLiteral("SELECT COUNT(*)") + source, binds);
}

qint64 DataSet::countBefore(const RowValues &row)
{
    QVariantList binds, keyBinds;
    // countBefore counts the rows strictly before row in the key order. Adding 1 gives that row's
    // record number.
    const QString key = m_keyOrder.condition(row, QStringLiteral("<"), keyBinds,
                                             [this](int f, const QVariant &v) { return storageValue(f, v); });
    const QString source = rowSource(binds, key);
    return readCount(QStringLiteral("SELECT COUNT(*)") + source, binds + keyBinds);
}

bool DataSet::refetch(RowValues &row)
{
    // Without a record key field, no row can be found again.
    if (m_recordKeyField < 0)
        return false;
    QVariantList binds;
    // The key match goes through rowSource, so a row that still exists but falls outside the
    // filter, range or master link also yields false.
    const QString source = rowSource(binds, database().dialect().quoteName(m_fieldList[m_recordKeyField]->name()) + QStringLiteral(" = ?"));
    binds.append(row.value(m_recordKeyField));
    const QVector<RowValues> rows = readRows(QStringLiteral("SELECT %1%2").arg(columnList(), source), binds);
    if (rows.isEmpty())
        return false;
    // On success, the caller's row is overwritten with the fresh values.
    row = rows.first();
    return true;
}

// ---- jumps and record numbers ----

QVector<RowValues> DataSet::rowsFrom(const RowValues &key, qint64 skip, int count)
{
    QVariantList binds, keyBinds;
    // The key holds only the order columns. rowOf spreads it into a full-width row so the
    // condition can index it by field. ">=" includes the key row itself, so skip 0 returns it.
    const QString condition = m_keyOrder.condition(m_keyOrder.rowOf(key, int(m_fieldList.size())), QStringLiteral(">="),
                                                   keyBinds, [this](int f, const QVariant &v) { return storageValue(f, v); });
    const QString sql = selectRows(binds, condition, false, count, skip);
    return readRows(sql, binds + keyBinds);
}

qint64 DataSet::countRange(const RowValues &from, const RowValues &to, qint64 limit)
{
    const auto bind = [this](int f, const QVariant &v) { return storageValue(f, v); };
    QVariantList binds, fromBinds, toBinds;
    const int width = int(m_fieldList.size());
    // The two conditions select the half-open range from the from key (included) up to the to key
    // (excluded).
    const QString condition = m_keyOrder.condition(m_keyOrder.rowOf(from, width), QStringLiteral(">="), fromBinds, bind)
                              + QStringLiteral(" AND ")
                              + m_keyOrder.condition(m_keyOrder.rowOf(to, width), QStringLiteral("<"), toBinds, bind);
    const QString source = rowSource(binds, condition);
    // The inner LIMIT lets the engine stop after limit rows. With limit step + 1, a count can
    // never cost more than step + 1 rows.
    return readCount(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS orvo_one%1 LIMIT %2) orvo_c").arg(source).arg(limit),
                     binds + fromBinds + toBinds);
}

// One pass over the keys of the current order keeps every step-th of them.
bool DataSet::ensureSample()
{
    if (m_sample.valid)
        return true;
    const qint64 total = recordCount();
    // The step is ceil(total / 8192), but never below 32. For 1,000,000 rows, 1,008,191 / 8192
    // gives 123.
    const int step = int(std::max(kMinSampleStep, (total + kMaxSampleKeys - 1) / kMaxSampleKeys));
    QStringList columns;
    for (const OrderColumn &c : m_keyOrder.columns)
        columns.append(database().dialect().quoteName(m_fieldList[c.field]->name()));
    QVariantList binds;
    const QString source = rowSource(binds, {});
    const QString keys = columns.join(QStringLiteral(", "));
    const bool pg = database().dialect().isPostgres();
    const auto guard = readGuard();
    QVector<QVariantList> rows;
    if (pg) {
        // The server numbers the rows and sends only every step-th key.
        const QString sql = QStringLiteral("SELECT %1 FROM (SELECT %1, row_number() OVER (%2) AS orvo_rn%3) orvo_s "
                                           "WHERE (orvo_rn - 1) % %4 = 0 ORDER BY orvo_rn")
                                .arg(keys, m_keyOrder.orderBy(false, pg).trimmed(), source)
                                .arg(step);
        QSqlQuery &q = database().run(sql, binds);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i)
                row.append(q.value(i));
            rows.append(row);
        }
        q.finish();
    } else {
        // On SQLite every key is stepped through, but only the kept rows are turned into values.
        rows = SqliteEveryNth(SqliteHandle(database().connection()),
                              QStringLiteral("SELECT %1%2%3").arg(keys, source, m_keyOrder.orderBy(false, pg)), binds, step,
                              int(columns.size()));
    }
    m_sample.keys.clear();
    for (const QVariantList &row : std::as_const(rows)) {
        RowValues key(m_keyOrder.columns.size());
        for (int i = 0; i < key.size(); ++i)
            key[i] = SqlDialect::fromStorage(m_fieldList[m_keyOrder.columns[i].field]->kind(), row.value(i));
        m_sample.keys.append(std::move(key));
    }
    m_sample.step = step;
    m_sample.valid = true;
    return true;
}

QVector<RowValues> DataSet::rowsAt(qint64 recNo, int count)
{
    requireActive();
    // Record numbers start at 1. A recNo below 1, or a non-positive count, returns nothing.
    if (recNo < 1 || count <= 0)
        return {};
    if (!readsByKey())
        return fetchAt(recNo - 1, count);
    const qint64 target = recNo - 1;
    // Rows of the cursor's own window are there already.
    if (m_recNo > 0 && m_state == DataSetState::Browse && m_pos >= 0) {
        // windowStart is the zero-based position of the window's first row. For m_recNo 120 and
        // m_pos 10 it is 109, so target 115 with count 20 fits (135 ≤ 159) and returns
        // m_window.mid(6, 20).
        const qint64 windowStart = m_recNo - 1 - m_pos;
        if (target >= windowStart && target + count <= windowStart + m_window.size())
            return m_window.mid(int(target - windowStart), count);
    }
    // The last rows are read backwards from the end.
    if (m_count >= 0 && m_count - target <= kMaxSkip) {
        if (target >= m_count)
            return {};
        return fetchLast(int(m_count - target)).mid(0, count);
    }
    // The nearest row at or before the target whose position is known.
    RowValues key;
    qint64 from = 0;
    auto consider = [&](const RowValues &candidate, qint64 position) {
        // A candidate wins only when it lies at or before the target and strictly after the best
        // so far. With none found, the read starts from offset 0.
        if (position >= 0 && position <= target && position > from) {
            key = candidate;
            from = position;
        }
    };
    auto considerKnown = [&] {
        if (m_anchorPos >= 0)
            consider(m_anchorKey, m_anchorPos);
        if (m_recNo > 0 && m_state == DataSetState::Browse && !isEmpty())
            consider(m_keyOrder.keyOf(m_current), m_recNo - 1);
        if (m_sample.valid && !m_sample.keys.isEmpty()) {
            // The sampled key at or below the target is used, clamped to the last key. With step
            // 32 and target 1000, s is 31: position 992, leaving a skip of 8.
            const qint64 s = std::min<qint64>(target / m_sample.step, m_sample.keys.size() - 1);
            consider(m_sample.keys[s], s * m_sample.step);
        }
    };
    considerKnown();
    // The sample is built only when the best known row is more than kMaxSkip rows behind. The
    // candidates are then weighed again.
    if (target - from > kMaxSkip && !m_sample.valid) {
        ensureSample();
        considerKnown();
    }
    QVector<RowValues> rows = key.isEmpty() ? fetchAt(target, count) : rowsFrom(key, target - from, count);
    if (!rows.isEmpty()) {
        // The first row read becomes the anchor at position target, so a later read close to here
        // can skip from it instead of from a sampled key.
        m_anchorKey = m_keyOrder.keyOf(rows.first());
        m_anchorPos = target;
    }
    return rows;
}

// The last sampled key at or before the current row, found by short bounded counts, and the rows
// from it to the current row.
qint64 DataSet::keyedRecNo()
{
    const RowValues current = m_keyOrder.keyOf(m_current);
    // For at most kMaxSkip rows, or when there is no sample, one count of the earlier rows is
    // cheaper than the search.
    if (recordCount() <= kMaxSkip || !ensureSample() || m_sample.keys.isEmpty())
        return countBefore(m_current) + 1;
    const qint64 step = m_sample.step;
    qint64 low = 0, high = m_sample.keys.size() - 1;
    qint64 base = -1, baseCount = 0;
    while (low <= high) {
        const qint64 middle = (low + high) / 2;
        const RowValues &sampled = m_sample.keys[middle];
        // Each probe counts at most step + 1 rows from the sampled key up to the current row, so
        // the binary search stays bounded per step.
        const qint64 between = countRange(sampled, current, step + 1);
        // An empty range with a different key means the sampled key lies after the current row. An
        // equal key counts 0 and is found with baseCount 0.
        if (between == 0 && sampled != current) {
            high = middle - 1; // the sampled key lies after the current row
        } else if (between > step) {
            low = middle + 1; // more than one step behind: a later sampled key is nearer
            base = middle;
            baseCount = -1;
        } else {
            base = middle;
            baseCount = between;
            break;
        }
    }
    if (base < 0)
        return countBefore(m_current) + 1;
    if (baseCount < 0) // the sample is older than the rows: count from the nearest key before
        baseCount = countRange(m_sample.keys[base], current, std::numeric_limits<qint64>::max() / 2);
    // Sampled key base sits at position base·step. With step 32, base 5 and 7 rows between, the
    // record number is 5·32 + 7 + 1 = 168.
    return base * step + baseCount + 1;
}

// ---- counts across changes ----

std::optional<bool> DataSet::inCurrentSet(const RowValues &row)
{
    if (!readsByKey() || m_recordKeyField < 0)
        return std::nullopt;
    // A copy is refetched, so the caller's row keeps its values. nullopt means the answer is
    // unknown, not that the row is missing.
    RowValues copy = row;
    return refetch(copy);
}

void DataSet::ownRowsChanged(std::optional<qint64> countChange, bool positionsMoved)
{
    // A known count follows the change: 100 with +1 becomes 101. Without a change, or with an
    // unknown count, it becomes -1 and is asked for again.
    if (m_count >= 0 && countChange)
        m_count += *countChange;
    else
        m_count = -1;
    // Sampled and anchored positions are only valid while no row moved before them.
    if (positionsMoved) {
        m_sample.valid = false;
        m_anchorPos = -1;
    }
    contentChanged();
}

void DataSet::tableChangedElsewhere(const QString &engineTable)
{
    // Writes made while this data set is writing are ignored, because ownRowsChanged covers them.
    // Table names are matched without regard to case.
    if (m_writing || !isActive() || engineTable.compare(sourceTable(), Qt::CaseInsensitive) != 0)
        return;
    // Changes from elsewhere have an unknown effect, so the count, the record number, the sample
    // and the anchor are all read again.
    m_count = -1;
    m_recNo = -1;
    m_sample.valid = false;
    m_anchorPos = -1;
    contentChanged();
}

} // namespace orvo::db
