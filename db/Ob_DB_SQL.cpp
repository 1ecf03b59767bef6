/*
 * Builds and takes apart SQL text and runs it through a Query. The builders quote identifiers with
 * double quotes and literals with doubled single quotes. The DELETE, UPDATE and INSERT templates
 * take the table name from the data set and the condition from its table settings. The clause
 * extractors find keywords in an upper-case copy of the text and do not parse it. ExecSQL takes
 * the statement from a file or from text, replaces $TABLENAME, can dump the result, and then
 * prepares, opens or runs it under a process-wide mutex; a failure is written to a file and shown
 * as an error box.
 */
#include "db/Ob_DB_SQL.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Files.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlDialect.h"
#include "platform/dataset/SqlLexer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>

using orvo::db::DataSet;
using orvo::db::Query;

namespace {

// fillTemplate replaces the placeholders without regard to case, so the @Find in the update
// template matches too.
const QString kDeleteTemplate = QStringLiteral("DELETE from \"@tablename\" WHERE (@find)");
const QString kUpdateTemplate = QStringLiteral("UPDATE \"@tablename\" SET @fields WHERE (@Find)");
const QString kInsertTemplate = QStringLiteral("INSERT INTO \"@tablename\" @fields");

QStringList fieldNames(const DataSet *dataSet)
{
    QStringList names;
    if (dataSet)
        for (const orvo::db::Field *field : dataSet->fields())
            names << field->name();
    return names;
}

QString findCondition(const DataSet *dataSet)
{
    tOb_IniFile *settings = GetTableSettings(dataSet);
    // The condition comes from key Find in section SQLUPDATE, and is empty when the data set has
    // no settings or no such entry.
    return settings ? settings->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("Find"), QString()) : QString();
}

QString fillTemplate(const QString &templ, const DataSet *dataSet, const QString &fields)
{
    QString text = templ;
    text.replace(QLatin1String("@tablename"), GetTableName(dataSet), Qt::CaseInsensitive);
    text.replace(QLatin1String("@fields"), fields, Qt::CaseInsensitive);
    text.replace(QLatin1String("@find"), findCondition(dataSet), Qt::CaseInsensitive);
    return text;
}

// The first keyword of the list found in upper, searched from 'from'; its position and length.
bool findKeyword(const QString &upper, const QString &keywords, int from, int &position, int &length)
{
    // Keywords are tried in list order, not by position in the text: with "WHERE,GROUP", a WHERE
    // anywhere wins over an earlier GROUP. This is a plain substring search with no word
    // boundaries.
    for (const QString &keyword : Items(keywords.toUpper(), QStringLiteral(","))) {
        const int at = upper.indexOf(keyword, from);
        if (at >= 0) {
            position = at;
            length = int(keyword.size());
            return true;
        }
    }
    return false;
}

QString stripTrailing(QString text)
{
    // Only trailing blanks and semicolons are removed.
    while (!text.isEmpty() && (text.endsWith(' ') || text.endsWith(';')))
        text.chop(1);
    return text;
}

