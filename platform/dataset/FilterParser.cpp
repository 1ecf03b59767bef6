/*
 * Translates a filter text into an SQL condition, with its values kept apart as binds, using a
 * recursive-descent parser over a small lexer. Lexer::next cuts the text into names, quoted
 * strings, numbers, operators and parentheses. Parser reads one token ahead and builds the SQL
 * bottom-up through expression, term, factor, comparison and condition. Each literal goes into
 * m_binds in the same left-to-right order as its '?' in the text. Field names are looked up
 * through the caller's ColumnResolver, and values are typed by the column's kind before the
 * dialect converts them; every error leaves through Lexer::fail as a DbError with ErrSyntax.
 */
#include "platform/dataset/FilterParser.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlDialect.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace orvo::db {

namespace {

// Deeper nesting is no filter a person writes; it would only exhaust the stack.
constexpr int kMaxDepth = 100;

// text is the token's content without delimiters: a string without its quotes, a bracketed name
// without its brackets, and an operator with "!=" already turned into "<>".
struct Token
{
    enum Kind { End, Name, String, Number, Op, Open, Close } kind;
    QString text;
};

class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s) {}

    // Skips white space and chooses the token kind by its first character; once the text is used
    // up, every further call returns End.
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
        // A bracketed name may hold spaces and any character except ']', so "[Kunden Nr]" gives
        // the Name token "Kunden Nr".
        if (c == QLatin1Char('[')) {
            const int end = m_s.indexOf(QLatin1Char(']'), m_i);
            if (end < 0)
                fail(QStringLiteral("']' fehlt"));
            const QString name = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return {Token::Name, name};
        }
        // Takes one of < > = ! plus at most one more character: '=' after any of them, or '>'
        // after '<'. So "<=" and "<>" are single tokens, while ">>" lexes as two '>' operators and
        // fails later, where a value is expected.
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
        // A '-' or '.' starts a number only when a digit follows. Digits, points and commas are
        // collected without checking their shape, so "1,5" and "1.2.3" are each one token;
        // number() checks the shape later.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            const int start = m_i++;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.') || m_s[m_i] == QLatin1Char(',')))
                ++m_i;
            return {Token::Number, m_s.mid(start, m_i - start)};
        }
        // Bare names also carry the keywords AND, OR, NOT, NULL, TRUE and FALSE; the parser tells
        // them apart with IsKeyword.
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
    // Reads up to the matching quote, where a doubled quote stands for one, so 'O''Neil' gives
    // O'Neil; the other quote character needs no doubling inside.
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

