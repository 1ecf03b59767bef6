/*
 * Binds a DataSet to one database table. Opening reads the columns and indexes, then builds the
 * quoted names, the ORDER BY texts and the filter condition. Every query joins where(), which
 * holds the master link, range, filter and the caller's extra condition, with those order texts.
 * Changing the index, filter, range or master runs conditionsChanged, which rebuilds order and
 * filter and moves to the first row. Edits lock the record in beginEditing and release it in
 * endEditing. m_lockedKey carries the locked key to writeUpdate and incrementStoredValue.
 */
#include "platform/dataset/Table.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/PackTask.h"

#include <QSqlQuery>
#include <algorithm>

namespace orvo::db {

namespace {

// Both ';' and ',' separate names, and the appended ';' flushes the last part. For example, "Name;
// Ort,,Plz " gives Name, Ort and Plz, because blank parts are dropped.
QStringList SplitFieldList(const QString &text)
{
    QStringList out;
    QString part;
    for (QChar c : text + QLatin1Char(';')) {
        if (c == QLatin1Char(';') || c == QLatin1Char(',')) {
            if (!part.trimmed().isEmpty())
                out.append(part.trimmed());
            part.clear();
        } else {
            part += c;
        }
    }
    return out;
}

// Compares in order, ignoring case, so (A, B) and (B, A) count as different lists.
bool SameFields(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

Table::Table(Database &database, const QString &tableName, QObject *parent) : DataSet(database, parent)
{
    setTableName(tableName);
}

Table::~Table()
{
    // Gives a record lock of a pending edit back while the table part still exists.
    if (hasDatabase())
        close();
}

void Table::setTableName(const QString &declaredName)
{
    // The name may change only while the table is closed, because the cached columns, quoted name
    // and INSERT texts belong to the old table.
    if (isActive())
        throw DbError(ErrUnknown, QStringLiteral("%1: Tabellenname bei offener Tabelle").arg(m_tableName));
    m_tableName = declaredName;
    // An object name that was already set is kept.
    if (objectName().isEmpty())
        setObjectName(declaredName);
}

bool Table::exists()
{
    return database().tableExists(m_tableName);
}

void Table::openCursor()
{
    Database &db = database();
    // Throws "table missing" when the engine knows no such table; the columns are cached.
    const QList<ColumnInfo> columns = db.columns(m_tableName);
    QList<FieldShape> shapes;
    QStringList quotedColumns;
    // Reset before the scan, so a table without a DatasetID column fails below instead of keeping
    // a stale position.
    m_idField = -1;
    for (const ColumnInfo &c : columns) {
        // The DatasetID column is matched ignoring case. Its position becomes the record key used
        // for ordering, locks, updates and deletes.
        if (c.name.compare(kDatasetId, Qt::CaseInsensitive) == 0)
            m_idField = int(shapes.size());
        shapes.append({c.name, c.kind, c.size, c.notNull, c.description});
        quotedColumns.append(db.dialect().quoteName(c.name));
    }
    if (m_idField < 0)
        throw DbError(ErrUnknown, QStringLiteral("Tabelle '%1' hat kein Feld DatasetID").arg(m_tableName));
    // setFields must come before buildOrder, since buildOrder looks fields up by name. m_indexes
    // must also be loaded first, because the uniqueness check reads it.
    setFields(shapes);
    m_indexes = db.indexes(m_tableName);
    m_quotedTable = db.dialect().tableRef(m_tableName);
    m_columnList = quotedColumns.join(QStringLiteral(", "));
    buildOrder();
    rebuildFilter();
    // Remembers the master key, so masterChanged can ignore notifications that leave the key
    // unchanged.
    m_lastMasterKey = masterKey();
}

void Table::closeCursor()
{
    // Drops the key order and the cached INSERT texts, so the next open builds them again for
    // whatever table name is set then.
    setKeyOrder({}, -1);
    m_insertSql.clear();
}

int Table::fieldIndex(const QString &name) const
{
    const Field *f = findField(name);
    if (!f)
        throw DbError(ErrUnknown, QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_tableName, name));
    return f->index();
}

QString Table::quoted(int field) const
{
    return database().dialect().quoteName(fields()[field]->name());
}

QString Table::compareExpr(int field) const
{
    return database().dialect().orderExpr(quoted(field), fields()[field]->kind());
}

// ---- order and conditions ----

QStringList Table::indexNames()
{
    // The pseudo index always comes first, followed by the engine's indexes in the order they are
    // returned.
    QStringList out{kSequentialIndex};
    for (const IndexDef &i : database().indexes(m_tableName))
        out.append(i.name);
    return out;
}

QStringList Table::currentIndexFields() const
{
    // A field list takes precedence over an index name. An unknown or empty index name yields an
    // empty list, which leaves ordering by record key alone.
    if (!m_indexFieldNames.isEmpty())
        return SplitFieldList(m_indexFieldNames);
    for (const IndexDef &i : m_indexes)
        if (i.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
            return i.fields;
    return {};
}

void Table::setIndexName(const QString &name)
{
    // The sequential pseudo index is stored as an empty name, and the match ignores case.
    const QString n = name.compare(kSequentialIndex, Qt::CaseInsensitive) == 0 ? QString() : name;
    // The name is checked only when the engine reports at least one index. With none, any name is
    // accepted and currentIndexFields then returns an empty list.
    if (!n.isEmpty() && !database().indexes(m_tableName).isEmpty()) {
        const QList<IndexDef> all = database().indexes(m_tableName);
        if (std::none_of(all.begin(), all.end(), [&](const IndexDef &i) { return i.name.compare(n, Qt::CaseInsensitive) == 0; }))
            throw DbError(ErrUnknown, QStringLiteral("%1: Index '%2' nicht gefunden").arg(m_tableName, name));
    }
    m_indexName = n;
    m_indexFieldNames.clear();
    // sameRows is true only when neither a master link nor a range depends on the index. In that
    // case only the order changes, not the set of rows.
    conditionsChanged(!m_masterSource && !m_hasRange); // a master link and a range follow the index
}

void Table::setIndexFieldNames(const QString &fieldNames)
{
    // A non-empty list clears the index name, so only one of the two drives the order.
    m_indexFieldNames = fieldNames.trimmed();
    if (!m_indexFieldNames.isEmpty())
        m_indexName.clear();
    conditionsChanged(!m_masterSource && !m_hasRange); // a master link and a range follow the index
}

void Table::buildOrder()
{
    KeyOrder order;
    const QStringList names = currentIndexFields();
    for (const QString &name : names) {
        // Throws when an index or list names a field the table lacks.
        const int f = fieldIndex(name);
        order.columns.append({compareExpr(f), f, fields()[f]->notNull()});
    }
    // The index's field list must match the order fields exactly and in order. A unique index on
    // Nr with Nr NOT NULL orders by Nr alone. If Nr may be null, or the index is not unique,
    // DatasetID is appended as the last column.
    const bool unique = std::any_of(m_indexes.begin(), m_indexes.end(),
                                    [&](const IndexDef &i) { return i.unique && SameFields(i.fields, names); });
    // A unique key of non-null fields orders completely; otherwise the record key breaks ties.
    const bool complete = unique && std::all_of(order.columns.begin(), order.columns.end(), [](const OrderColumn &c) { return c.notNull; });
    if (!complete)
        order.columns.append({quoted(m_idField), m_idField, true});
    const bool pg = database().dialect().isPostgres();
    m_orderAsc = order.orderBy(false, pg);
    m_orderDesc = order.orderBy(true, pg);
    setKeyOrder(std::move(order), m_idField);
}

void Table::rebuildFilter()
{
    // Cleared first, so an unfiltered table has an empty condition and where() adds nothing for
    // it.
    m_filterCondition = {};
    if (m_filtered)
        m_filterCondition = parseFilter(m_filterText, filterCaseInsensitive);
}

void Table::conditionsChanged(bool sameRows)
{
    // On a closed table the settings are only stored; openCursor applies them when it opens.
    if (!isActive())
        return;
    checkBrowseMode();
    buildOrder();
    rebuildFilter();
    m_lastMasterKey = masterKey();
    // The cache is reset under the new conditions, then the cursor restarts on the first row.
    resetCursorCache(sameRows);
    first();
}

void Table::setFilter(const QString &filter)
{
    // The text is kept even while filtering is off. It is parsed only once m_filtered is true.
    m_filterText = filter;
    if (m_filtered)
        conditionsChanged();
}

void Table::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    conditionsChanged();
}

void Table::setRange(const QVariantList &low, const QVariantList &high)
{
    m_rangeLow = low;
    m_rangeHigh = high;
    // Every call counts as a change and reloads, even when the bounds are the same as before.
    m_hasRange = true;
    conditionsChanged();
}

void Table::cancelRange()
{
    if (!m_hasRange)
        return;
    m_hasRange = false;
    m_rangeLow.clear();
    m_rangeHigh.clear();
    conditionsChanged();
}

QStringList Table::linkFields() const
{
    const QStringList index = currentIndexFields();
    // Uses as many leading index fields as there are master fields, or the master field names when
    // the index is shorter. With index (Kunde, Datum) and master fields "Nr", the link field is
    // Kunde. With no index, it is Nr.
    return index.size() >= m_masterFields.size() ? index.mid(0, m_masterFields.size()) : m_masterFields;
}

QVariantList Table::masterKey() const
{
    QVariantList key;
    // An empty list means there is no master link. A single invalid value marks a link with no
    // master record, so the two cases compare differently in masterChanged.
    if (!m_masterSource || m_masterFields.isEmpty())
        return key;
    DataSet *master = m_masterSource->dataSet();
    if (!master || !master->isActive() || master->isEmpty())
        return {QVariant()};
    for (const QString &name : m_masterFields) {
        const Field *f = master->findField(name);
        // A master field that does not exist gives an invalid value, which where() turns into IS
        // NULL.
        key.append(f ? f->value() : QVariant());
    }
    return key;
}

void Table::setMasterSource(DataSource *source)
{
    if (m_masterSource == source)
        return;
    // The old connections are dropped first, so the previous master no longer triggers
    // masterChanged.
    disconnect(m_masterData);
    disconnect(m_masterState);
    m_masterSource = source;
    if (source) {
        m_masterData = connect(source, &DataSource::dataChanged, this, [this](const Field *field) {
            // A null field means the whole master record changed. Otherwise only changes to a
            // master field, compared ignoring case, lead to masterChanged.
            if (!field || std::any_of(m_masterFields.begin(), m_masterFields.end(),
                                      [&](const QString &n) { return n.compare(field->name(), Qt::CaseInsensitive) == 0; }))
                masterChanged();
        });
        m_masterState = connect(source, &DataSource::stateChanged, this, [this] { masterChanged(); });
    }
    conditionsChanged();
}

void Table::setMasterFields(const QString &fields)
{
    m_masterFields = SplitFieldList(fields);
    conditionsChanged();
}

void Table::masterChanged()
{
    // Comparing keys skips master moves that keep the same key, so the detail is not reloaded for
    // nothing.
    if (!isActive() || masterKey() == m_lastMasterKey)
        return;
    conditionsChanged();
}

// Bind values are appended in the same order as the '?' marks: master link, lower bound, upper
// bound, then filter. Placeholders inside extra come last, so callers append their own values
// after this call returns.
QString Table::where(QVariantList &binds, const QString &extra) const
{
    QStringList parts;
    if (m_masterSource && !m_masterFields.isEmpty()) {
        const QVariantList key = masterKey();
        const DataSet *master = m_masterSource->dataSet();
        if (!master || !master->isActive() || master->isEmpty()) {
            parts.append(QStringLiteral("1 = 0")); // no master record: no details
        } else {
            const QStringList link = linkFields();
            for (int i = 0; i < link.size(); ++i) {
                const int f = fieldIndex(link[i]);
                // An invalid or null key becomes IS NULL, because "= ?" bound to NULL never
                // matches.
                if (!key.value(i).isValid() || key.value(i).isNull()) {
                    parts.append(quoted(f) + QStringLiteral(" IS NULL"));
                } else {
                    parts.append(compareExpr(f) + QStringLiteral(" = ?"));
                    binds.append(storageValue(f, key[i]));
                }
            }
        }
    }
    if (m_hasRange) {
        const QStringList index = currentIndexFields();
        auto bound = [&](const QVariantList &values, const char *op) {
            // Covers only as many fields as both the bound and the index have. With index (Land,
            // Plz, Ort) and low {"DE", "10000"}, this gives (Land, Plz) >= (?, ?) with two binds.
            // A single value gives Land >= ?, and an empty bound adds nothing.
            const int n = int(qMin(values.size(), index.size()));
            if (n == 0)
                return;
            QStringList exprs, marks;
            for (int i = 0; i < n; ++i) {
                const int f = fieldIndex(index[i]);
                exprs.append(compareExpr(f));
                marks.append(QStringLiteral("?"));
                binds.append(storageValue(f, values[i]));
            }
            // A row-value comparison is lexicographic, so the bound follows the same field order
            // as the index.
            parts.append(n == 1 ? QStringLiteral("%1 %2 ?").arg(exprs[0], QLatin1String(op))
                                : QStringLiteral("(%1) %2 (%3)").arg(exprs.join(QStringLiteral(", ")), QLatin1String(op),
                                                                     marks.join(QStringLiteral(", "))));
        };
        bound(m_rangeLow, ">=");
        bound(m_rangeHigh, "<=");
    }
    if (!m_filterCondition.sql.isEmpty()) {
        parts.append(m_filterCondition.sql);
        binds.append(m_filterCondition.binds);
    }
    if (!extra.isEmpty())
        parts.append(extra);
    // No parts gives an empty string, so callers can append the order text directly after the
    // table name.
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString Table::orderBy(bool descending) const
{
    return descending ? m_orderDesc : m_orderAsc;
}

QString Table::rowSource(QVariantList &binds, const QString &extra) const
{
    return QStringLiteral(" FROM ") + m_quotedTable + where(binds, extra);
}

// ---- search ----

bool Table::findKey(const QVariantList &values)
{
    checkBrowseMode();
    const QStringList index = currentIndexFields();
    // The key needs between one value and as many values as the index has fields. Fewer values
    // search on a prefix of the index.
    if (values.isEmpty() || values.size() > index.size())
        throw DbError(ErrUnknown, QStringLiteral("%1: Schlüssel passt nicht zum Index").arg(m_tableName));
    QStringList parts;
    QVariantList keyBinds;
    for (int i = 0; i < values.size(); ++i) {
        const int f = fieldIndex(index[i]);
        parts.append(compareExpr(f) + QStringLiteral(" = ?"));
        keyBinds.append(storageValue(f, values[i]));
    }
    QVariantList binds;
    // The key's placeholders sit in extra, so keyBinds must come after where's own binds.
    const QString w = where(binds, parts.join(QStringLiteral(" AND ")));
    binds.append(keyBinds);
    // LIMIT 1 together with the ascending order returns the first match in the current order.
    // positionOn reports whether a row was found.
    return positionOn(readRows(QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT 1").arg(m_columnList, m_quotedTable, w, orderBy(false)), binds));
}

void Table::findNearest(const QVariantList &values)
{
    checkBrowseMode();
    const QStringList index = currentIndexFields();
    const int n = int(qMin(values.size(), index.size()));
    // With no values or no index fields there is nothing to compare, so the cursor goes to the
    // first record.
    if (n == 0) {
        first();
        return;
    }
    QStringList exprs, marks;
    QVariantList keyBinds;
    for (int i = 0; i < n; ++i) {
        const int f = fieldIndex(index[i]);
        exprs.append(compareExpr(f));
        marks.append(QStringLiteral("?"));
        keyBinds.append(storageValue(f, values[i]));
    }
    QVariantList binds;
    // Row-value >= finds the first record at or after the key in index order. For example, {"M"}
    // on Name finds the first name from M onward.
    const QString w = where(binds, QStringLiteral("(%1) >= (%2)").arg(exprs.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    binds.append(keyBinds);
    // When no record lies at or after the key, the cursor ends on the last record.
    if (!positionOn(readRows(QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT 1").arg(m_columnList, m_quotedTable, w, orderBy(false)), binds)))
        last();
}

bool Table::locate(const QString &fieldList, const QVariantList &values, bool caseInsensitive, bool partial)
{
    checkBrowseMode();
    const QStringList names = SplitFieldList(fieldList);
    if (names.isEmpty() || names.size() != values.size())
        throw DbError(ErrUnknown, QStringLiteral("%1: Felder und Werte passen nicht zusammen").arg(m_tableName));
    QStringList parts;
    QVariantList keyBinds;
    for (int i = 0; i < names.size(); ++i) {
        const int f = fieldIndex(names[i]);
        const bool text = IsTextKind(fields()[f]->kind());
        // caseInsensitive affects only text fields. Other kinds are compared as stored.
        const QString expr = text && caseInsensitive ? compareExpr(f) : quoted(f);
        if (!values[i].isValid() || values[i].isNull()) {
            parts.append(quoted(f) + QStringLiteral(" IS NULL"));
        } else if (text && partial) {
            const QString prefix = values[i].toString();
            // Compares the first prefix.size() characters. For example, "Mü" gives substr(Name, 1,
            // 2) = ?, with the dialect's case-insensitive collation appended on request. The
            // prefix is bound as plain text.
            parts.append(QStringLiteral("substr(%1, 1, %2)%3 = ?")
                             .arg(quoted(f))
                             .arg(prefix.size())
                             .arg(caseInsensitive ? QLatin1Char(' ') + database().dialect().ciCollate() : QString()));
            keyBinds.append(prefix);
        } else {
            parts.append(expr + QStringLiteral(" = ?"));
            keyBinds.append(storageValue(f, values[i]));
        }
    }
    QVariantList binds;
    const QString w = where(binds, parts.join(QStringLiteral(" AND ")));
    binds.append(keyBinds);
    return positionOn(readRows(QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT 1").arg(m_columnList, m_quotedTable, w, orderBy(false)), binds));
}

// ---- editing ----

void Table::beginEditing(RowValues &row)
{
    // The lock is taken before the row is read again, so the edit starts from the stored values
    // rather than the cached ones.
    const qint64 key = recordKey(row);
    Database::ShortWait shortWait(database());
    if (!database().locks().tryLock(lockName(), key))
        throw DbError(ErrLockConflict, QStringLiteral("%1: Datensatz %2 ist von einer anderen Station gesperrt").arg(m_tableName).arg(key));
    try {
        const QVector<RowValues> rows =
            readRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_columnList, m_quotedTable, quoted(m_idField)), {key});
        if (rows.isEmpty())
            throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: Datensatz %2 wurde gelöscht").arg(m_tableName).arg(key));
        row = rows.first();
    } catch (...) {
        database().locks().unlock(lockName(), key);
        throw;
    }
    // Set only on success. endEditing, writeUpdate and incrementStoredValue use this key, not the
    // row's current one.
    m_lockedKey = key;
}

void Table::endEditing(const RowValues &)
{
    // Unlocks the key taken in beginEditing, because the edit may have changed the key field
    // itself.
    database().locks().unlock(lockName(), m_lockedKey);
}

void Table::initNewRecord()
{
    if (!m_masterSource || m_masterFields.isEmpty())
        return;
    const QVariantList key = masterKey();
    const QStringList link = linkFields();
    // Copies the master key into the link fields, so a new detail belongs to the current master.
    // Invalid values, which mean no master record, are skipped.
    for (int i = 0; i < link.size() && i < key.size(); ++i)
        if (key[i].isValid())
            fieldByName(link[i]).setValue(key[i]);
}

void Table::writeInsert(RowValues &row, const QBitArray &changed)
{
    const SqlDialect &dialect = database().dialect();
    QVariantList binds;
    // Bind values follow the set bits in field order, the same order in which the columns are
    // listed below.
    for (int i = 0; i < changed.size(); ++i)
        if (changed.testBit(i))
            binds.append(dialect.toStorage(fields()[i]->kind(), row[i]));
    // The INSERT text is cached per set of changed fields. The first lookup inserts an empty
    // string, which marks the text as still to be built.
    QString &sql = m_insertSql[changed];
    if (sql.isEmpty()) {
        QStringList columns, marks;
        for (int i = 0; i < changed.size(); ++i) {
            if (changed.testBit(i)) {
                columns.append(quoted(i));
                marks.append(QStringLiteral("?"));
            }
        }
        // With no changed fields, the row is inserted with the columns' defaults only.
        sql = QStringLiteral("INSERT INTO ") + m_quotedTable
            + (columns.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                 : QStringLiteral(" (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        if (dialect.isPostgres())
            sql += QStringLiteral(" RETURNING ") + quoted(m_idField);
    }
    QSqlQuery &q = database().run(sql, binds);
    // PostgreSQL returns the new key through RETURNING. Other engines report it through
    // lastInsertId.
    if (dialect.isPostgres()) {
        if (q.next())
            row[m_idField] = q.value(0).toLongLong();
        q.finish();
    } else {
        row[m_idField] = q.lastInsertId().toLongLong();
    }
    database().noteTableChanged(m_tableName);
}

void Table::writeUpdate(const RowValues &row, const QBitArray &changed)
{
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < changed.size(); ++i) {
        if (!changed.testBit(i))
            continue;
        sets.append(quoted(i) + QStringLiteral(" = ?"));
        binds.append(database().dialect().toStorage(fields()[i]->kind(), row[i]));
    }
    // A changed record key is still found by its old value.
    binds.append(m_lockedKey);
    // A station that was silent too long (a suspended laptop) may have lost its lock to
    // another one that saved meanwhile: checked where nobody can take it in between.
    Database::WriteTransaction write(database());
    // The lock check and the UPDATE share one write transaction.
    database().locks().verifyHeld(lockName(), m_lockedKey);
    QSqlQuery &q = database().run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_quotedTable, sets.join(QStringLiteral(", ")), quoted(m_idField)),
                                  binds);
    // Zero rows means no record has the old key any more. The throw skips the commit.
    if (q.numRowsAffected() == 0)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: Datensatz wurde gelöscht").arg(m_tableName));
    write.commit();
    database().noteTableChanged(m_tableName);
}

void Table::writeDelete(const RowValues &row)
{
    const qint64 key = recordKey(row);
    RecordLocks &locks = database().locks();
    // ShortWait is scoped to this lambda, so it covers only the lock attempt and not the DELETE.
    const bool locked = [&] {
        Database::ShortWait shortWait(database());
        return locks.tryLock(lockName(), key);
    }();
    if (!locked)
        throw DbError(ErrLockConflict, QStringLiteral("%1: Datensatz %2 ist von einer anderen Station gesperrt").arg(m_tableName).arg(key));
    try {
        // The record stays locked during the DELETE and is released on both the failure path and
        // the success path.
        database().run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_quotedTable, quoted(m_idField)), {key});
    } catch (...) {
        locks.unlock(lockName(), key);
        throw;
    }
    locks.unlock(lockName(), key);
    database().noteTableChanged(m_tableName);
}

// ---- numbers, locks, maintenance ----

qint64 Table::autoIncValue() { return database().autoIncValue(m_tableName); }

void Table::setAutoIncValue(qint64 value) { database().setAutoIncValue(m_tableName, value); }

qint64 Table::advanceAutoIncValue()
{
    const qint64 value = database().advanceAutoIncValue(m_tableName);
    resetCursorCache();
    return value;
}

QVariant Table::incrementStoredValue(const QString &field, double step, double minimum, double maximum, bool reset)
{
    // Allowed only in Edit state, where m_lockedKey holds the key of the edited record.
    if (state() != DataSetState::Edit)
        throw DbError(ErrNotEditing, QStringLiteral("%1: nicht im Bearbeitungsmodus").arg(m_tableName));
    const int index = fieldIndex(field);
    const Field *f = fields()[index];
    if (!IsNumericKind(f->kind()))
        throw DbError(ErrUnknown, QStringLiteral("%1: Feld '%2' ist keine Zahl").arg(m_tableName, f->name()));
    Database &db = database();
    const bool pg = db.engine() == Engine::Postgres;
    Database::WriteTransaction write(db); // SQLite: the write lock from the read to the commit
    // PostgreSQL additionally opens an explicit transaction, so the FOR UPDATE below holds the row
    // until commit.
    if (pg)
        db.beginTransaction();
    QVariant value;
    try {
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(m_quotedTable, quoted(m_idField));
        QSqlQuery &read = db.run(QStringLiteral("SELECT ") + quoted(index) + where
                                     + (pg ? QStringLiteral(" FOR UPDATE") : QString()),
                                 {m_lockedKey});
        if (!read.next())
            throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: Datensatz wurde gelöscht").arg(m_tableName));
        // reset starts from 0 and ignores the stored value. With stored 9, step 1 and maximum 9,
        // the result is 9. With stored 0, step -1 and minimum 0, it is 0.
        const double stored = reset ? 0.0 : read.value(0).toDouble();
        // The read is finished before the UPDATE runs on the same connection.
        read.finish();
        value = f->normalized(std::min(maximum, std::max(minimum, stored + step)));
        db.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_quotedTable, quoted(index), quoted(m_idField)),
               {db.dialect().toStorage(f->kind(), value), m_lockedKey});
        write.commit();
        if (pg)
            db.commit();
    } catch (...) {
        // Only PostgreSQL rolls back explicitly. On SQLite, the write transaction is left
        // uncommitted when the exception propagates.
        if (pg)
            db.rollback();
        throw;
    }
    db.noteTableChanged(m_tableName);
    // The edited record shows the new value, which is already stored.
    setStoredValue(index, value);
    return value;
}

LockStatus Table::lockStatus()
{
    // A record still being inserted has no stored key, so it is reported as not locked.
    if (!isActive() || isEmpty() || state() == DataSetState::Insert)
        return LockStatus::NotLocked;
    return database().locks().status(lockName(), recordKey(currentRow()));
}

PackTask *Table::startPack(QObject *parent, int chunkSize)
{
    // The table is closed before the task starts on the same table.
    close();
    auto *task = new PackTask(database(), m_tableName, parent);
    task->chunkSize = chunkSize;
    task->start();
    return task;
}

void Table::emptyTable()
{
    const bool wasActive = isActive();
    if (wasActive)
        checkBrowseMode();
    // tableRef is built here rather than taken from m_quotedTable, which is set only when the
    // table opens.
    database().exec(QStringLiteral("DELETE FROM %1").arg(database().dialect().tableRef(m_tableName)));
    database().noteTableChanged(m_tableName);
    // An open table reloads and moves to its first record. A closed one stays closed.
    if (wasActive) {
        resetCursorCache();
        first();
    }
}

Table *Table::clone(bool withMasterLink, QObject *parent) const
{
    auto *t = new Table(database(), m_tableName, parent);
    // Settings are copied straight into the members, because the new table is not open and needs
    // no reload.
    t->options = options;
    t->filterCaseInsensitive = filterCaseInsensitive;
    t->m_indexName = m_indexName;
    t->m_indexFieldNames = m_indexFieldNames;
    t->tag = tag;
    t->events = events;
    if (withMasterLink) {
        t->m_masterFields = m_masterFields;
        // The master fields are set before the master source, so the dataChanged handler connected
        // there sees them.
        t->setMasterSource(m_masterSource);
    }
    return t;
}

} // namespace orvo::db
