#pragma once
// Small value types shared by the dataset layer.

#include <QString>
#include <QVariant>
#include <QVector>

namespace orvo::db {

enum class Engine { Sqlite, Postgres };

// What a column holds; decides SQL type, conversion and quoting.
// Currency holds a floating amount of money: stored exactly on PostgreSQL, shown with the
// currency symbol by masks.
enum class FieldKind { Text, Memo, Integer, LargeInt, AutoInc, Float, Currency, Boolean, Date, Time, DateTime };

enum class DataSetState { Inactive, Browse, Edit, Insert };

// Answer of a record lock test; testing never waits.
enum class LockStatus { NotLocked, LockedBySelf, LockedByOther };

bool IsTextKind(FieldKind kind);
bool IsNumericKind(FieldKind kind);
// Float and Currency: numbers with decimals.
bool IsFloatKind(FieldKind kind);
bool IsDateKind(FieldKind kind);

// One fetched row: values in field order.
using RowValues = QVector<QVariant>;

} // namespace orvo::db
