#pragma once
// The rules of the filter dialog without the window: how a filter text is split into the
// dialog's parts, and how the parts become the text the grid applies (field names quoted and,
// unless case matters, compared in upper case).

#include <QString>
#include <QStringList>

enum class TFilterMode { SimpleFilter, AssistedSql, FreeSql };

struct TFilterParts
{
    TFilterMode mode = TFilterMode::SimpleFilter;
    QString head;      // "Field Selection": the statement head with its keyword
    QString condition; // "Condition"
    QString sortOrder; // "Sort Order"
    bool descending = false;
    bool caseSensitive = false;
};

// The dialog's parts of a text. Not SQL: a simple filter ('%' becomes '*'). SQL of more than
// five lines or not beginning with SELECT: free SQL, whole. Otherwise assisted: head,
// condition without WHERE, sort order. sqlAllowed off gives the simple filter in any case.
// tableSelect: the table's SELECT, for an empty head and an empty free text.
TFilterParts LoadFilterText(const QString &text, bool sqlAllowed, const QString &tableSelect);

// The text the parts stand for (see the dialog: quoting, UPPER, " WHERE ", " ORDER BY ").
QString BuildFilterText(const TFilterParts &parts, const QStringList &fieldNames);

// Every token naming a field is put in double quotes and, unless caseSensitive or in an ORDER BY,
// wrapped in UPPER(); existing UPPER() wrappers are removed first. Quoted text stays as it is.
QString QuoteFieldTokens(const QString &text, const QStringList &fieldNames, bool caseSensitive);
// The text without its UPPER( … ) wrappers.
QString RemoveUpperWrappers(const QString &text);
// Each ','-element of the sort order keeps its first word, followed by " DESC" when descending.
QString SortOrderWithDirection(const QString &sortOrder, bool descending);

// The text holds one of the words UPDATE, DELETE, INSERT or ALTER (separated by blanks or ';').
bool ContainsChangingWord(const QString &text);

// The password that lets the filter dialog run a text that changes data: [SECURITY] SQLScriptPW
// of the main configuration, stored encoded; when missing the program's value is written there.
QString SqlScriptPassword();
