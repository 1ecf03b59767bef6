/*
 * Runs SQL text against the database: SELECT or WITH text opens as a paged result, and any other
 * text is executed. The text is translated by the dialect, converted to positional parameters and
 * stripped of trailing semicolons, then wrapped as "SELECT … FROM (statement) orvo_q" to probe
 * columns (LIMIT 0), to count and to page by LIMIT/OFFSET. openCursor builds the fields, parses
 * the filter and chooses a key order. With a key order, the fetch overrides hand reading to
 * DataSet; without one, each row carries its result position in an extra trailing slot, from which
 * later offsets are computed. With readOnlyExecution set, every engine call runs inside the scope
 * returned by guard().
 */
#include "platform/dataset/Query.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/ResultOrder.h"
#include "platform/dataset/SqlLexer.h"

#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace orvo::db {

namespace {

// Unlisted meta types, strings and byte arrays among them, fall to Text; Short widens to Integer,
// and both 64-bit types become LargeInt.
FieldKind KindOf(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
        return FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldKind::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    default:
        return FieldKind::Text;
    }
}

// The declared type of a result column. Qt's SQLite driver knows only a few type words
// ("DOUBLE PRECISION" reads as text), so a renamed column asks the statement itself.
QString DeclaredSqliteType(const QSqlQuery &q, int column)
{
    // Only the SQLite driver's statement pointer is dereferenced; any other driver gives an empty
    // type, so openCursor falls back to KindOf.
    const QVariant handle = q.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return {};
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    // An expression column has no declared type, so sqlite3_column_decltype gives null and the
    // result is empty.
    const char *type = statement ? sqlite3_column_decltype(statement, column) : nullptr;
    return type ? QString::fromUtf8(type) : QString();
}

// The table after the first FROM, for the kinds of columns SQLite reports only as text.
QString FromTable(const QString &sql)
{
    // Only Space tokens are skipped after a FROM. The first other token decides: a quoted name
    // loses its quotes and has doubled quotes undone ("My ""T""" becomes My "T"), and anything
    // else, such as "(" of a subquery, gives empty.
    const QList<SqlToken> tokens = TokenizeSql(sql);
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == SqlToken::Word && tokens[i].text.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0) {
            for (int j = i + 1; j < tokens.size(); ++j) {
                if (tokens[j].kind == SqlToken::Space)
                    continue;
                QString name = tokens[j].text;
                if (tokens[j].kind == SqlToken::QuotedName)
                    name = name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
                return tokens[j].kind == SqlToken::QuotedName || tokens[j].kind == SqlToken::Word ? name : QString();
            }
        }
    }
    return {};
}

// The table an UPDATE, DELETE FROM or INSERT INTO writes, empty for other statements.
QString WrittenTable(const QString &sql)
{
    // Only words and quoted names are kept, so spaces and punctuation drop out. For "UPDATE t SET
    // …" the name is word 1, and for "DELETE FROM t" or "INSERT INTO t" it is word 2, without
    // checking that word 1 is FROM or INTO. Text that starts with any other word gives empty.
    QList<SqlToken> words;
    for (const SqlToken &t : TokenizeSql(sql))
        if (t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName)
            words.append(t);
    if (words.size() < 2 || words[0].kind != SqlToken::Word)
        return {};
    const QString verb = words[0].text.toUpper();
    int at = -1;
    if (verb == QLatin1String("UPDATE"))
        at = 1;
    else if ((verb == QLatin1String("DELETE") || verb == QLatin1String("INSERT")) && words.size() > 2)
        at = 2;
    if (at < 0)
        return {};
    const SqlToken &t = words[at];
    return t.kind == SqlToken::QuotedName ? t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""))
                                          : t.text;
}

bool IsSelect(const QString &sql)
{
    // Leading spaces, comments and opening parentheses are passed over, so "(SELECT …)" counts as
    // a select. The first other token decides, and empty text gives false.
    for (const SqlToken &t : TokenizeSql(sql)) {
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment || t.text == QLatin1String("("))
            continue;
        return t.kind == SqlToken::Word
            && (t.text.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0
                || t.text.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0);
    }
    return false;
}

} // namespace

Query::Query(Database &database, QObject *parent) : DataSet(database, parent) {}

void Query::setSqlText(const QString &text)
{
    // The open result belongs to the old text, so it is closed before the text changes.
    close();
    sql = text.split(QLatin1Char('\n'));
}

int Query::paramCount() const
{
    // Counted on the untranslated text, with one name per marker, so a name used twice takes two
    // positions.
    return int(ToPositionalParameters(sqlText()).names.size());
}

