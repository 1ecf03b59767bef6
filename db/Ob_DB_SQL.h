#pragma once
// Pieces of SQL text (quoted names, case-insensitive conditions, literals, SELECT heads, the
// update templates of editable results, clauses of a statement, macros) and the one routine
// through which statements run.

#include <QDate>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

namespace orvo::db {
class DataSet;
class Query;
class SqlDialect;
}

// "name" in double quotes, unchanged when it already holds a double quote.
QString QuoteIdent(const QString &name);
// Every element of the list quoted, joined by ','.
QString QuoteIdentList(const QString &list, const QString &separators);
// A string literal: single quotes around, single quotes inside doubled.
QString QuotedSqlString(const QString &value);
// UPPER("FIELD") with the field name upper-cased.
QString UpperExpr(const QString &field);
// "field" COLLATE … = ?: a case-insensitive key comparison in the form the text indexes are built
// with, so the lookup uses the index (UPPER("FIELD") reads every row).
QString KeyEqualsExpr(const orvo::db::SqlDialect &dialect, const QString &field);
// DATE'yyyy-mm-dd'.
QString DateLiteral(const QDate &date);

// (UPPER("field") op 'VALUE') or, for IN, (UPPER("field") IN ('a','b')); empty when the
// operator is empty, or the trimmed value is empty and allowEmpty is off.
QString BuildCondition(const QString &field, const QString &op, const QString &value, bool allowEmpty);
// SELECT * FROM "name" [AS "alias"]; with a query, the query is closed and gets the statement.
QString BuildSelect(orvo::db::DataSet *dataSet, const QString &tableName = QString(),
                    orvo::db::Query *query = nullptr);
// The templates of editable results, with the table's [SQLUPDATE] Find as key condition.
QString BuildDeleteSQL(const orvo::db::DataSet *dataSet);
QString BuildUpdateSQL(const orvo::db::DataSet *dataSet);
QString BuildInsertSQL(const orvo::db::DataSet *dataSet);

// The text after the first start keyword found (keywords tried in list order) up to the first
// end keyword found, optionally without double quotes and with the keyword in front.
QString ExtractClause(const QString &statement, const QString &startKeywords, const QString &endKeywords,
                      bool withKeyword, bool removeQuotes);
QString GetWhereClause(const QString &statement, bool withKeyword, bool removeQuotes);
QString GetStatementHead(const QString &statement, bool withKeyword, bool removeQuotes);
QString GetOrderBy(const QString &statement, bool removeQuotes, bool withKeyword);
QString GetQueryOrderBy(const orvo::db::Query &query);
// The text holds one of the words SELECT, UPDATE, DELETE.
bool IsSQLStatement(const QString &text);
// name=value pairs: name% becomes 'value%', then name becomes value. Quotes inside a value are
// doubled (the macros stand inside quoted literals); a value written as a literal is its text.
// A name is replaced only as a whole word ("$Name" leaves "$NameZusatz" alone), longer names
// first, and replaced text is never read again.
QString ReplaceMacros(const QString &text, const QString &assignments, const QString &separator);
// The same with the values as plain texts (a value may then hold the separator).
QString ReplaceMacros(const QString &text, const QList<QPair<QString, QString>> &assignments);

// Runs the statement (from sqlFile when it exists, else statementText) on the query; without
// open only prepares it, so a bad statement fails at once. The record count when a result was
// opened, 0 otherwise, -1 on failure (reported, failure file written).
qint64 ExecSQL(orvo::db::Query &query, const QString &statementText, const QString &sqlFile = QString(),
               const QString &tableName = QString(), bool open = true, const QString &dumpName = QString());
// The dump file ExecSQL writes for a dump name (station number in the name).
QString SqlDumpFileName(const QString &dumpName);
QString SqlFailureFileName();

// Held while a query is opened, so worker threads never open one at the same time as the
// user-interface thread.
QMutex &SqlLock();
