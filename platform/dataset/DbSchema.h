#pragma once
// Declarative table descriptions from which both engines' DDL is generated.

#include "platform/dataset/DbTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvo::db {

inline const QString kDatasetId = QStringLiteral("DatasetID");

struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;         // text length; 0 elsewhere
    bool notNull = false; // key fields: empty text / zero instead of NULL
    bool stamped = false; // dates: an insert that leaves it out gets the local date and time
    QString description = {}; // shown where a caption is wanted: entries per language, ';' or ','-separated
};

struct IndexDef
{
    QString name;        // logical name, unique per table only
    QStringList fields;  // in order
    bool unique = false;
};

struct TableDef
{
    QString name; // declared table name, e.g. "Verkauf-Artikel"
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef *field(const QString &fieldName) const;
    const IndexDef *index(const QString &indexName) const;
};

// The engine's name of a declared table: the characters the program never uses in
// file names are dropped ("Verkauf-Artikel" keeps its '-').
QString EngineTableName(const QString &declaredName);

// Index names are global on both engines: table + logical name, reduced to safe characters.
QString PhysicalIndexName(const QString &engineTable, const QString &logicalIndex);

} // namespace orvo::db
