/*
 * Maps data sets to table names: a table by its declared or engine name, a query by parsing the
 * SQL after FROM. On that basis it finds, lists, refreshes, reopens and closes the tables of a
 * database. A null database means the main database of the database module. Several helpers catch
 * engine errors and report them in message boxes or traces instead of passing them on.
 */
#include "db/Ob_DB_Utils.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_DataModul.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Session.h"
#include "platform/dataset/SqlLexer.h"
#include "platform/dataset/Table.h"

using orvo::db::Database;
using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::SqlToken;
using orvo::db::Table;

namespace {

QString unquoted(const SqlToken &token)
{
    // Only quoted names are changed. The outer quotes are dropped and doubled quotes inside are
    // collapsed, so "a""b" gives a"b.
    if (token.kind != SqlToken::QuotedName)
        return token.text;
    return token.text.mid(1, token.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

bool isName(const SqlToken &token)
{
    return token.kind == SqlToken::Word || token.kind == SqlToken::QuotedName;
}

// The table after the first FROM and, when one follows, its alias (with or without AS).
void queryTable(const QString &sql, QString &table, QString &alias)
{
    // Spaces and comments are dropped, so FROM, the table and any AS and alias sit at adjacent
    // indexes.
    QList<SqlToken> tokens;
    for (const SqlToken &t : orvo::db::TokenizeSql(sql))
        if (t.kind != SqlToken::Space && t.kind != SqlToken::Comment)
            tokens << t;
    // Only the first FROM that is followed by a name counts. An alias is taken only after AS,
    // because next exceeds i + 2 only when AS was skipped. "FROM Orders AS o" gives table Orders
    // and alias o, while "FROM Orders o" gives no alias. Without a match, table and alias are left
    // unchanged.
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != SqlToken::Word || !SameText(tokens[i].text, QStringLiteral("FROM")) || !isName(tokens[i + 1]))
            continue;
        table = unquoted(tokens[i + 1]);
        int next = i + 2;
        if (next < tokens.size() && tokens[next].kind == SqlToken::Word && SameText(tokens[next].text, QStringLiteral("AS")))
            ++next;
        if (next < tokens.size() && isName(tokens[next]) && next > i + 2)
            alias = unquoted(tokens[next]);
        return;
    }
}

// Returns nullptr when no database is given and no database module exists.
Database *databaseOrMain(Database *database)
{
    if (database)
        return database;
    TDBM *module = DBM();
    return module ? module->MainDatabase() : nullptr;
}

QList<Table *> tablesOf(Database *database)
{
    QList<Table *> tables;
    if (database)
        for (DataSet *ds : database->dataSets())
            if (auto *table = qobject_cast<Table *>(ds))
                tables << table;
    return tables;
}

} // namespace

QString ErrorText(const std::exception &error)
{
    return QString::fromUtf8(error.what()); // engine errors carry their text there too
}

bool IsEditing(const DataSet *dataSet)
{
    return dataSet && (dataSet->state() == DataSetState::Edit || dataSet->state() == DataSetState::Insert);
}

bool IsNoCurrentRecord(const std::exception &error)
{
    const auto *dbError = dynamic_cast<const orvo::db::DbError *>(&error);
    return dbError && dbError->code() == orvo::db::ErrNoCurrentRecord;
}

void ShowDbError(const QString &helper, const DataSet *dataSet, const std::exception &error)
{
    ShowDbError(helper, dataSet, ErrorText(error));
}

void ShowDbError(const QString &helper, const DataSet *dataSet, const QString &message)
{
    ShowErrorBox(2008, helper + ';' + GetTableName(dataSet) + ';' + message);
}

