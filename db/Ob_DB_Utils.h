#pragma once
// Naming, finding, listing and refreshing the data sets of a database. None of these raise:
// failures are reported and give false, an empty text or none.

#include <QString>
#include <QStringList>
#include <exception>

namespace orvo::db {
class Database;
class DataSet;
class Table;
}

// The declared table name of a table (with resolved: the engine's name), the table after
// FROM of a query (with resolved: its AS alias). Unknown kinds give
// "GetTableName() unknown table: " + component name + ">".
QString GetTableName(const orvo::db::DataSet *dataSet, bool resolved = false);
// The engine's name of an open table, else the declared name; blanks removed.
QString GetDatasetTableName(const orvo::db::DataSet *dataSet);

// The message of an engine error or any other exception.
QString ErrorText(const std::exception &error);
// The data set edits or inserts a record.
bool IsEditing(const orvo::db::DataSet *dataSet);
// Engine error 8705: the data set has no current record.
bool IsNoCurrentRecord(const std::exception &error);
// Message 2008 of a helper: helper (with its place, "SetFieldValue<2>") + ";" + table + ";" +
// the engine's message.
void ShowDbError(const QString &helper, const orvo::db::DataSet *dataSet, const std::exception &error);
void ShowDbError(const QString &helper, const orvo::db::DataSet *dataSet, const QString &message);

// A table name as callers may write it: cut before '<', '>' or '.', without double quotes.
QString CleanTableName(const QString &name);
// Whether a component name marks a clone ("CLONE" before the first '_').
bool IsCloneName(const QString &componentName);

// Finds the table object of the database (none: the main database of the database module)
// whose table name equals name without regard to case; clones are skipped. The name is cut
// before '<', '>' or '.', double quotes are removed; "<none>" finds nothing silently.
bool FindDataSet(orvo::db::Database *database, const QString &name, orvo::db::Table *&table, bool report = false,
                 bool onlyActive = false, bool showError = false, bool resolved = false);

// Table names: with all (or without table objects) the engine's list; otherwise the tables of
// non-negative tag that are no clones and are open (or all with includeInactive).
void ListTables(orvo::db::Database *database, QStringList &list, bool includeInactive = false, bool all = false,
                bool resolved = false);

// Refreshes every open data set of the database with the data set's table name.
void RefreshTable(orvo::db::Database *database, const orvo::db::DataSet *dataSet);
// Opens, or refreshes when open, every table whose data source is enabled.
void ReopenTables(orvo::db::Database *database);
// Posts pending edits when asked, then closes the database and its session.
void CloseDatabase(orvo::db::Database *database, bool postPending);
