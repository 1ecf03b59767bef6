#pragma once
// Copying field values between records, and field lists as SQL text.

#include <QString>

namespace orvo::db {
class DataSet;
}

// Pairs the n-th entry of sourceFields with the n-th of destFields (','-lists; as many pairs as
// the shorter list has). A source entry may be in single quotes, may join several fields with
// '|' or '+' (their display texts separated by blanks) or be NULL (clears the destination). A
// destination entry may name several fields ('|' or '+'), each gets the value, or be
// "field=value" (writes the constant). onlyIfEmpty skips destinations that hold a value;
// appendMemos appends the source text on a new line; a memo copied into a text field gives its
// first line. A destination not being edited is put into edit state and, unless keep, posted.
// Errors: message 2005.
bool CopyFields(orvo::db::DataSet *source, orvo::db::DataSet *destination, const QString &sourceFields,
                bool onlyIfEmpty = false, bool appendMemos = false, bool keep = false,
                const QString &destFields = QString());

// Every field name as prefix + name (in double quotes with quoteNames), with withValues followed
// by "=" and the value as SQL literal (texts in single quotes with inner quotes doubled, dates
// DATE'yyyy-mm-dd', numbers with '.', NULL), joined by the separator.
QString FieldList(const orvo::db::DataSet *dataSet, bool skipDatasetId, bool withValues, const QString &prefix = QString(),
                  bool quoteNames = false, const QString &separator = QStringLiteral(","));
