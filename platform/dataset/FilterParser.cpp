#include "platform/dataset/FilterParser.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlDialect.h"

#include <QDate>

namespace orvo::db {

namespace {

struct Token
{
    enum Kind { End, Name, String, Number, Op, Open, Close } kind;
    QString text;
};

class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s) {}

    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        if (m_i >= m_s.size())
            return {Token::End, {}};
        const QChar c = m_s[m_i];
        if (c == QLatin1Char('(')) {
            ++m_i;
            return {Token::Open, QStringLiteral("(")};
        }
        if (c == QLatin1Char(')')) {
            ++m_i;
            return {Token::Close, QStringLiteral(")")};
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return {Token::String, quoted(c)};
        if (c == QLatin1Char('[')) {
            const int end = m_s.indexOf(QLatin1Char(']'), m_i);
            if (end < 0)
                fail(QStringLiteral("']' fehlt"));
            const QString name = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return {Token::Name, name};
        }
        if (QStringLiteral("<>=!").contains(c)) {
            QString op(c);
            ++m_i;
            if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('=') || (c == QLatin1Char('<') && m_s[m_i] == QLatin1Char('>')))) {
                op += m_s[m_i];
                ++m_i;
            }
            if (op == QLatin1String("!"))
                fail(QStringLiteral("unbekannter Operator '!'"));
            return {Token::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op};
        }
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            const int start = m_i++;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.') || m_s[m_i] == QLatin1Char(',')))
                ++m_i;
            return {Token::Number, m_s.mid(start, m_i - start)};
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_')))
                ++m_i;
            return {Token::Name, m_s.mid(start, m_i - start)};
        }
        fail(QStringLiteral("unerwartetes Zeichen '%1'").arg(c));
    }

    [[noreturn]] void fail(const QString &why) const
    {
        throw DbError(ErrSyntax, QStringLiteral("Filter '%1': %2").arg(m_s, why));
    }

private:
    QString quoted(QChar quote)
    {
        QString out;
        ++m_i;
        while (m_i < m_s.size()) {
            if (m_s[m_i] == quote) {
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == quote) {
                    out += quote;
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return out;
            }
            out += m_s[m_i++];
        }
        fail(QStringLiteral("Anführungszeichen nicht geschlossen"));
    }

    const QString &m_s;
    int m_i = 0;
};

