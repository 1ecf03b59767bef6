/*
 * Pulls a statement's top-level ORDER BY apart into result columns. The statement is tokenized,
 * the last ORDER followed by BY at parenthesis depth zero is found, and the tokens after it are
 * cut at commas into items that ReadItem must consume completely. A rejected item, any
 * parenthesis, or LIMIT, OFFSET, FETCH or FOR after the clause makes the whole split fail.
 * Otherwise the remaining statement is the tokens before ORDER, joined and trimmed.
 */
#include "platform/dataset/ResultOrder.h"

#include "platform/dataset/SqlLexer.h"

namespace orvo::db {

namespace {

bool IsWord(const SqlToken &t, const char *word)
{
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString NameOf(const SqlToken &t)
{
    // Strips the surrounding quotes and undoubles inner ones, so "a""b" gives a"b.
    if (t.kind == SqlToken::QuotedName)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.text;
}

bool IsName(const SqlToken &t) { return t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName; }

// One item without blanks: [qualifier.]column | number, [COLLATE name], [ASC|DESC], [NULLS FIRST|LAST].
std::optional<ResultOrderItem> ReadItem(const QList<SqlToken> &tokens)
{
    ResultOrderItem item;
    int i = 0;
    const int n = int(tokens.size());
    // A number below 1 makes the item unreadable, and so does one with a dot such as 1.5, because
    // toInt then gives 0.
    if (i < n && tokens[i].kind == SqlToken::Number) {
        item.position = tokens[i++].text.toInt();
        if (item.position < 1)
            return std::nullopt;
    } else if (i < n && IsName(tokens[i])) {
        item.column = NameOf(tokens[i++]);
        // A qualifier is dropped: t.name keeps only name.
        if (i + 1 < n && tokens[i].text == QLatin1String(".") && IsName(tokens[i + 1])) {
            item.column = NameOf(tokens[i + 1]);
            i += 2;
        }
    } else {
        return std::nullopt;
    }
    // The collation name is kept as written, quotes included.
    if (i + 1 < n && IsWord(tokens[i], "COLLATE") && IsName(tokens[i + 1])) {
        item.collation = QStringLiteral("COLLATE ") + tokens[i + 1].text;
        i += 2;
    }
    if (i < n && (IsWord(tokens[i], "ASC") || IsWord(tokens[i], "DESC")))
        item.descending = IsWord(tokens[i++], "DESC");
    if (i + 1 < n && IsWord(tokens[i], "NULLS") && (IsWord(tokens[i + 1], "FIRST") || IsWord(tokens[i + 1], "LAST")))
        i += 2; // nulls are the smallest values in the layer's order
    // Anything left over, such as a second name or an operator, makes the item unreadable.
    if (i != n)
        return std::nullopt;
    return item;
}

} // namespace

std::optional<ResultOrder> SplitResultOrder(const QString &statement)
{
    const QList<SqlToken> tokens = TokenizeSql(statement);
    int depth = 0;
    int orderAt = -1, itemsAt = -1;
    // Each later match overwrites the earlier one, so the last top-level ORDER BY wins, and one
    // inside a subquery is skipped by its depth.
    for (int i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        if (t.text == QLatin1String("("))
            ++depth;
        else if (t.text == QLatin1String(")"))
            --depth;
        if (depth != 0 || !IsWord(t, "ORDER"))
            continue;
        int j = i + 1;
        while (j < tokens.size() && (tokens[j].kind == SqlToken::Space || tokens[j].kind == SqlToken::Comment))
            ++j;
        if (j < tokens.size() && IsWord(tokens[j], "BY")) {
            orderAt = i;
            itemsAt = j + 1;
        }
    }
    ResultOrder result;
    if (orderAt < 0) {
        result.statement = statement;
        return result;
    }
    QList<SqlToken> item;
    auto finishItem = [&]() -> bool {
        const std::optional<ResultOrderItem> read = ReadItem(item);
        item.clear();
        if (!read)
            return false;
        result.items.append(*read);
        return true;
    };
    depth = 0;
    // Spaces, comments and semicolons are dropped, so ORDER BY x DESC, 2; gives item x descending
    // and item position 2.
    for (int i = itemsAt; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment || t.kind == SqlToken::Semicolon)
            continue;
        if (IsWord(t, "LIMIT") || IsWord(t, "OFFSET") || IsWord(t, "FETCH") || IsWord(t, "FOR"))
            return std::nullopt;
        if (t.text == QLatin1String("(") || t.text == QLatin1String(")"))
            return std::nullopt; // an expression, not a column
        if (t.text == QLatin1String(",")) {
            if (!finishItem())
                return std::nullopt;
            continue;
        }
        item.append(t);
    }
    // The last item needs no comma after it. An empty item, as after a trailing comma, is
    // unreadable.
    if (!finishItem())
        return std::nullopt;
    result.statement = JoinTokens(tokens.mid(0, orderAt)).trimmed();
    return result;
}

} // namespace orvo::db