QStringList readSqlFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw orvo::db::DbError(orvo::db::ErrUnknown, fileName + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // Scripts written on Linux are UTF-8; older ones code page 1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole file be decoded again as code page 1252.
    if (utf8.hasError())
        text = FromCp1252(bytes);
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

QStringList statementLines(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (QString &line : lines)
        line = TrimTrailing(line);
    return lines;
}

void runStatements(Query &query)
{
    // The text runs as a script when SplitSqlScript finds more than one statement, and as a single
    // statement otherwise.
    if (orvo::db::SplitSqlScript(query.sqlText()).size() > 1)
        query.execScript();
    else
        query.execSql();
}

void reportFailure(Query &query, const QString &dumpName, const QString &tableName, const QString &message)
{
    query.close();
    const QString text = QStringLiteral("-- Date : ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                         + '/' + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + '\n'
                         + QStringLiteral("-- Query: ") + dumpName + '\n' + query.sqlText() + '\n';
    // One file per station is overwritten on each failure. It holds the date, the dump name and
    // the failing statement text.
    WriteFileAtomically(SqlFailureFileName(), text.toUtf8());
    const QString table = tableName.isEmpty() ? GetTableName(&query) : tableName;
    // The message parameters are joined with ';': helper, table, error text.
    ShowErrorBox(2008, QStringLiteral("ExecSQL;") + table + ';' + message);
}

} // namespace

QString QuoteIdent(const QString &name)
{
    // A name holding any double quote is taken as already quoted and left as it is; NAME becomes
    // "NAME".
    return name.contains('"') ? name : '"' + name + '"';
}

QString QuoteIdentList(const QString &list, const QString &separators)
{
    QStringList quoted;
    for (const QString &item : Items(list, separators))
        quoted << QuoteIdent(item);
    // The items are joined with ',' whatever separators the input used.
    return quoted.join(',');
}

QString QuotedSqlString(const QString &value)
{
    QString inner = value;
    inner.replace('\'', QLatin1String("''"));
    return '\'' + inner + '\'';
}

QString UpperExpr(const QString &field)
{
    return QStringLiteral("UPPER(") + QuoteIdent(field.toUpper()) + ')';
}

QString KeyEqualsExpr(const orvo::db::SqlDialect &dialect, const QString &field)
{
    // The left side is the dialect's order expression for a text field over the quoted name; the
    // right side is a positional parameter.
    return dialect.orderExpr(dialect.quoteName(field), orvo::db::FieldKind::Text) + QStringLiteral(" = ?");
}

QString DateLiteral(const QDate &date)
{
    return QStringLiteral("DATE'") + date.toString(QStringLiteral("yyyy-MM-dd")) + '\'';
}

QString BuildCondition(const QString &field, const QString &op, const QString &value, bool allowEmpty)
{
    const QString trimmed = value.trimmed();
    // A blank operator always gives an empty condition. A blank value does too, unless allowEmpty,
    // which compares with ''.
    if (op.trimmed().isEmpty() || (trimmed.isEmpty() && !allowEmpty))
        return QString();
    // IN splits the value at ',' and quotes each element: NAME with "A,B" gives (UPPER("NAME") IN
    // ('A','B')). The field is placed inside quotes as given.
    if (SameText(op.trimmed(), QStringLiteral("IN"))) {
        QStringList elements;
        for (const QString &element : Items(trimmed, QStringLiteral(",")))
            elements << QuotedSqlString(element);
        return QStringLiteral("(UPPER(\"%1\") IN (%2))").arg(field, elements.join(','));
    }
    // The value is a literal: its quotes are doubled, so O'Brien stays one value.
    return QStringLiteral("(UPPER(\"%1\") %2 %3)").arg(field, op, QuotedSqlString(trimmed.toUpper()));
}

QString BuildSelect(DataSet *dataSet, const QString &tableName, Query *query)
{
    const QString name = tableName.isEmpty() ? GetTableName(dataSet) : tableName;
    // The alias is the data set's table name with Ü, Ä, Ö and ß folded to ue, ae, oe and ss. It is
    // used only when it is non-empty and differs from the table name.
    QString alias = GetDatasetTableName(dataSet);
    static const QList<QPair<QString, QString>> folds = {
        {QStringLiteral("Ü"), QStringLiteral("ue")}, {QStringLiteral("Ä"), QStringLiteral("ae")},
        {QStringLiteral("Ö"), QStringLiteral("oe")}, {QStringLiteral("ß"), QStringLiteral("ss")},
    };
    for (const auto &[from, to] : folds)
        alias.replace(from, to, Qt::CaseInsensitive);
    const QString statement = !alias.isEmpty() && alias != name
                                  ? QStringLiteral("SELECT * FROM ") + QuoteIdent(name) + QStringLiteral(" AS ") + QuoteIdent(alias)
                                  : QStringLiteral("SELECT * FROM ") + QuoteIdent(name);
    // A query that is given is closed and receives the statement, but is not opened.
    if (query) {
        query->close();
        query->setSqlText(statement);
    }
    return statement;
}

QString BuildDeleteSQL(const DataSet *dataSet)
{
    return fillTemplate(kDeleteTemplate, dataSet, QString());
}

QString BuildUpdateSQL(const DataSet *dataSet)
{
    QStringList assignments;
    // Fields ID and NAME give "ID"= :ID,"NAME"= :NAME.
    for (const QString &name : fieldNames(dataSet))
        assignments << QuoteIdent(name) + QStringLiteral("= :") + name;
    return fillTemplate(kUpdateTemplate, dataSet, assignments.join(','));
}

QString BuildInsertSQL(const DataSet *dataSet)
{
    QStringList names, values;
    for (const QString &name : fieldNames(dataSet)) {
        names << QuoteIdent(name);
        values << ':' + name;
    }
    // Fields ID and NAME give ("ID","NAME") VALUES (:ID,:NAME).
    const QString fields = '(' + names.join(',') + ')' + QStringLiteral(" VALUES ") + '(' + values.join(',') + ')';
    return fillTemplate(kInsertTemplate, dataSet, fields);
}

QString ExtractClause(const QString &statement, const QString &startKeywords, const QString &endKeywords,
                      bool withKeyword, bool removeQuotes)
{
    // Characters with code 1 are removed before the keyword search.
    const QString text = RemoveChars(statement, QString(QChar(1)));
    const QString upper = text.toUpper();
    int start = 0, startLength = 0;
    if (!findKeyword(upper, startKeywords, 0, start, startLength))
        return QString();
    const int from = start + startLength;
    int end = int(text.size()), endLength = 0;
    // The end keyword is searched only after the start keyword; without one, the clause runs to
    // the end of the text.
    if (!findKeyword(upper, endKeywords, from, end, endLength))
        end = int(text.size());
    QString clause = text.mid(from, end - from);
    if (removeQuotes)
        clause.remove('"');
    clause = clause.trimmed();
    if (withKeyword)
        clause = upper.mid(start, startLength) + ' ' + clause;
    return stripTrailing(clause);
}

QString GetWhereClause(const QString &statement, bool withKeyword, bool removeQuotes)
{
    // "SELECT * FROM T WHERE A=1 ORDER BY B" gives "A=1".
    return ExtractClause(statement, QStringLiteral("WHERE,GROUP"), QStringLiteral("ORDER"), withKeyword, removeQuotes);
}

QString GetStatementHead(const QString &statement, bool withKeyword, bool removeQuotes)
{
    // "SELECT * FROM T WHERE A=1" gives "* FROM T".
    return ExtractClause(statement, QStringLiteral("SELECT,UPDATE,DELETE"), QStringLiteral("WHERE,ORDER,GROUP"),
                         withKeyword, removeQuotes);
}

QString GetOrderBy(const QString &statement, bool removeQuotes, bool withKeyword)
{
    static const QString kOrderBy = QStringLiteral("ORDER BY");
    // The first ORDER BY found case-insensitively counts, and the order runs up to the next ';'.
    const int at = statement.toUpper().indexOf(kOrderBy);
    if (at < 0)
        return QString();
    QString order = statement.mid(at + kOrderBy.size());
    order = order.left(order.indexOf(';') < 0 ? order.size() : order.indexOf(';')).trimmed();
    if (removeQuotes)
        order.remove('"');
    if (withKeyword && !order.isEmpty())
        order = QStringLiteral(" ORDER BY ") + order;
    return order;
}

QString GetQueryOrderBy(const Query &query)
{
    // The lines are joined with ';', so the order clause ends with its own line.
    return GetOrderBy(query.sql.join(';'), false, false);
}

bool IsSQLStatement(const QString &text)
{
    // The text is split at blanks, commas and line breaks; SELECT, UPDATE or DELETE as a whole
    // word anywhere counts.
    for (const QString &word : Items(text.toUpper(), QStringLiteral(" ,\r\n")))
        if (word == QLatin1String("SELECT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE"))
            return true;
    return false;
}

QString ReplaceMacros(const QString &text, const QString &assignments, const QString &separator)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString &pair : Items(assignments, separator)) {
        // Pairs without '=', or starting with '=', are skipped, and the value is everything after
        // the first '='.
        const int eq = pair.indexOf('=');
        if (eq <= 0)
            continue;
        // A value given as a literal ('O''Brien') is its text.
        QString value = pair.mid(eq + 1);
        // "$N='O''Brien'" gives $N = O'Brien; a value without enclosing quotes is used as written.
        if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
            value = value.mid(1, value.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        pairs.append({pair.left(eq), value});
    }
    return ReplaceMacros(text, pairs);
}

