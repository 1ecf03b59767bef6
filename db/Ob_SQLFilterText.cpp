/*
 * Splits a stored filter text into the parts a filter dialog edits (mode, head, condition, sort
 * order, direction and case handling) and rebuilds text from those parts. QuoteFieldTokens quotes
 * known field names and wraps them in UPPER when the filter ignores case. RemoveUpperWrappers
 * strips those wrappers first, so repeated round trips do not nest them. The file also detects
 * data-changing statements and reads the SQL script password setting.
 */
#include "db/Ob_SQLFilterText.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_SQL.h"
#include "platform/dataset/SqlLexer.h"

#include <QRegularExpression>

using orvo::db::SqlToken;

namespace {

// Returns the list's own spelling of a field name that matches without regard to case. An empty
// result means the word is not a field.
QString FieldNamed(const QStringList &fieldNames, const QString &name)
{
    for (const QString &field : fieldNames)
        if (SameText(field, name))
            return field;
    return QString();
}

QString WithoutTrailingSeparators(QString text)
{
    // Chops trailing blanks, commas and semicolons repeatedly, so "a = 1 ;, " becomes "a = 1".
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == ',' || text.back() == ';'))
        text.chop(1);
    return text;
}

bool BeginsWithWord(const QString &text, const QString &word)
{
    return SameText(FirstWord(text.trimmed()), word);
}

} // namespace

TFilterParts LoadFilterText(const QString &text, bool sqlAllowed, const QString &tableSelect)
{
    TFilterParts parts;
    // The mode is chosen in three steps. Non-SQL text, or any text when SQL is not allowed, gives
    // SimpleFilter. SQL of more than five lines, or SQL not starting with SELECT, gives FreeSql.
    // Other SQL gives AssistedSql, so a three-line SELECT is assisted and "UPDATE ..." is free.
    if (!sqlAllowed || !IsSQLStatement(text)) {
        parts.mode = TFilterMode::SimpleFilter;
        // Removes every character with code 1 and turns the '%' wildcard into '*'.
        parts.condition = RemoveChars(text, QString(QChar(1))).replace('%', '*');
    } else if (text.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))).size() > 5
               || !BeginsWithWord(text, QStringLiteral("SELECT"))) {
        parts.mode = TFilterMode::FreeSql;
        parts.condition = text.trimmed().isEmpty() ? tableSelect : text;
    } else {
        parts.mode = TFilterMode::AssistedSql;
        parts.head = GetStatementHead(text, true, false);
        if (parts.head.isEmpty())
            parts.head = tableSelect;
        // A GROUP BY part keeps its keyword: only WHERE is written by the dialog itself.
        parts.condition = GetWhereClause(text, true, false);
        if (BeginsWithWord(parts.condition, QStringLiteral("WHERE")))
            parts.condition = RestAfterFirstWord(parts.condition.trimmed()).trimmed();
        parts.sortOrder = GetOrderBy(text, false, false);
    }
    // The direction is taken from any DESC in the sort order, and the sort order is empty outside
    // AssistedSql. The filter counts as case-insensitive once "UPPER" appears anywhere in the
    // condition.
    parts.descending = parts.sortOrder.toUpper().contains(QLatin1String("DESC"));
    parts.caseSensitive = !parts.condition.toUpper().contains(QLatin1String("UPPER"));
    return parts;
}

