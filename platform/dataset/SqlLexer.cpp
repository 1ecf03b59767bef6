/*
 * Cuts SQL text into tokens that cover every character, so JoinTokens returns the input unchanged.
 * Strings, quoted names, comments and parameters are recognized as whole tokens. Because of this,
 * the script splitting and parameter rewriting further down never act on a semicolon or '?' inside
 * a string or comment.
 */
#include "platform/dataset/SqlLexer.h"

namespace orvo::db {

namespace {

bool IsNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Returns the end of a quoted run starting at i (quote doubled inside stays in the run).
int QuotedEnd(const QString &s, int i, QChar quote)
{
    // A doubled quote stays in the run, and an unterminated run ends at the end of the text. For
    // 'it''s' the end is the index just after the last quote.
    int j = i + 1;
    while (j < s.size()) {
        if (s[j] == quote) {
            if (j + 1 < s.size() && s[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return j;
}

} // namespace

QList<SqlToken> TokenizeSql(const QString &s)
{
    QList<SqlToken> out;
    int i = 0;
    const int n = s.size();
    auto push = [&](SqlToken::Kind kind, int end) {
        out.append({kind, s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && s[j].isSpace())
                ++j;
            push(SqlToken::Space, j);
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            // A line comment stops before its newline, which then starts the next Space token.
            int j = s.indexOf(QLatin1Char('\n'), i);
            push(SqlToken::Comment, j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            // An unclosed block comment runs to the end of the text.
            int j = s.indexOf(QLatin1String("*/"), i + 2);
            push(SqlToken::Comment, j < 0 ? n : j + 2);
        } else if (c == QLatin1Char('\'')) {
            push(SqlToken::String, QuotedEnd(s, i, c));
        } else if (c == QLatin1Char('"')) {
            push(SqlToken::QuotedName, QuotedEnd(s, i, c));
        } else if (c == QLatin1Char(';')) {
            push(SqlToken::Semicolon, i + 1);
        } else if (c == QLatin1Char('?')) {
            push(SqlToken::Param, i + 1);
        } else if (c == QLatin1Char(':') && i + 1 < n && IsNameStart(s[i + 1])
                   && (i == 0 || s[i - 1] != QLatin1Char(':'))) {
            // A colon starts a named parameter only before a letter or underscore and not after
            // another colon, so in x::int the colons stay punctuation and int stays a word.
            int j = i + 1;
            while (j < n && IsNameChar(s[j]))
                ++j;
            push(SqlToken::Param, j);
        } else if (IsNameStart(c)) {
            int j = i;
            while (j < n && IsNameChar(s[j]))
                ++j;
            push(SqlToken::Word, j);
        } else if (c.isDigit()) {
            int j = i;
            // Digits and dots run together, so 1.5 and even 1.2.3 form one Number; a sign is
            // separate punctuation.
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            push(SqlToken::Number, j);
        } else {
            // Every other character, such as '.', ',', '(' or an operator, becomes a one-character
            // Punct token.
            push(SqlToken::Punct, i + 1);
        }
    }
    return out;
}

QString JoinTokens(const QList<SqlToken> &tokens)
{
    QString out;
    for (const SqlToken &t : tokens)
        out += t.text;
    return out;
}

QStringList SplitSqlScript(const QString &script)
{
    QStringList out;
    QString current;
    bool hasContent = false;
    for (const SqlToken &t : TokenizeSql(script)) {
        if (t.kind == SqlToken::Semicolon) {
            // Statements of only blanks and comments are dropped. The others are trimmed, and the
            // semicolon itself is not kept.
            if (hasContent)
                out.append(current.trimmed());
            current.clear();
            hasContent = false;
            continue;
        }
        current += t.text;
        if (t.kind != SqlToken::Space && t.kind != SqlToken::Comment)
            hasContent = true;
    }
    if (hasContent)
        out.append(current.trimmed());
    return out;
}

PositionalSql ToPositionalParameters(const QString &sql)
{
    PositionalSql out;
    for (const SqlToken &t : TokenizeSql(sql)) {
        if (t.kind == SqlToken::Param) {
            // A '?' gives an empty name and :name gives name, in order of appearance. "a = :x AND
            // b = ?" becomes "a = ? AND b = ?" with the names x and empty.
            out.names.append(t.text == QLatin1String("?") ? QString() : t.text.mid(1));
            out.sql += QLatin1Char('?');
        } else {
            out.sql += t.text;
        }
    }
    return out;
}

} // namespace orvo::db
