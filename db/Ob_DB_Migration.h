#pragma once
// Copies a whole database into an empty one of either engine (the SQLite file to a PostgreSQL
// server and back): the declared schema first, then the rows table by table, each in one
// transaction, with DatasetIDs and counters carried over, and a check of every table at the
// end. The dataset layer's own tables (locks, sessions, catalog) are not copied.

#include "db/Ob_DB_TableFigures.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orvo::db {
class Database;
}

struct TMigrationProgress
{
    QString table;
    int tableNumber = 0; // from 1
    int tableCount = 0;
    qint64 rows = 0;  // copied so far
    qint64 total = 0; // rows of the table in the source
    bool finished = false; // copied, indexed, committed and checked
};

struct TMigrationOptions
{
    int batchRows = 500; // rows per read and per INSERT; fewer for wide tables
    std::function<void(const TMigrationProgress &)> progress;
};

struct TTableCheck
{
    QString table;
    bool inSource = true; // false: a declared table the source lacks, created empty
    TTableFigures source, target;
    bool matches() const { return source.matches(target); }
};

struct TMigrationResult
{
    enum class Outcome { Copied, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString message;    // why it was refused or failed
    QStringList notes;  // where the source differs from the declaration
    QList<TTableCheck> checks;
    bool ok() const { return outcome == Outcome::Copied; }
};

// Both databases open. A target that holds any table is refused and left untouched. A failure
// or a check that finds a difference removes what this run created, so the target is empty
// again. The source is read in one snapshot and never written.
TMigrationResult MigrateDatabase(orvo::db::Database &source, orvo::db::Database &target,
                                 const TMigrationOptions &options = {});

// One line per table: rows, counter and the sums of the amount columns of both sides.
QStringList MigrationCheckLines(const TMigrationResult &result);