QString CleanTableName(const QString &name)
{
    // The name is cut at the earliest of the three characters. For example, ' "Orders".dbf' is cut
    // at '.', then its quotes are removed and it is trimmed, giving Orders.
    int cut = name.size();
    for (QChar c : {QChar('<'), QChar('>'), QChar('.')}) {
        const int at = name.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return RemoveChars(name.left(cut), QStringLiteral("\"")).trimmed();
}

QString GetTableName(const DataSet *dataSet, bool resolved)
{
    if (!dataSet)
        return QString();
    if (auto *table = qobject_cast<const Table *>(dataSet))
        return resolved ? table->engineTableName() : table->tableName();
    if (auto *query = qobject_cast<const orvo::db::Query *>(dataSet)) {
        QString table, alias;
        queryTable(query->sqlText(), table, alias);
        return resolved && !alias.isEmpty() ? alias : table;
    }
    // Other kinds of data set get a marker text that contains the object name, not an empty
    // string.
    return QStringLiteral("GetTableName() unknown table: ") + dataSet->objectName() + QStringLiteral(">");
}

QString GetDatasetTableName(const DataSet *dataSet)
{
    QString name;
    if (auto *table = qobject_cast<const Table *>(dataSet))
        name = table->isActive() ? table->engineTableName() : table->tableName();
    // Falls back to GetTableName when the engine name is empty or is the placeholder
    // "Data/DataDict File". Blanks are removed afterwards, so "Order Items" becomes "OrderItems".
    if (name.isEmpty() || name == QLatin1String("Data/DataDict File"))
        name = GetTableName(dataSet);
    return RemoveChars(name, QStringLiteral(" "));
}

bool IsCloneName(const QString &componentName)
{
    // Only the part before the first '_' is compared, so "Clone_Orders" counts as a clone. A name
    // without '_' is compared whole.
    return SameText(componentName.section('_', 0, 0), QStringLiteral("CLONE"));
}

bool FindDataSet(Database *database, const QString &name, Table *&table, bool report, bool onlyActive, bool showError,
                 bool resolved)
{
    table = nullptr;
    if (AnyInList(QStringLiteral("<none>"), name, QStringLiteral(". ;,")) || name.trimmed().isEmpty())
        return false;
    const QString wanted = CleanTableName(name);
    for (Table *candidate : tablesOf(databaseOrMain(database))) {
        if (IsCloneName(candidate->objectName()) || candidate->tableName().isEmpty())
            continue;
        if (SameText(GetTableName(candidate, resolved), wanted)) {
            table = candidate;
            // The first match wins. With onlyActive, a closed match still fills table but returns
            // false, and nothing is reported.
            return !onlyActive || candidate->isActive();
        }
    }
    // showError takes precedence over report, and neither is used after a match.
    if (showError)
        ShowErrorBox(11010, wanted);
    else if (report)
        Trace(MessageText(11010, wanted), QStringLiteral("FindDataSet"), TRACE_WARNING);
    return false;
}

void ListTables(Database *database, QStringList &list, bool includeInactive, bool all, bool resolved)
{
    list.clear();
    database = databaseOrMain(database);
    if (!database)
        return;
    try {
        const QList<Table *> tables = tablesOf(database);
        if (all || tables.isEmpty()) {
            list = database->tableNames();
        } else {
            for (Table *table : tables) {
                // Clones are detected here by a "Clone" prefix without regard to case, which
                // differs from IsCloneName. Tables with a negative tag are left out.
                if (table->tag < 0 || table->objectName().startsWith(QLatin1String("Clone"), Qt::CaseInsensitive))
                    continue;
                if (table->isActive() || includeInactive)
                    list << GetTableName(table, resolved);
            }
        }
    } catch (const std::exception &e) {
        // When an engine error occurs, the list keeps the names gathered before it and the warning
        // is shown.
        ShowWarningBox(2063, QStringLiteral("2063;Open Database failed;") + ErrorText(e));
    }
    // This filter runs after both branches and after an error, removing names whose part before
    // the first '_' is "CachedDataSet".
    list.removeIf([](const QString &entry) { return SameText(entry.section('_', 0, 0), QStringLiteral("CachedDataSet")); });
}

void RefreshTable(Database *database, const DataSet *dataSet)
{
    database = databaseOrMain(database);
    if (!database || !dataSet)
        return;
    const QString name = GetTableName(dataSet);
    // Matches by unresolved name, so a table and a query selecting from that table are both
    // refreshed.
    for (DataSet *ds : database->dataSets())
        if (ds->isActive() && SameText(GetTableName(ds), name))
            ds->refresh();
}

void ReopenTables(Database *database)
{
    database = databaseOrMain(database);
    TDBM *module = DBM();
    for (Table *table : tablesOf(database)) {
        // Without a database module, every table is opened or refreshed.
        if (module && !module->IsDataSourceEnabled(table))
            continue;
        try {
            if (table->isActive())
                table->refresh();
            else
                table->open();
        } catch (const orvo::db::DbError &e) {
            // A DbError on one table is shown and the loop goes on with the next table. Other
            // exception types propagate to the caller.
            ShowErrorBox(0, table->tableName() + ';' + e.text());
        }
    }
}

void CloseDatabase(Database *database, bool postPending)
{
    if (!database)
        return;
    if (postPending) {
        for (DataSet *ds : database->dataSets()) {
            // Only data sets in Edit or Insert state are posted. A failed post is shown and
            // closing continues anyway.
            if (ds->state() != DataSetState::Edit && ds->state() != DataSetState::Insert)
                continue;
            try {
                ds->post();
            } catch (const orvo::db::DbError &e) {
                ShowErrorBox(2008, QStringLiteral("CloseDatabase;") + GetTableName(ds) + ';' + e.text());
            }
        }
    }
    database->close(); // its data sets close with it
    // The session is closed after its database.
    database->session().close();
}