// Keywords compare without regard to case, and only a Name token can be one, so a quoted 'NULL'
// stays text.
bool IsKeyword(const Token &t, const char *word)
{
    return t.kind == Token::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

class Parser
{
public:
    // m_lexer is declared before m_tok, so it is built before advance() loads the first token.
    Parser(const QString &text, const ColumnResolver &columns, const SqlDialect &dialect, bool ci)
        : m_lexer(text), m_columns(columns), m_dialect(dialect), m_ci(ci)
    {
        advance();
    }

    SqlCondition parse()
    {
        SqlCondition out;
        out.sql = expression();
        // The whole text must be one expression; leftover tokens, as in "A = 1 B = 2", fail at
        // 'B'.
        if (m_tok.kind != Token::End)
            m_lexer.fail(QStringLiteral("unerwartet: '%1'").arg(m_tok.text));
        out.binds = m_binds;
        return out;
    }

private:
    void advance() { m_tok = m_lexer.next(); }

    // Operands of one operator are collected and joined once: a long chain stays linear.
    QString expression()
    {
        // OR binds weaker than AND: "A = 1 OR B = 2 AND C = 3" gives "((A = ?) OR ((B = ?) AND (C
        // = ?)))". A single operand comes back without extra parentheses.
        QStringList terms{term()};
        while (IsKeyword(m_tok, "OR")) {
            advance();
            terms.append(term());
        }
        return terms.size() == 1 ? terms.first() : QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    QString term()
    {
        QStringList factors{factor()};
        while (IsKeyword(m_tok, "AND")) {
            advance();
            factors.append(factor());
        }
        return factors.size() == 1 ? factors.first() : QLatin1Char('(') + factors.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }

    QString factor()
    {
        // Each NOT or '(' adds one level through factor, and the comparison at the bottom counts
        // as one level too; m_depth drops again on the way out.
        if (++m_depth > kMaxDepth)
            m_lexer.fail(QStringLiteral("zu tief geschachtelt (höchstens %1 Klammern oder NOT)").arg(kMaxDepth));
        QString out;
        if (IsKeyword(m_tok, "NOT")) {
            advance();
            out = QStringLiteral("(NOT %1)").arg(factor());
        } else if (m_tok.kind == Token::Open) {
            advance();
            QString inner = expression();
            if (m_tok.kind != Token::Close)
                m_lexer.fail(QStringLiteral("')' fehlt"));
            advance();
            out = QStringLiteral("(%1)").arg(inner);
        } else {
            out = comparison();
        }
        --m_depth;
        return out;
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
        // NULL works only with = and <>, and becomes IS NULL or IS NOT NULL with no bind.
        if (IsKeyword(value, "NULL")) {
            if (!equality)
                m_lexer.fail(QStringLiteral("NULL nur mit = oder <>"));
            return QStringLiteral("(%1 IS %2NULL)").arg(col.quotedName, op == QLatin1String("=") ? QString() : QStringLiteral("NOT "));
        }
        const bool text = IsTextKind(col.kind);
        QString raw = value.text;
        // Prefix match, only for a quoted string on a text column: Name = 'Mü*' binds "Mü" and
        // compares substr(Name, 1, 2) with it, and <> wraps that in NOT. When case is ignored, the
        // collation follows the substr call.
        if (text && value.kind == Token::String && equality && raw.endsWith(QLatin1Char('*'))) {
            raw.chop(1);
            m_binds.append(raw);
            QString expr = QStringLiteral("substr(%1, 1, %2)").arg(col.quotedName).arg(raw.size());
            if (m_ci)
                expr += QLatin1Char(' ') + m_dialect.ciCollate();
            return QStringLiteral("(%1%2 = ?)").arg(op == QLatin1String("<>") ? QStringLiteral("NOT ") : QString(), expr);
        }
        // An empty text compared with = or <> treats NULL and '' alike, so Name = '' finds both,
        // and it needs no bind.
        if (text && raw.isEmpty() && equality) {
            return op == QLatin1String("=") ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col.quotedName)
                                            : QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(col.quotedName);
        }
        // Every other case binds the typed value as the dialect stores it, so this '?' takes the
        // next place in m_binds.
        m_binds.append(m_dialect.toStorage(col.kind, typedValue(col.kind, value)));
        QString expr = col.quotedName;
        if (text && m_ci)
            expr += QLatin1Char(' ') + m_dialect.ciCollate();
        return QStringLiteral("(%1 %2 ?)").arg(expr, op);
    }

    // Boolean columns take TRUE, FALSE, 1 or 0, numeric columns go through number(), and date
    // columns read the formats below. Text columns take the token text as it stands, whether it is
    // a string, a number or a bare name.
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
        if (IsNumericKind(kind))
            return number(kind, value.text);
        if (kind == FieldKind::Date || kind == FieldKind::DateTime) {
            // The ISO form is tried first, then day.month.year with and without leading zeros. A
            // DateTime column also gets a plain QDate, with no time of day.
            for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy"}) {
                const QDate d = QDate::fromString(s, QLatin1String(format));
                if (d.isValid())
                    return d;
            }
            m_lexer.fail(QStringLiteral("Datum erwartet: '%1'").arg(value.text));
        }
        // A bare name is a value only for text columns, where Name = Meier compares with the text
        // "Meier"; for any other kind that reaches here it is an error.
        if (value.kind == Token::Name && !IsTextKind(kind))
            m_lexer.fail(QStringLiteral("Wert erwartet: '%1'").arg(value.text));
        return s;
    }

    // A decimal comma reads as the decimal point. Integer fields take whole numbers only and
    // nothing is cut or wrapped: a value outside the field's range is an error.
    QVariant number(FieldKind kind, const QString &text)
    {
        // Checked after commas have become points: an optional sign, then digits with an optional
        // fraction, or a point followed by digits. "5." and ".5" pass; "1e5" and "1.2.3" do not.
        static const QRegularExpression shape(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        QString s = text.trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!shape.match(s).hasMatch())
            m_lexer.fail(QStringLiteral("Zahl erwartet: '%1'").arg(text));
        bool ok = false;
        // An integer kind with no point reads the number exactly as a qint64; a value past that
        // range makes toLongLong fail and is reported as out of range.
        if (!IsFloatKind(kind) && !s.contains(QLatin1Char('.'))) {
            const qint64 n = s.toLongLong(&ok);
            if (!ok)
                outOfRange(text);
            return n;
        }
        const double d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            outOfRange(text);
        if (IsFloatKind(kind))
            return d;
        // An integer field accepts a point only when the value is whole: "12,0" gives 12, while
        // "12,5" fails.
        if (d != std::trunc(d))
            m_lexer.fail(QStringLiteral("ganze Zahl erwartet: '%1'").arg(text));
        if (std::fabs(d) > 9007199254740992.0) // beyond 2^53 a double is no exact whole number
            outOfRange(text);
        return qint64(d);
    }

    [[noreturn]] void outOfRange(const QString &text) const
    {
        m_lexer.fail(QStringLiteral("Zahl ausserhalb des Bereichs: '%1'").arg(text));
    }

    Lexer m_lexer;
    const ColumnResolver &m_columns;
    const SqlDialect &m_dialect;
    bool m_ci;
    Token m_tok{Token::End, {}};
    QVariantList m_binds;
    int m_depth = 0;
};

} // namespace

SqlCondition ParseFilter(const QString &filter, const ColumnResolver &columns, const SqlDialect &dialect, bool caseInsensitive)
{
    // A blank filter yields an empty SqlCondition, meaning no condition, without consulting the
    // resolver.
    if (filter.trimmed().isEmpty())
        return {};
    return Parser(filter, columns, dialect, caseInsensitive).parse();
}

} // namespace orvo::db