QStringList Query::paramNames() const
{
    return ToPositionalParameters(sqlText()).names;
}

void Query::setParam(int index, const QVariant &value)
{
    // Negative indexes are ignored. A larger index pads the list with null values: setParam(3, x)
    // on an empty list gives four entries, 0 to 2 null.
    if (index < 0)
        return;
    if (m_params.size() <= index)
        m_params.resize(index + 1);
    m_params[index] = value;
}

void Query::setParamByName(const QString &name, const QVariant &value)
{
    const QStringList names = paramNames();
    bool found = false;
    // Every position whose name matches, ignoring case, gets the value; the error is thrown only
    // when none matched.
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            setParam(i, value);
            found = true;
        }
    }
    if (!found)
        throw DbError(ErrUnknown, QStringLiteral("Parameter '%1' nicht gefunden").arg(name));
}

QString Query::statement() const
{
    // The statement is embedded in "FROM (%1)", where a semicolon would break the text, so all
    // trailing ones go: "SELECT 1;;" becomes "SELECT 1".
    QString s = ToPositionalParameters(database().dialect().translate(sqlText())).sql.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    return s;
}

QVariantList Query::binds() const
{
    // Padded or cut to the marker count, so unset parameters bind as null and extra ones are
    // dropped.
    QVariantList out = m_params;
    out.resize(paramCount());
    return out;
}

QString Query::fromResult() const
{
    // The filter stays outside the subquery, so it names the result's columns rather than those of
    // the tables the statement reads.
    QString from = QStringLiteral(" FROM (%1) orvo_q").arg(statement());
    if (!m_filterCondition.sql.isEmpty())
        from += QStringLiteral(" WHERE ") + m_filterCondition.sql;
    return from;
}