namespace {

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// The macro stands at i as a whole word: "$Name" is not the start of "$NameZusatz".
bool MacroAt(const QString &text, qsizetype i, const QString &name)
{
    // Names match without regard to case.
    if (name.isEmpty() || !QStringView(text).mid(i).startsWith(name, Qt::CaseInsensitive))
        return false;
    const qsizetype end = i + name.size();
    // Boundaries are checked only at ends of the name that are name characters, so a leading '$'
    // needs no check before it.
    if (IsNameChar(name.back()) && end < text.size() && IsNameChar(text.at(end)))
        return false;
    return !(IsNameChar(name.front()) && i > 0 && IsNameChar(text.at(i - 1)));
}

} // namespace

QString ReplaceMacros(const QString &text, const QList<QPair<QString, QString>> &assignments)
{
    // Longest names first; replaced text is never read again, so a value holding a macro name
    // stays as it is.
    QList<QPair<QString, QString>> pairs = assignments;
    // The stable sort keeps the given order among names of equal length.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QString result;
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto &[name, rawValue] : pairs) {
            if (!MacroAt(text, i, name))
                continue;
            // The value goes inside quotes of the statement: its own quotes are doubled, so a
            // value cannot end the literal.
            const QString value = QString(rawValue).replace('\'', QLatin1String("''"));
            const qsizetype end = i + name.size();
            // "LIKE $N%" with $N = Mei gives LIKE 'Mei%', and the '%' is consumed.
            if (end < text.size() && text.at(end) == '%') {
                result += '\'' + value + QStringLiteral("%'");
                i = end + 1;
            } else {
                result += value;
                i = end;
            }
            replaced = true;
            break;
        }
        // Text that is not at a macro is copied one character at a time.
        if (!replaced)
            result += text.at(i++);
    }
    return result;
}

