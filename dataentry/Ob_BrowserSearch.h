#pragma once
// The rules of the browser's search: the key range typed into its search field and the indexes
// it offers.

#include "platform/dataset/DbTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The end of the key range for the typed text: integer fields fill it up with '9', text fields
// with 'Z', both to the field's length; Boolean, floating and date fields are not filled.
QString BrowserSearchEnd(orvo::db::FieldKind kind, int size, const QString &typed);
// The typed text as a key value of the field's kind; invalid when the text is no such value.
QVariant BrowserSearchValue(orvo::db::FieldKind kind, const QString &text);

// The index names without those holding the word "Sequential" or "Datum" (words separated by
// blanks or '_').
QStringList BrowserIndexNames(const QStringList &indexNames);
