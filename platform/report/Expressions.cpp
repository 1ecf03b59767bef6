/*
 * Translates report expressions and scripts into script text that calls __orvo.field,
 * __orvo.variable and __orvo.aggregate. SplitExpressions first cuts a text into literal parts and
 * bracketed expressions, each with an optional trailing format. translate then scans character by
 * character: it copies strings and comments and replaces <DataSet.Field> and <Variable> forms. In
 * expression mode it also replaces bare DataSet.Field names, known variables and aggregate calls.
 * translateExpression returns a plain Field or Variable translation when the expression is exactly
 * one such token, and a Script otherwise.
 */
#include "platform/report/Expressions.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace orvo::report {

namespace {

const QStringList &Builtins()
{
    // Page#, TotalPages# and Line# are separate names; translate appends '#' to a word only when
    // the result is one of them.
    static const QStringList names{QStringLiteral("Date"),       QStringLiteral("Time"),   QStringLiteral("Page"),
                                   QStringLiteral("Page#"),      QStringLiteral("TotalPages"),
                                   QStringLiteral("TotalPages#"), QStringLiteral("Line"), QStringLiteral("Line#")};
    return names;
}

const QStringList &AggregateNames()
{
    static const QStringList names{QStringLiteral("SUM"), QStringLiteral("MIN"), QStringLiteral("MAX"),
                                   QStringLiteral("AVG"), QStringLiteral("COUNT")};
    return names;
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString quoted(const QString &text)
{
    // Serializes a one-element JSON array and strips the brackets, which leaves a double-quoted,
    // escaped literal: a"b becomes "a\"b".
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Index after the string literal starting at pos (its quote character), or the text's end.
qsizetype skipString(const QString &text, qsizetype pos)
{
    const QChar quote = text[pos];
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        // A backslash escapes the next character, so \" does not end the string; an unterminated
        // string runs to the end of the text.
        if (text[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (text[i] == quote)
            return i + 1;
    }
    return text.size();
}

// Index of the bracket closing the one at pos, or -1.
qsizetype matching(const QString &text, qsizetype pos, QChar open, QChar close)
{
    // Quoted text is skipped whole, so brackets inside strings do not change the depth.
    int depth = 0;
    for (qsizetype i = pos; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = skipString(text, i) - 1;
        } else if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Arguments of a call at top level (commas outside brackets and strings).
QStringList splitArguments(const QString &text)
{
    QStringList out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            i = skipString(text, i) - 1;
        else if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            out.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    const QString last = text.mid(start).trimmed();
    // Empty text gives no arguments, but "a," gives "a" followed by an empty last argument.
    if (!last.isEmpty() || !out.isEmpty())
        out.append(last);
    return out;
}

QString unquoted(QString text)
{
    text = text.trimmed();
    // Quotes are stripped only when both ends carry the same quote character.
    if (text.size() >= 2 && (text.front() == QLatin1Char('"') || text.front() == QLatin1Char('\'')) && text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

QList<TextPart> SplitExpressions(const QString &text)
{
    QList<TextPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('[')) {
            const qsizetype end = matching(text, i, QLatin1Char('['), QLatin1Char(']'));
            // "[]" and a '[' without its ']' stay literal text.
            if (end > i + 1) {
                if (!literal.isEmpty())
                    parts.append(TextPart{literal, false, {}});
                literal.clear();
                // Example: "Total: [Preis #N0.00] EUR" gives the literal "Total: ", the expression
                // "Preis" with format "#N0.00", and the literal " EUR".
                parts.append(SplitFormat(text.mid(i + 1, end - i - 1)));
                i = end + 1;
                continue;
            }
        }
        literal += text[i++];
    }
    if (!literal.isEmpty())
        parts.append(TextPart{literal, false, {}});
    return parts;
}

TextPart SplitFormat(const QString &expression)
{
    for (qsizetype i = 1; i + 1 < expression.size(); ++i) {
        const QChar c = expression[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = skipString(expression, i) - 1;
            continue;
        }
        // A '#' starts the format only after whitespace and before N, D or B in either case,
        // outside strings and never at either end, so "Page#" stays in the expression.
        if (c == QLatin1Char('#') && expression[i - 1].isSpace()
            && QStringLiteral("NnDdBb").contains(expression[i + 1]))
            return TextPart{expression.left(i).trimmed(), true, expression.mid(i)};
    }
    return TextPart{expression.trimmed(), true, {}};
}

bool ExpressionTranslator::isBuiltin(const QString &name)
{
    return Builtins().contains(name, Qt::CaseInsensitive);
}

QString ExpressionTranslator::fieldCall(const QString &dataSet, const QString &field)
{
    return QStringLiteral("__orvo.field(%1,%2)").arg(quoted(dataSet), quoted(field));
}

QString ExpressionTranslator::variableCall(const QString &name)
{
    return QStringLiteral("__orvo.variable(%1)").arg(quoted(name));
}

bool ExpressionTranslator::angleForm(const QString &content, QString &out, Translation *single) const
{
    if (content.isEmpty() || content.contains(QLatin1Char('\n')))
        return false;
    const qsizetype dot = content.indexOf(QLatin1Char('.'));
    // The part before the first dot must contain no quote, and the content must not start with a
    // blank. Example: <Kunden."Name"> gives data set Kunden and field Name.
    if (dot > 0 && !content.left(dot).contains(QLatin1Char('"')) && !content.startsWith(QLatin1Char(' '))) {
        const QString dataSet = content.left(dot).trimmed();
        const QString field = unquoted(content.mid(dot + 1));
        if (!field.isEmpty() && !field.contains(QLatin1Char('"'))) {
            out = fieldCall(dataSet, field);
            if (single)
                *single = Translation{Translation::Field, out, dataSet, field};
            return true;
        }
    }
    // Otherwise the whole content must be a built-in name or a name that isVariable accepts; if
    // isVariable is unset, only built-ins match.
    if (isBuiltin(content) || (isVariable && isVariable(content))) {
        out = variableCall(content);
        if (single)
            *single = Translation{Translation::Variable, out, content, {}};
        return true;
    }
    return false;
}

qsizetype ExpressionTranslator::dataSetAt(const QString &text, qsizetype pos) const
{
    qsizetype best = -1;
    for (const QString &name : dataSets) {
        const qsizetype end = pos + name.size();
        // A name matches only when a '.' and an identifier start follow it, and the longest match
        // wins: with data sets "A" and "A.B", the text "A.B.C" takes "A.B" with field C.
        if (end + 1 < text.size() && text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0
            && text[end] == QLatin1Char('.') && isIdentStart(text[end + 1]) && name.size() > best)
            best = name.size();
    }
    return best;
}

QString ExpressionTranslator::translate(const QString &text, bool expressionMode, int *tokens, bool *otherText,
                                        Translation *single) const
{
    QString out;
    qsizetype i = 0;
    // Any non-space text outside translated tokens sets otherText; both callers pass non-null
    // counters.
    auto other = [&](const QString &piece) {
        out += piece;
        for (QChar c : piece)
            if (!c.isSpace())
                *otherText = true;
    };
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            const qsizetype nextOpen = text.indexOf(QLatin1Char('<'), i + 1);
            QString piece;
            // Only a '<' whose '>' comes before any further '<', and whose content is a field or
            // variable, is replaced; otherwise the '<' is copied as an operator.
            if (close > i && (nextOpen < 0 || nextOpen > close)
                && angleForm(text.mid(i + 1, close - i - 1), piece, single)) {
                out += piece;
                ++*tokens;
                i = close + 1;
                continue;
            }
            other(QString(c));
            ++i;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = skipString(text, i);
            other(text.mid(i, end - i));
            i = end;
            continue;
        }
        // Comments are copied whole only in script mode; in expression mode a '/' is division.
        if (!expressionMode && c == QLatin1Char('/') && i + 1 < text.size()
            && (text[i + 1] == QLatin1Char('/') || text[i + 1] == QLatin1Char('*'))) {
            const bool line = text[i + 1] == QLatin1Char('/');
            qsizetype end = text.indexOf(line ? QStringLiteral("\n") : QStringLiteral("*/"), i + 2);
            end = end < 0 ? text.size() : end + (line ? 0 : 2);
            other(text.mid(i, end - i));
            i = end;
            continue;
        }
        // A word preceded by '.' is a member access and is not translated.
        const bool wordStart = isIdentStart(c) && (i == 0 || (!isIdentChar(text[i - 1]) && text[i - 1] != QLatin1Char('.')));
        // In script mode only the angle forms are translated; everything else is copied unchanged.
        if (!expressionMode || !wordStart) {
            other(QString(c));
            ++i;
            continue;
        }
        if (const qsizetype len = dataSetAt(text, i); len > 0) {
            // The field runs to the last identifier character: "Kunden.Name + 1" yields
            // __orvo.field("Kunden","Name") + 1.
            qsizetype end = i + len + 1;
            while (end < text.size() && isIdentChar(text[end]))
                ++end;
            const QString dataSet = text.mid(i, len), field = text.mid(i + len + 1, end - i - len - 1);
            out += fieldCall(dataSet, field);
            if (single)
                *single = Translation{Translation::Field, fieldCall(dataSet, field), dataSet, field};
            ++*tokens;
            i = end;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isIdentChar(text[end]))
            ++end;
        QString word = text.mid(i, end - i);
        if (end < text.size() && text[end] == QLatin1Char('#') && isBuiltin(word + QLatin1Char('#'))) {
            word += QLatin1Char('#');
            ++end;
        }
        qsizetype after = end;
        while (after < text.size() && text[after].isSpace())
            ++after;
        // Whitespace may come between a name and '(' or '.'; a call or member access stops a
        // variable name from being replaced.
        const bool call = after < text.size() && text[after] == QLatin1Char('(');
        const bool member = after < text.size() && text[after] == QLatin1Char('.');
        // Aggregates are recognized only when addAggregate is set and the parentheses close.
        if (call && addAggregate && AggregateNames().contains(word, Qt::CaseInsensitive)) {
            const qsizetype close = matching(text, after, QLatin1Char('('), QLatin1Char(')'));
            if (close > after) {
                const QStringList args = splitArguments(text.mid(after + 1, close - after - 1));
                AggregateCall agg;
                agg.function = word.toUpper();
                int next = 0;
                if (agg.function != QLatin1String("COUNT")) {
                    int t = 0;
                    bool o = false;
                    // The argument is translated with its own counters, so it does not change this
                    // expression's token count or single result.
                    agg.argument = translate(args.value(0), true, &t, &o, nullptr);
                    next = 1;
                }
                // Example: SUM(Pos.Betrag, 'Fuss', 1) gives argument __orvo.field("Pos","Betrag"),
                // band Fuss and flags 1. COUNT('Fuss') takes the band from its first argument and
                // gets flags 0 because that argument is missing.
                agg.band = unquoted(args.value(next));
                agg.flags = args.value(next + 1).toInt();
                // The value addAggregate returns becomes the argument of the generated
                // __orvo.aggregate call.
                out += QStringLiteral("__orvo.aggregate(%1)").arg(addAggregate(agg));
                *otherText = true;
                i = close + 1;
                continue;
            }
        }
        if (!call && !member && (isBuiltin(word) || (isVariable && isVariable(word)))) {
            out += variableCall(word);
            if (single)
                *single = Translation{Translation::Variable, variableCall(word), word, {}};
            ++*tokens;
            i = end;
            continue;
        }
        // Any other word, such as a function name or keyword, is copied and counts as other text.
        other(word);
        i = end;
    }
    return out;
}

Translation ExpressionTranslator::translateExpression(const QString &expression) const
{
    int tokens = 0;
    bool otherText = false;
    Translation single;
    const QString js = translate(expression, true, &tokens, &otherText, &single);
    // Exactly one field or variable with only whitespace around it gives a plain translation:
    // "Kunden.Name" is a Field, while "Kunden.Name + 1" is a Script. single holds only the last
    // token found, which is why the count must be 1.
    if (tokens == 1 && !otherText)
        return single;
    return Translation{Translation::Script, js, {}, {}};
}

QString ExpressionTranslator::translateScript(const QString &script) const
{
    int tokens = 0;
    bool otherText = false;
    // Script mode replaces only <...> forms, and the counters are discarded.
    return translate(script, false, &tokens, &otherText, nullptr);
}

} // namespace orvo::report