QString SqlDumpFileName(const QString &dumpName)
{
    const QFileInfo info(NormalizePath(dumpName));
    // A dump name with a folder keeps that folder, a bare name goes to the log directory, and
    // relative folders are taken under WorkDir. "Import.txt" at station 3 becomes Import_3.SQL.
    QString folder = NormalizePath(dumpName).contains('/') ? info.path() + '/' : LogDirectory();
    if (QFileInfo(folder).isRelative())
        folder = WorkDir() + folder;
    return folder + info.completeBaseName() + QStringLiteral("_%1.SQL").arg(StationNumber());
}

QString SqlFailureFileName()
{
    return LogDirectory() + QStringLiteral("SQLFailure_%1.SQL").arg(StationNumber());
}

QMutex &SqlLock()
{
    // The lock is shared by every ExecSQL call, so only one of them prepares, opens or runs at a
    // time.
    static QMutex lock;
    return lock;
}

qint64 ExecSQL(Query &query, const QString &statementText, const QString &sqlFile, const QString &tableName, bool open,
               const QString &dumpName)
{
    try {
        query.close();
        // requestLive is off while the SQL text is replaced. Both flags are restored before the
        // statement runs.
        const bool live = query.requestLive;
        const bool readOnly = query.readOnly;
        query.requestLive = false;

        const QString file = sqlFile.isEmpty() ? QString() : FindFileNoCase(sqlFile);
        // A file found without regard to case wins over the text. With neither, the query keeps
        // its previous SQL.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            query.sql = readSqlFile(file);
        else if (!statementText.isEmpty())
            query.sql = statementLines(statementText);
        // $TABLENAME is replaced without regard to case, and only then is each line trimmed.
        if (!tableName.isEmpty())
            for (QString &line : query.sql)
                line = line.replace(QLatin1String("$TABLENAME"), tableName, Qt::CaseInsensitive).trimmed();

        // The dump is written before the run, so it exists even when execution fails.
        if (!dumpName.isEmpty()) {
            const QString dumpFile = SqlDumpFileName(dumpName);
            QDir().mkpath(QFileInfo(dumpFile).path());
            query.saveSqlToFile(dumpFile);
        }
        query.requestLive = live;
        query.readOnly = readOnly;

        // Not open: the engine checks the statement now, so a bad one fails here and not later.
        {
            // A SELECT is opened, and any other statement runs through runStatements.
            QMutexLocker lock(&SqlLock());
            if (!open)
                query.prepare();
            else if (Query::IsSelectStatement(query.sqlText()))
                query.open();
            else
                runStatements(query);
        }
        // Gives the record count of an open result, 0 after a prepare or a statement without a
        // result, and -1 after a failure.
        return query.isActive() ? query.recordCount() : 0;
    } catch (const std::exception &e) {
        reportFailure(query, dumpName, tableName, ErrorText(e));
    }
    return -1;
}
