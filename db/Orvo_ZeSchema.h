#pragma once
// The application's nineteen tables: fields, keys, named indexes and master/detail links,
// declared once; both engines' DDL is generated from this declaration.

#include "platform/dataset/DbSchema.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvo::db {
class Database;
}

namespace orvo::schema {

struct ZeTable
{
    QString component;       // e.g. "VerkaufMaterial"
    QString dataSource;      // e.g. "DS_VerkaufMaterial"
    bool enabled = true;     // a disabled data source is neither opened nor listed
    QString indexName;       // order by a named index ...
    QString indexFieldNames; // ... or by index field names
    QString masterSource;    // data source of the master, e.g. "DS_Verkauf"; empty: none
    QString masterFields;    // declared even without a master source
    orvo::db::TableDef def;  // def.name is the table name, e.g. "Verkauf-Artikel"
};

// In the order the database module declares them.
const QList<ZeTable> &ZeTables();
const ZeTable *FindZeTable(const QString &tableName); // by table name, without regard to case

// Creates every declared table that the database lacks; returns the names it created.
QStringList CreateMissingTables(orvo::db::Database &database);
// Adds the declared fields that existing tables lack, keeping their rows; returns them as
// "Table.Field". Fields whose type changed are left to the restructure scripts.
QStringList AddMissingFields(orvo::db::Database &database);

} // namespace orvo::schema
