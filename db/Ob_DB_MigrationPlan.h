#pragma once
// What a database copy creates on the target: every declared table, widened where the source
// holds more (undeclared tables and columns, texts longer than declared), so nothing is lost.

#include "platform/dataset/DbSchema.h"
#include "platform/dataset/DbTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvo::db {
class Database;
}

struct TMigrationTable
{
    orvo::db::TableDef def;                 // created on the target
    QString sourceName;                     // the table in the source; empty when it has none
    QStringList columns;                    // the fields both sides have, in the order of def
    QList<orvo::db::FieldKind> sourceKinds; // their kinds in the source

    bool inSource() const { return !sourceName.isEmpty(); }
    bool hasDatasetId() const;
    // The DatasetID is an auto-increment counter that the copy carries over.
    bool hasCounter() const;
    // The copied fields of floating kind: quantities, weights, amounts.
    QStringList amountColumns() const;
};

// Declared tables in declaration order, then the source's undeclared ones. Every deviation from
// the declaration is added to notes as one line. The source's layer tables are never part of it.
QList<TMigrationTable> PlanMigration(orvo::db::Database &source, QStringList &notes);
