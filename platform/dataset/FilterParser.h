#pragma once
// The filter texts of the program ("Name = 'Mü*' AND NOT (Inaktiv = true)") turned into an
// SQL condition with bound values; no value is ever pasted into SQL text.

#include "platform/dataset/DbTypes.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace orvo::db {

class SqlDialect;

struct SqlCondition
{
    QString sql; // empty: no condition
    QVariantList binds;
};

struct FilterColumn
{
    QString quotedName;
    FieldKind kind;
};

using ColumnResolver = std::function<std::optional<FilterColumn>(const QString &name)>;

// Grammar: expr := term {OR term}; term := factor {AND factor}; factor := NOT factor | '(' expr ')'
// | field op value. op: = <> != < > <= >=. value: 'text' (a trailing '*' matches a prefix),
// "text", number, true, false, NULL. Throws DbError (ErrSyntax) on bad input or unknown fields.
SqlCondition ParseFilter(const QString &filter, const ColumnResolver &columns, const SqlDialect &dialect,
                         bool caseInsensitive);

} // namespace orvo::db