QString RemoveUpperWrappers(const QString &text)
{
    // Only calls without inner parentheses are unwrapped. UPPER(name) becomes name, while
    // UPPER(TRIM(x)) is kept.
    static const QRegularExpression wrapper(QStringLiteral("\\bUPPER\\s*\\(\\s*([^()]*?)\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    return out.replace(wrapper, QStringLiteral("\\1"));
}

QString QuoteFieldTokens(const QString &text, const QStringList &fieldNames, bool caseSensitive)
{
    QString out;
    bool inOrder = false;
    for (const SqlToken &t : orvo::db::TokenizeSql(RemoveUpperWrappers(text))) {
        // Between ORDER and the next ')' or ';', fields are quoted but never wrapped in UPPER.
        if (t.kind == SqlToken::Semicolon || t.text == QLatin1String(")"))
            inOrder = false;
        else if (t.kind == SqlToken::Word && SameText(t.text, QStringLiteral("ORDER")))
            inOrder = true;
        QString field;
        if (t.kind == SqlToken::Word)
            field = FieldNamed(fieldNames, t.text);
        else if (t.kind == SqlToken::QuotedName)
            field = FieldNamed(fieldNames, t.text.mid(1, t.text.size() - 2));
        if (field.isEmpty()) {
            out += t.text;
            continue;
        }
        // The field is upper-cased and passed to QuoteIdent. When the filter ignores case and the
        // field is outside ORDER BY, the result is also wrapped in UPPER(...).
        const QString quoted = QuoteIdent(field.toUpper());
        out += caseSensitive || inOrder ? quoted : QStringLiteral("UPPER(") + quoted + ')';
    }
    return out;
}

QString SortOrderWithDirection(const QString &sortOrder, bool descending)
{
    QStringList elements;
    for (const QString &element : Items(sortOrder, QStringLiteral(",")))
        elements << FirstWord(element.trimmed()) + (descending ? QStringLiteral(" DESC") : QString());
    return elements.join(QStringLiteral(", "));
}

QString BuildFilterText(const TFilterParts &parts, const QStringList &fieldNames)
{
    QString result;
    switch (parts.mode) {
    case TFilterMode::FreeSql:
        result = WithoutTrailingSeparators(QuoteFieldTokens(parts.condition, fieldNames, parts.caseSensitive));
        break;
    case TFilterMode::AssistedSql: {
        QStringList lines;
        if (!parts.head.trimmed().isEmpty())
            lines << parts.head.trimmed();
        const QString condition =
            WithoutTrailingSeparators(QuoteFieldTokens(parts.condition, fieldNames, parts.caseSensitive)).trimmed();
        if (!condition.isEmpty()) {
            // The condition may already begin with WHERE, or with GROUP (LoadFilterText keeps that
            // keyword), and then no WHERE is added.
            const bool keyword = BeginsWithWord(condition, QStringLiteral("WHERE")) || BeginsWithWord(condition, QStringLiteral("GROUP"));
            lines << (keyword ? condition : QStringLiteral(" WHERE ") + condition);
        }
        // The sort part is always quoted as case-sensitive, so it never gets UPPER wrappers.
        const QString sort = WithoutTrailingSeparators(QuoteFieldTokens(parts.sortOrder, fieldNames, true)).trimmed();
        if (!sort.isEmpty())
            lines << QStringLiteral(" ORDER BY ") + sort;
        result = lines.join('\n');
        break;
    }
    case TFilterMode::SimpleFilter:
        result = RemoveUpperWrappers(parts.condition);
        // Whole-word " LIKE" becomes "=", and all double quotes are removed from the simple
        // filter.
        result.replace(QRegularExpression(QStringLiteral(" LIKE\\b"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("="));
        result.remove('"');
        break;
    }
    // A case-insensitive result is upper-cased as a whole, including any literals.
    if (!parts.caseSensitive)
        result = result.toUpper();
    return result.trimmed();
}

bool ContainsChangingWord(const QString &text)
{
    static const QStringList changing{QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("INSERT"),
                                      QStringLiteral("ALTER")};
    // Words are split on blanks, tabs, line breaks and semicolons and compared whole, so "UPDATED"
    // does not count as UPDATE.
    for (const QString &word : Items(text.toUpper(), QStringLiteral(" ;\t\r\n")))
        if (changing.contains(word))
            return true;
    return false;
}

QString SqlScriptPassword()
{
    // The value the program always had, now a setting that a firm can change.
    static const QString kBuiltIn = QStringLiteral("skript");
    // Without a main configuration the built-in value is returned. Otherwise the stored setting is
    // decoded. Its default is the encoded built-in value, so an unset key decodes back to it.
    tOb_MemIniFile *ini = MainConfiguration();
    if (!ini)
        return kBuiltIn;
    return DecodeSetting(ini->ReadString(QStringLiteral("SECURITY"), QStringLiteral("SQLScriptPW"), EncodeSetting(kBuiltIn)));
}
