/*
 * Keeps the SQLite and PostgreSQL differences behind one engine flag. Names are lowercased on
 * PostgreSQL before quoting, and program SQL is rewritten token by token for the engine. Table and
 * index DDL is built from declarations, and values are converted both ways between program types
 * and stored form. Dates, times and timestamps are stored as ISO text and read back by
 * hand-written parsers that accept only the layer's own form.
 */
#include "platform/dataset/SqlDialect.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlLexer.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace orvo::db {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Matches only Word tokens, ignoring case, so a quoted name or a string with the same text never
// matches.
bool IsWord(const SqlToken &t, const char *word)
{
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Gives the index of the first token after i that is neither space nor comment, or tokens.size()
// when none is left.
int NextSolid(const QList<SqlToken> &tokens, int i)
{
    ++i;
    while (i < tokens.size() && (tokens[i].kind == SqlToken::Space || tokens[i].kind == SqlToken::Comment))
        ++i;
    return i;
}

// Digits at pos as a number; -1 when any of them is no digit.
int Digits(QStringView s, qsizetype pos, int count)
{
    // A view that is too short gives -1 rather than reading past its end. Example: Digits over
    // "x42" from 1 with count 2 gives 42.
    if (pos + count > s.size())
        return -1;
    int n = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// Stored values are read by hand in the one form the layer writes ("yyyy-MM-dd",
// "HH:mm[:ss[.zzz]]", date and time separated by ' ' or 'T'): a row of an order table holds
// many dates, and trying format after format would cost more than reading the row.
QDate StoredDate(QStringView s)
{
    // Only the first ten characters are examined here. QDate rejects an out-of-range month or day,
    // so such text also yields an invalid date.
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    const int y = Digits(s, 0, 4), m = Digits(s, 5, 2), d = Digits(s, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

QTime StoredTime(QStringView s)
{
    // Seconds are read only when there are at least 8 characters with ':' at 5, and milliseconds
    // only with 12 characters and '.' at 8. So "07:05" gives 07:05:00.000, and a two-digit
    // fraction is ignored.
    if (s.size() < 5 || s[2] != u':')
        return {};
    const int h = Digits(s, 0, 2), m = Digits(s, 3, 2);
    int sec = 0, ms = 0;
    if (s.size() >= 8 && s[5] == u':') {
        sec = Digits(s, 6, 2);
        if (s.size() >= 12 && s[8] == u'.')
            ms = Digits(s, 9, 3);
    }
    return h < 0 || m < 0 || sec < 0 || ms < 0 ? QTime() : QTime(h, m, sec, ms);
}

QDateTime StoredDateTime(QStringView s)
{
    const QDate date = StoredDate(s);
    if (!date.isValid())
        return {};
    // Exactly ten characters mean a date alone, taken as the start of that day. A longer text
    // needs ' ' or 'T' at position 10 and a valid time after it.
    if (s.size() <= 10)
        return date.startOfDay();
    if (s[10] != u' ' && s[10] != u'T')
        return {};
    const QTime time = StoredTime(s.mid(11));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDateTime ParseDateTime(const QString &text)
{
    // Only surrounding blanks are forgiven. Any layout other than the stored one yields an invalid
    // value.
    const QString s = text.trimmed();
    return StoredDateTime(s);
}

QString DateTimeText(const QDateTime &dt)
{
    QString out = dt.toString(kDateTimeFormat);
    // Milliseconds are appended only when they are non-zero, so whole-second values keep the plain
    // seconds form.
    if (dt.time().msec() != 0)
        out += dt.toString(QStringLiteral(".zzz"));
    return out;
}

} // namespace

QString SqlDialect::physicalName(const QString &name) const
{
    return isPostgres() ? name.toLower() : name;
}

QString SqlDialect::quoteName(const QString &name) const
{
    // Inner double quotes are doubled, so ab"c becomes "ab""c". On PostgreSQL the name is
    // lowercased first.
    QString n = physicalName(name);
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString SqlDialect::ciCollate() const
{
    return isPostgres() ? QStringLiteral("COLLATE orvo_de") : QStringLiteral("COLLATE ORVO_DE");
}

QString SqlDialect::orderExpr(const QString &quotedColumn, FieldKind kind) const
{
    // Only text kinds get the case-insensitive collation; every other kind orders by the bare
    // column.
    return IsTextKind(kind) ? quotedColumn + QLatin1Char(' ') + ciCollate() : quotedColumn;
}

QString SqlDialect::translate(const QString &sql) const
{
    QList<SqlToken> tokens = TokenizeSql(sql);
    for (int i = 0; i < tokens.size(); ++i) {
        SqlToken &t = tokens[i];
        // DECLARE as a word anywhere in the statement aborts the translation with a syntax error.
        if (IsWord(t, "DECLARE"))
            throw DbError(ErrSyntax, QStringLiteral("DECLARE wird nicht unterstützt"));
        // Quoted names are lowercased on PostgreSQL so they match the lowercase names that
        // physicalName creates.
        if (t.kind == SqlToken::QuotedName && isPostgres()) {
            t.text = t.text.toLower();
        } else if (IsWord(t, "DATE") || IsWord(t, "TIME") || IsWord(t, "TIMESTAMP")) {
            const int j = NextSolid(tokens, i);
            // On SQLite the keyword and the blanks or comments up to the string are emptied, which
            // leaves only the string literal. PostgreSQL keeps the typed literal.
            if (j < tokens.size() && tokens[j].kind == SqlToken::String && !isPostgres()) {
                // SQLite keeps dates as ISO text: the bare literal compares correctly.
                for (int k = i; k < j; ++k)
                    tokens[k].text.clear();
            }
        } else if (IsWord(t, "IGNORE")) {
            const int j = NextSolid(tokens, i);
            // IGNORE CASE anywhere becomes the collation clause. CASE and the tokens between are
            // emptied, and IGNORE takes the clause's text, so x IGNORE CASE becomes x COLLATE
            // ORVO_DE on SQLite.
            if (j < tokens.size() && IsWord(tokens[j], "CASE")) {
                for (int k = i + 1; k <= j; ++k)
                    tokens[k].text.clear();
                t.text = ciCollate();
            }
        }
    }
    return JoinTokens(tokens);
}

QString SqlDialect::columnType(const FieldDef &field) const
{
    const bool pg = isPostgres();
    switch (field.kind) {
    case FieldKind::Text:
        // A text field without a positive size gets 255.
        return QStringLiteral("VARCHAR(%1)").arg(field.size > 0 ? field.size : 255);
    case FieldKind::Memo:
        return QStringLiteral("TEXT");
    case FieldKind::Integer:
        return QStringLiteral("INTEGER");
    case FieldKind::LargeInt:
        return QStringLiteral("BIGINT");
    case FieldKind::AutoInc:
        return pg ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldKind::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case FieldKind::Currency:
        // SQLite keeps the declared name, so the kind survives a look at the table's columns.
        return pg ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("CURRENCY");
    case FieldKind::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldKind::Date:
        return QStringLiteral("DATE");
    case FieldKind::Time:
        return QStringLiteral("TIME");
    case FieldKind::DateTime:
        return QStringLiteral("TIMESTAMP");
    }
    // Any kind not handled above is declared as TEXT.
    return QStringLiteral("TEXT");
}

QString SqlDialect::columnDefinition(const FieldDef &f, bool withStamp) const
{
    QString col = quoteName(f.name) + QLatin1Char(' ') + columnType(f);
    // Required columns other than AutoInc get NOT NULL and a default. The default is 0 where
    // IsNumericKind holds; otherwise Boolean gets false or 0, and every other kind gets empty
    // text. Date kinds get neither NOT NULL nor a default, so they stay nullable.
    if (f.notNull && f.kind != FieldKind::AutoInc) {
        QString def = QStringLiteral("''");
        if (IsNumericKind(f.kind))
            def = QStringLiteral("0");
        else if (f.kind == FieldKind::Boolean)
            def = isPostgres() ? QStringLiteral("false") : QStringLiteral("0");
        if (!IsDateKind(f.kind))
            col += QStringLiteral(" NOT NULL DEFAULT ") + def;
    }
    // Stamped date columns default to the current local date or timestamp, and only when withStamp
    // is set.
    if (f.stamped && withStamp && IsDateKind(f.kind)) {
        const bool dateOnly = f.kind == FieldKind::Date;
        // The layer keeps dates as ISO text in SQLite, in local time.
        if (isPostgres())
            col += dateOnly ? QStringLiteral(" DEFAULT CURRENT_DATE") : QStringLiteral(" DEFAULT LOCALTIMESTAMP(0)");
        else
            col += dateOnly ? QStringLiteral(" DEFAULT (date('now','localtime'))")
                            : QStringLiteral(" DEFAULT (datetime('now','localtime'))");
    }
    return col;
}

QString SqlDialect::createTableSql(const TableDef &table) const
{
    QStringList columns;
    for (const FieldDef &f : table.fields)
        columns.append(columnDefinition(f, true));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(tableRef(table.name), columns.join(QStringLiteral(", ")));
}

QString SqlDialect::addColumnSql(const TableDef &table, const FieldDef &field) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tableRef(table.name), columnDefinition(field, isPostgres()));
}

QString SqlDialect::createIndexSql(const TableDef &table, const IndexDef &index) const
{
    QStringList parts;
    for (const QString &name : index.fields) {
        const FieldDef *f = table.field(name);
        // A name that is not found in the declaration is quoted as given and treated as Integer,
        // so it gets no collation.
        parts.append(orderExpr(quoteName(f ? f->name : name), f ? f->kind : FieldKind::Integer));
    }
    // A non-unique key gets the record key as tie-breaker: the cursor orders by both.
    if (!index.unique)
        parts.append(quoteName(kDatasetId));
    // Both the index name and the table use the engine's table name, so the physical index name
    // derives from it and not from the declared one.
    const QString engineTable = EngineTableName(table.name);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             quoteName(PhysicalIndexName(engineTable, index.name)), quoteName(engineTable),
             parts.join(QStringLiteral(", ")));
}

QVariant SqlDialect::toStorage(FieldKind kind, const QVariant &value) const
{
    // Invalid or null input is stored as NULL for every kind.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Boolean:
        return isPostgres() ? QVariant(value.toBool()) : QVariant(value.toBool() ? 1 : 0);
    case FieldKind::Date: {
        // A QDate is used directly. Anything else goes through its text, which must be in the
        // stored form, or NULL is stored.
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : ParseDateTime(value.toString()).date();
        return d.isValid() ? QVariant(d.toString(kDateFormat)) : QVariant();
    }
    case FieldKind::Time: {
        // Text is cut to its first eight characters and must read as HH:mm:ss. So a fraction is
        // dropped, and "07:05" alone gives NULL.
        const QTime t = value.typeId() == QMetaType::QTime ? value.toTime()
                                                           : QTime::fromString(value.toString().left(8), kTimeFormat);
        return t.isValid() ? QVariant(t.toString(kTimeFormat)) : QVariant();
    }
    case FieldKind::DateTime: {
        QDateTime dt;
        // A QDate becomes midnight of that day; text must be in the stored form.
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else
            dt = ParseDateTime(value.toString());
        return dt.isValid() ? QVariant(DateTimeText(dt)) : QVariant();
    }
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        // Converted with toLongLong, so text that is not a number is stored as 0.
        return QVariant(value.toLongLong());
    case FieldKind::Float:
    case FieldKind::Currency:
        return QVariant(value.toDouble());
    case FieldKind::Text:
    case FieldKind::Memo: {
        // A null QString would be bound as NULL: empty text stays empty text.
        const QString text = value.toString();
        return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
    }
    }
    return value;
}

QVariant SqlDialect::fromStorage(FieldKind kind, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int type = value.typeId();
    // Most values arrive in the type the program uses: no copy needed.
    if ((IsTextKind(kind) && type == QMetaType::QString) || (IsFloatKind(kind) && type == QMetaType::Double)
        || ((kind == FieldKind::Integer || kind == FieldKind::LargeInt || kind == FieldKind::AutoInc) && type == QMetaType::LongLong))
        return value;
    switch (kind) {
    case FieldKind::Boolean:
        // Text is true only for 1, true or t, in any case; any other text, such as f or yes, gives
        // false.
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().toLower();
            return QVariant(s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t"));
        }
        return QVariant(value.toBool());
    case FieldKind::Date:
        if (value.typeId() == QMetaType::QDate)
            return value;
        // Here and for the time kinds below, unreadable text gives a QVariant holding an invalid
        // value rather than a null QVariant.
        return QVariant(StoredDate(value.toString()));
    case FieldKind::Time:
        if (value.typeId() == QMetaType::QTime)
            return value;
        return QVariant(StoredTime(value.toString()));
    case FieldKind::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        return QVariant(StoredDateTime(value.toString()));
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        return QVariant(value.toLongLong());
    case FieldKind::Float:
    case FieldKind::Currency:
        return QVariant(value.toDouble());
    case FieldKind::Text:
    case FieldKind::Memo:
        return QVariant(value.toString());
    }
    return value;
}

FieldKind SqlDialect::kindFromTypeName(const QString &typeName)
{
    const QString t = typeName.toLower();
    // The order of tests matters. Currency or a numeric prefix comes before char and text;
    // timestamp and datetime come before date, and date before time, because timestamp contains
    // time; bigint comes before int. So NUMERIC(19,4) gives Currency, VARCHAR(40) gives Text and
    // TIMESTAMP gives DateTime.
    if (t.contains(QLatin1String("currency")) || t.startsWith(QLatin1String("numeric")))
        return FieldKind::Currency;
    if (t.contains(QLatin1String("char")))
        return FieldKind::Text;
    if (t.contains(QLatin1String("text")) || t.contains(QLatin1String("clob")))
        return FieldKind::Memo;
    if (t.contains(QLatin1String("bool")))
        return FieldKind::Boolean;
    if (t.contains(QLatin1String("timestamp")) || t.contains(QLatin1String("datetime")))
        return FieldKind::DateTime;
    if (t.contains(QLatin1String("date")))
        return FieldKind::Date;
    if (t.contains(QLatin1String("time")))
        return FieldKind::Time;
    if (t.contains(QLatin1String("bigint")) || t == QLatin1String("int8"))
        return FieldKind::LargeInt;
    if (t.contains(QLatin1String("int")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("double")) || t.contains(QLatin1String("real")) || t.contains(QLatin1String("float"))
        || t.contains(QLatin1String("numeric")) || t.contains(QLatin1String("decimal")))
        return FieldKind::Float;
    // Type names that match none of the tests fall back to Text.
    return FieldKind::Text;
}

QString SqlDialect::listTablesSql() const
{
    // Lists only the base tables of the current schema, sorted by name.
    if (isPostgres())
        return QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE' ORDER BY table_name");
    // Skips SQLite's internal sqlite_ tables. The underscore is escaped because LIKE treats it as
    // a wildcard.
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                          "ORDER BY name");
}

QString SqlDialect::limitClause(int count, qint64 offset) const
{
    QString out = QStringLiteral(" LIMIT %1").arg(count);
    // An OFFSET is added only for a positive offset, so limitClause(50, 100) gives " LIMIT 50
    // OFFSET 100".
    if (offset > 0)
        out += QStringLiteral(" OFFSET %1").arg(offset);
    return out;
}

} // namespace orvo::db
