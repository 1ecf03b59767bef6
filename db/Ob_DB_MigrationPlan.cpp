/*
 * Builds the migration plan: one entry per declared schema table, in declaration order, followed
 * by every source table the schema lacks. Each table found in the source is fitted by FitToSource,
 * which adds undeclared source columns, widens text lengths to the source's declared size and then
 * to its longest stored value, and records the columns to copy with their source kinds. Every
 * deviation from the declaration is recorded in the notes. A declared table missing from the
 * source keeps its declared definition and has no columns to copy.
 */
#include "db/Ob_DB_MigrationPlan.h"

#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Database.h"

#include <QSqlQuery>

using orvo::db::ColumnInfo;
using orvo::db::Database;
using orvo::db::FieldDef;
using orvo::db::FieldKind;

namespace {

// The match ignores case, and the first match wins.
FieldDef *FindField(orvo::db::TableDef &def, const QString &name)
{
    for (FieldDef &f : def.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Takes the source table whose engine name matches out of the list; empty when there is none.
QString TakeSourceTable(QStringList &sourceTables, const QString &declaredName)
{
    // Engine names are compared without case. takeAt removes the match, so each source table
    // serves at most one declared table, and whatever remains afterwards is undeclared.
    const QString engineName = orvo::db::EngineTableName(declaredName);
    for (int i = 0; i < sourceTables.size(); ++i) {
        if (orvo::db::EngineTableName(sourceTables[i]).compare(engineName, Qt::CaseInsensitive) == 0)
            return sourceTables.takeAt(i);
    }
    return QString();
}

// SQLite does not enforce a text length, PostgreSQL does: the longest stored text decides.
void FitTextLengths(Database &source, TMigrationTable &table, QStringList &notes)
{
    QStringList names, expressions;
    for (int i = 0; i < table.columns.size(); ++i) {
        const FieldDef *f = table.def.field(table.columns[i]);
        // Only fields declared Text whose source column also holds text are measured.
        if (f->kind == FieldKind::Text && orvo::db::IsTextKind(table.sourceKinds[i])) {
            names << f->name;
            expressions << QStringLiteral("MAX(LENGTH(%1))").arg(source.dialect().quoteName(f->name));
        }
    }
    if (names.isEmpty())
        return;
    // One query holds one MAX(LENGTH) per measured column, in the same order as names.
    QSqlQuery &q = source.run(QStringLiteral("SELECT %1 FROM %2")
                                  .arg(expressions.join(QStringLiteral(", ")), source.dialect().tableRef(table.sourceName)));
    if (!q.next())
        return;
    for (int i = 0; i < names.size(); ++i) {
        FieldDef *f = FindField(table.def, names[i]);
        // An empty source table gives NULL, read as 0, so no size changes.
        const int longest = q.value(i).toInt();
        // A declared size of 40 with a longest value of 52 adds the note "52 statt 40" and sets
        // the size to 52.
        if (longest > f->size) {
            notes << QStringLiteral("Feld %1.%2: %3 statt %4 Zeichen lang (längster Wert der Quelle)")
                         .arg(table.def.name, f->name)
                         .arg(longest)
                         .arg(f->size);
            f->size = longest;
        }
    }
    q.finish();
}

// Adds what the source has beyond the declaration and lists the fields to copy.
void FitToSource(Database &source, TMigrationTable &table, bool declared, QStringList &notes)
{
    const QList<ColumnInfo> sourceColumns = source.columns(table.sourceName);
    for (const ColumnInfo &c : sourceColumns) {
        FieldDef *f = FindField(table.def, c.name);
        if (!f) {
            // A text column without a length has none on the target either.
            const FieldKind kind = c.kind == FieldKind::Text && c.size <= 0 ? FieldKind::Memo : c.kind;
            table.def.fields.append(FieldDef{c.name, kind, c.size, c.notNull});
            // Only declared tables get field notes; an undeclared table gets one table note
            // instead.
            if (declared)
                notes << QStringLiteral("Feld %1.%2 ist nicht deklariert: übernommen").arg(table.def.name, c.name);
        } else if (f->kind == FieldKind::Text && c.kind == FieldKind::Text && c.size > f->size) {
            f->size = c.size;
        }
    }
    // Columns follow the definition's field order, not the source's, and include only fields the
    // source has. Declared fields that the source lacks are created but not copied.
    for (const FieldDef &f : std::as_const(table.def.fields)) {
        for (const ColumnInfo &c : sourceColumns) {
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                table.columns << f.name;
                table.sourceKinds << c.kind;
                break;
            }
        }
    }
    // The stored lengths are checked after the declared sizes have been widened.
    FitTextLengths(source, table, notes);
}

} // namespace

bool TMigrationTable::hasDatasetId() const
{
    return columns.contains(orvo::db::kDatasetId, Qt::CaseInsensitive);
}

bool TMigrationTable::hasCounter() const
{
    const FieldDef *id = def.field(orvo::db::kDatasetId);
    // A counter exists only when DatasetID is among the copied columns and is declared AutoInc.
    return hasDatasetId() && id->kind == FieldKind::AutoInc;
}

QStringList TMigrationTable::amountColumns() const
{
    // Amount columns are the float-kind copied columns, in copy order, and are the ones the check
    // sums.
    QStringList out;
    for (const QString &name : columns)
        if (orvo::db::IsFloatKind(def.field(name)->kind))
            out << name;
    return out;
}

QList<TMigrationTable> PlanMigration(Database &source, QStringList &notes)
{
    QStringList sourceTables = source.tableNames();
    QList<TMigrationTable> plan;
    for (const orvo::schema::ZeTable &declared : orvo::schema::ZeTables()) {
        TMigrationTable table;
        table.def = declared.def;
        table.sourceName = TakeSourceTable(sourceTables, declared.def.name);
        if (table.inSource())
            FitToSource(source, table, true, notes);
        plan << table;
    }
    // Whatever TakeSourceTable left over is undeclared.
    for (const QString &name : std::as_const(sourceTables)) {
        TMigrationTable table;
        table.def.name = name;
        // An undeclared table takes its name and indexes from the source and all of its fields
        // from the source columns.
        table.def.indexes = source.indexes(name);
        table.sourceName = name;
        FitToSource(source, table, false, notes);
        notes << QStringLiteral("Tabelle %1 ist nicht deklariert: mit ihren Feldern übernommen").arg(name);
        plan << table;
    }
    return plan;
}
