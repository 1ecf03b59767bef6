#pragma once
// A small SQL tokenizer: knows quotes, quoted names, comments and parameters,
// so statements can be split and rewritten without touching literal text.

#include <QList>
#include <QString>
#include <QStringList>

namespace orvo::db {

struct SqlToken
{
    enum Kind { Space, Comment, String, QuotedName, Word, Number, Param, Punct, Semicolon };
    Kind kind;
    QString text;
};

QList<SqlToken> TokenizeSql(const QString &sql);
QString JoinTokens(const QList<SqlToken> &tokens);

// Splits a script at ';' outside quotes and comments; empty statements are dropped.
QStringList SplitSqlScript(const QString &script);

// ":Name" and ":old$Name" become positional '?' markers (text in quotes is left alone).
struct PositionalSql
{
    QString sql;
    QStringList names; // one entry per marker, in order; '?' markers give an empty name
};
PositionalSql ToPositionalParameters(const QString &sql);

} // namespace orvo::db