QString Query::rowSource(QVariantList &binds, const QString &extra) const
{
    // Values are appended in the order their placeholders appear in the text: the statement's,
    // then the filter's.
    binds.append(this->binds());
    binds.append(m_filterCondition.binds);
    QStringList conditions;
    if (!m_filterCondition.sql.isEmpty())
        conditions.append(m_filterCondition.sql);
    if (!extra.isEmpty())
        conditions.append(extra);
    // Key reads order the rows themselves, so the statement without its ORDER BY is used.
    return QStringLiteral(" FROM (%1) orvo_q").arg(m_unorderedStatement)
           + (conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")));
}

std::shared_ptr<void> Query::readGuard() const
{
    return guard();
}

QString Query::sourceTable() const
{
    const QString table = fromTable();
    return table.isEmpty() ? QString() : EngineTableName(table).toLower();
}

// A result that holds the record key and whose order is made of its columns is read by key:
// its order, then the record key.
void Query::chooseKeyOrder()
{
    // The key order is cleared first, so any early return leaves offset paging in force. Key order
    // needs a record-key field and an ORDER BY that SplitResultOrder can split.
    setKeyOrder({}, -1);
    const Field *key = findField(kDatasetId);
    const std::optional<ResultOrder> order = key ? SplitResultOrder(statement()) : std::nullopt;
    if (!order)
        return;
    const SqlDialect &dialect = database().dialect();
    KeyOrder keyOrder;
    bool hasKey = false;
    for (const ResultOrderItem &item : order->items) {
        // "ORDER BY 2" names a 1-based position, so it maps to fields()[1]. A column found in no
        // field abandons key order.
        const Field *f = item.position > 0 ? fields().value(item.position - 1) : findField(item.column);
        if (!f)
            return;
        const QString column = QStringLiteral("orvo_q.") + dialect.quoteName(f->name());
        keyOrder.columns.append({item.collation.isEmpty() ? column : column + QLatin1Char(' ') + item.collation, f->index(),
                                 f->notNull(), item.descending});
        hasKey = hasKey || f == key;
    }
    // The key breaks ties in the direction of the last column: "ORDER BY name DESC" reads as name
    // DESC, then the key DESC.
    if (!hasKey) {
        const bool descending = !keyOrder.isEmpty() && keyOrder.columns.last().descending;
        keyOrder.columns.append({QStringLiteral("orvo_q.") + dialect.quoteName(key->name()), key->index(), true, descending});
    }
    // Stored before setKeyOrder, because rowSource reads this statement from then on.
    m_unorderedStatement = order->statement;
    setKeyOrder(std::move(keyOrder), key->index());
}

QVariantList Query::resultBinds() const
{
    return binds() + m_filterCondition.binds;
}

void Query::setFilter(const QString &filter)
{
    applyFilter(filter, m_filtered);
}

void Query::setFiltered(bool filtered)
{
    if (filtered != m_filtered)
        applyFilter(m_filterText, filtered);
}

void Query::applyFilter(const QString &filter, bool filtered)
{
    // Parsed before anything changes: a bad text leaves the shown rows as they were.
    SqlCondition condition;
    // Parsed before any member changes, so a throwing parseFilter leaves text, flag and condition
    // untouched. On a closed query nothing is parsed; openCursor parses the stored text later.
    if (isActive() && filtered)
        condition = parseFilter(filter, filterCaseInsensitive);
    m_filterText = filter;
    m_filtered = filtered;
    if (!isActive())
        return;
    checkBrowseMode();
    m_filterCondition = std::move(condition);
    // Cached rows were read under the old condition, so the cache is dropped before moving to the
    // first row.
    resetCursorCache();
    first();
}

bool Query::IsSelectStatement(const QString &sql)
{
    return IsSelect(sql);
}

std::unique_ptr<Database::ReadOnlyScope> Query::guard() const
{
    // A null pointer when not read-only. Each caller holds the result in a local, so the scope
    // covers only the engine calls of that block.
    return readOnlyExecution ? std::make_unique<Database::ReadOnlyScope>(database()) : nullptr;
}

QString Query::fromTable() const
{
    return FromTable(sqlText());
}

void Query::prepare()
{
    close();
    const auto scope = guard();
    // A select is checked by preparing its wrapped LIMIT 0 form. From any other script, only the
    // first statement is prepared.
    if (IsSelect(sqlText())) {
        database().prepared(QStringLiteral("SELECT * FROM (%1) orvo_q LIMIT 0").arg(statement()));
        return;
    }
    const QStringList statements = SplitSqlScript(sqlText());
    if (statements.isEmpty())
        throw DbError(ErrSyntax, QStringLiteral("Die Abfrage enthält keine Anweisung"));
    QSqlQuery q(database().connection());
    if (!q.prepare(ToPositionalParameters(database().dialect().translate(statements.first())).sql))
        database().fail(q.lastError(), statements.first().left(200));
}

qint64 Query::execSql()
{
    close();
    // Under readOnlyExecution nothing can change, so the count returned is 0.
    if (readOnlyExecution)
        return execReading();
    QSqlQuery q = database().exec(sqlText(), binds());
    // The whole text is passed as one statement, so only its first verb names a written table.
    noteWrittenTables({sqlText()});
    return q.numRowsAffected();
}

void Query::noteWrittenTables(const QStringList &statements)
{
    for (const QString &s : statements) {
        const QString table = WrittenTable(s);
        if (!table.isEmpty())
            database().noteTableChanged(table);
    }
}

void Query::execScript()
{
    close();
    if (readOnlyExecution) {
        execReading();
        return;
    }
    // A script runs without parameters; each of its split statements is then checked for a written
    // table.
    database().execScript(sqlText());
    noteWrittenTables(SplitSqlScript(sqlText()));
}

qint64 Query::execReading()
{
    // Each statement alone and prepared, so no text can end the guard's transaction; only
    // statements that read are handed to the engine, whose guard refuses what they might change.
    const QStringList statements = SplitSqlScript(sqlText());
    // Every statement is checked before any runs, so one that does not read stops the whole script
    // with nothing executed.
    for (const QString &s : statements)
        if (!IsSelect(s))
            throw DbError(ErrReadOnly, QStringLiteral("Hier sind nur lesende Abfragen erlaubt: %1").arg(s.left(80)));
    const auto scope = guard();
    for (const QString &s : statements) {
        // Parameters are bound only when the script has a single statement.
        QSqlQuery &q = database().run(ToPositionalParameters(database().dialect().translate(s)).sql,
                                      statements.size() == 1 ? binds() : QVariantList());
        q.finish();
    }
    return 0;
}

void Query::saveSqlToFile(const QString &fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw DbError(ErrUnknown, QStringLiteral("%1: %2").arg(fileName, f.errorString()));
    // The lines are written as UTF-8 text, joined by newlines.
    f.write(sqlText().toUtf8());
}

void Query::openCursor()
{
    if (!IsSelect(sqlText()))
        throw DbError(ErrUnknown, QStringLiteral("Die Abfrage liefert keine Datenmenge"));
    QSqlRecord record;
    QStringList declaredTypes;
    {
        const auto scope = guard();
        // LIMIT 0 reads only the result's shape, with no rows.
        QSqlQuery &q = database().run(QStringLiteral("SELECT * FROM (%1) orvo_q LIMIT 0").arg(statement()), binds());
        record = q.record();
        for (int i = 0; i < record.count(); ++i)
            declaredTypes << DeclaredSqliteType(q, i);
        q.finish();
    }
    QList<ColumnInfo> known;
    const QString from = FromTable(sqlText());
    if (!from.isEmpty() && database().tableExists(from))
        known = database().columns(from);
    QList<FieldShape> shapes;
    for (int i = 0; i < record.count(); ++i) {
        // A declared type is preferred to Qt's type, because the driver reports unknown type words
        // as text.
        const FieldKind kind = declaredTypes[i].isEmpty() ? KindOf(record.field(i))
                                                          : SqlDialect::kindFromTypeName(declaredTypes[i]);
        FieldShape shape{database().spelling(record.fieldName(i)), kind, 0, false};
        for (const ColumnInfo &c : known) {
            // A result column whose name matches a column of the FROM table, ignoring case, takes
            // that column's spelling, kind, size and not-null flag.
            if (c.name.compare(record.fieldName(i), Qt::CaseInsensitive) == 0) {
                shape = {c.name, c.kind, c.size, c.notNull};
                break;
            }
        }
        shapes.append(shape);
    }
    setFields(shapes);
    // Parsed again here, because the filter may have been set while the query was closed; a bad
    // text throws out of open.
    m_filterCondition = m_filtered ? parseFilter(m_filterText, filterCaseInsensitive) : SqlCondition{};
    chooseKeyOrder();
}

QVector<RowValues> Query::fetchAt(qint64 offset, int count)
{
    if (readsByKey())
        return DataSet::fetchAt(offset, count);
    QVector<RowValues> rows;
    if (count <= 0 || offset < 0)
        return rows;
    const auto scope = guard();
    QSqlQuery &q = database().run(QStringLiteral("SELECT *%1 LIMIT %2 OFFSET %3").arg(fromResult()).arg(count).arg(offset),
                                  resultBinds());
    const QList<Field *> &fs = fields();
    // Each row carries its position in the result: offset 100 and count 50 give rows numbered 100
    // to 149, which ordinal() reads back.
    qint64 n = offset;
    while (q.next()) {
        RowValues row(fs.size() + 1);
        for (int i = 0; i < fs.size(); ++i)
            row[i] = SqlDialect::fromStorage(fs[i]->kind(), q.value(i));
        row[fs.size()] = n++; // the row's place in the result
        rows.append(std::move(row));
    }
    q.finish();
    return rows;
}

QVector<RowValues> Query::fetchFirst(int count)
{
    return readsByKey() ? DataSet::fetchFirst(count) : fetchAt(0, count);
}

QVector<RowValues> Query::fetchLast(int count)
{
    if (readsByKey())
        return DataSet::fetchLast(count);
    // With 120 rows and count 50 the read starts at 70 and returns rows 70 to 119; with 30 rows it
    // starts at 0 and returns all 30.
    const qint64 total = countAll();
    return fetchAt(qMax<qint64>(0, total - count), count);
}

QVector<RowValues> Query::fetchAfter(const RowValues &row, int count, bool inclusive)
{
    if (readsByKey())
        return DataSet::fetchAfter(row, count, inclusive);
    // From row 10 an exclusive read starts at 11, an inclusive one at 10.
    return fetchAt(ordinal(row) + (inclusive ? 0 : 1), count);
}

QVector<RowValues> Query::fetchBefore(const RowValues &row, int count)
{
    if (readsByKey())
        return DataSet::fetchBefore(row, count);
    const qint64 pos = ordinal(row);
    // From row 10 with count 50 this reads rows 0 to 9, not the row itself; row 0 gives a count of
    // 0 and no rows.
    const qint64 start = qMax<qint64>(0, pos - count);
    return fetchAt(start, int(pos - start));
}

qint64 Query::countAll()
{
    if (readsByKey())
        return DataSet::countAll();
    const auto scope = guard();
    QSqlQuery &q = database().run(QStringLiteral("SELECT COUNT(*)") + fromResult(), resultBinds());
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

qint64 Query::countBefore(const RowValues &row)
{
    // A row's position equals the number of rows before it.
    return readsByKey() ? DataSet::countBefore(row) : ordinal(row);
}

bool Query::refetch(RowValues &row)
{
    if (readsByKey())
        return DataSet::refetch(row);
    // The row is read again at the same position; if the result has shrunk below it, false is
    // returned.
    const QVector<RowValues> rows = fetchAt(ordinal(row), 1);
    if (rows.isEmpty())
        return false;
    row = rows.first();
    return true;
}

} // namespace orvo::db