bool IsKeyword(const Token &t, const char *word)
{
    return t.kind == Token::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

class Parser
{
public:
    Parser(const QString &text, const ColumnResolver &columns, const SqlDialect &dialect, bool ci)
        : m_lexer(text), m_columns(columns), m_dialect(dialect), m_ci(ci)
    {
        advance();
    }

    SqlCondition parse()
    {
        SqlCondition out;
        out.sql = expression();
        if (m_tok.kind != Token::End)
            m_lexer.fail(QStringLiteral("unerwartet: '%1'").arg(m_tok.text));
        out.binds = m_binds;
        return out;
    }

private:
    void advance() { m_tok = m_lexer.next(); }

    QString expression()
    {
        QString out = term();
        while (IsKeyword(m_tok, "OR")) {
            advance();
            out = QStringLiteral("(%1 OR %2)").arg(out, term());
        }
        return out;
    }

    QString term()
    {
        QString out = factor();
        while (IsKeyword(m_tok, "AND")) {
            advance();
            out = QStringLiteral("(%1 AND %2)").arg(out, factor());
        }
        return out;
    }

    QString factor()
    {
        if (IsKeyword(m_tok, "NOT")) {
            advance();
            return QStringLiteral("(NOT %1)").arg(factor());
        }
        if (m_tok.kind == Token::Open) {
            advance();
            QString inner = expression();
            if (m_tok.kind != Token::Close)
                m_lexer.fail(QStringLiteral("')' fehlt"));
            advance();
            return QStringLiteral("(%1)").arg(inner);
        }
        return comparison();
    }

    QString comparison()
    {
        if (m_tok.kind != Token::Name)
            m_lexer.fail(QStringLiteral("Feldname erwartet"));
        const std::optional<FilterColumn> column = m_columns(m_tok.text);
        if (!column)
            m_lexer.fail(QStringLiteral("Feld '%1' unbekannt").arg(m_tok.text));
        advance();
        if (m_tok.kind != Token::Op)
            m_lexer.fail(QStringLiteral("Vergleich erwartet"));
        const QString op = m_tok.text;
        advance();
        const Token value = m_tok;
        if (value.kind != Token::String && value.kind != Token::Number && value.kind != Token::Name)
            m_lexer.fail(QStringLiteral("Wert erwartet"));
        advance();
        return condition(*column, op, value);
    }

    QString condition(const FilterColumn &col, const QString &op, const Token &value)
    {
        const bool equality = op == QLatin1String("=") || op == QLatin1String("<>");
        if (IsKeyword(value, "NULL")) {
            if (!equality)
                m_lexer.fail(QStringLiteral("NULL nur mit = oder <>"));
            return QStringLiteral("(%1 IS %2NULL)").arg(col.quotedName, op == QLatin1String("=") ? QString() : QStringLiteral("NOT "));
        }
        const bool text = IsTextKind(col.kind);
        QString raw = value.text;
        if (text && value.kind == Token::String && equality && raw.endsWith(QLatin1Char('*'))) {
            raw.chop(1);
            m_binds.append(raw);
            QString expr = QStringLiteral("substr(%1, 1, %2)").arg(col.quotedName).arg(raw.size());
            if (m_ci)
                expr += QLatin1Char(' ') + m_dialect.ciCollate();
            return QStringLiteral("(%1%2 = ?)").arg(op == QLatin1String("<>") ? QStringLiteral("NOT ") : QString(), expr);
        }
        if (text && raw.isEmpty() && equality) {
            return op == QLatin1String("=") ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col.quotedName)
                                            : QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(col.quotedName);
        }
        m_binds.append(m_dialect.toStorage(col.kind, typedValue(col.kind, value)));
        QString expr = col.quotedName;
        if (text && m_ci)
            expr += QLatin1Char(' ') + m_dialect.ciCollate();
        return QStringLiteral("(%1 %2 ?)").arg(expr, op);
    }

    QVariant typedValue(FieldKind kind, const Token &value)
    {
        QString s = value.text;
        if (kind == FieldKind::Boolean) {
            if (IsKeyword(value, "TRUE") || s == QLatin1String("1"))
                return true;
            if (IsKeyword(value, "FALSE") || s == QLatin1String("0"))
                return false;
            m_lexer.fail(QStringLiteral("true oder false erwartet"));
        }
        if (IsNumericKind(kind)) {
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                m_lexer.fail(QStringLiteral("Zahl erwartet: '%1'").arg(value.text));
            return kind == FieldKind::Float ? QVariant(d) : QVariant(qint64(d));
        }
        if (kind == FieldKind::Date || kind == FieldKind::DateTime) {
            for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy"}) {
                const QDate d = QDate::fromString(s, QLatin1String(format));
                if (d.isValid())
                    return d;
            }
            m_lexer.fail(QStringLiteral("Datum erwartet: '%1'").arg(value.text));
        }
        if (value.kind == Token::Name && !IsTextKind(kind))
            m_lexer.fail(QStringLiteral("Wert erwartet: '%1'").arg(value.text));
        return s;
    }

    Lexer m_lexer;
    const ColumnResolver &m_columns;
    const SqlDialect &m_dialect;
    bool m_ci;
    Token m_tok{Token::End, {}};
    QVariantList m_binds;
};

} // namespace

SqlCondition ParseFilter(const QString &filter, const ColumnResolver &columns, const SqlDialect &dialect, bool caseInsensitive)
{
    if (filter.trimmed().isEmpty())
        return {};
    return Parser(filter, columns, dialect, caseInsensitive).parse();
}

} // namespace orvo::db
