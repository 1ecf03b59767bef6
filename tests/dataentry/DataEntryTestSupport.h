/*
 * Prepares the data-entry fixture. SetUpDatabase makes a work folder for station 5, opens the
 * table settings files, creates the Kunden table, posts one customer K1 and binds a DataSource to
 * the table. TearDown releases these in reverse order before the engine fixture's own teardown.
 * Tests reach the Kunden settings file through settings() and the current record's fields through
 * field(). ui records the message requests the code under test shows.
 */
#pragma once
// A work folder with the table settings files and a small table of customers on the engine
// test's database, with a data source for the controls.

#include "core/Ob_IniFiles.h"
#include "db/Ob_DB_TableSettings.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <memory>

namespace orvo::test {

// Name holds only 5 characters. Bemerkung is a 40-character text field that the control tests show
// in a memo.
inline orvo::db::TableDef KundenTable()
{
    using orvo::db::FieldKind;
    orvo::db::TableDef def;
    def.name = QStringLiteral("Kunden");
    def.fields = {{orvo::db::kDatasetId, FieldKind::AutoInc, 0, true},
                  {QStringLiteral("Kundennummer"), FieldKind::Text, 10, true},
                  {QStringLiteral("Name"), FieldKind::Text, 5},
                  {QStringLiteral("Zahlart"), FieldKind::Text, 30},
                  {QStringLiteral("Datum"), FieldKind::Date},
                  {QStringLiteral("Aktiv"), FieldKind::Boolean},
                  {QStringLiteral("Betrag"), FieldKind::Currency},
                  {QStringLiteral("Notiz"), FieldKind::Memo},
                  {QStringLiteral("Lieferhinweis"), FieldKind::Memo},
                  {QStringLiteral("Bemerkung"), FieldKind::Text, 40}};
    def.indexes = {{QStringLiteral("Kundennummer"), {QStringLiteral("Kundennummer")}, true}};
    return def;
}

class DataEntryTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        // STATION=5 is the station that the InvisibleStations and ReadOnlyStations lists in the
        // control tests are matched against.
        work = std::make_unique<TempWorkDir>(QStringList{QStringLiteral("STATION=5")});
        files = std::make_unique<TTableSettingsFiles>();
        db().createTable(KundenTable());
        table = std::make_unique<orvo::db::Table>(db(), QStringLiteral("Kunden"));
        table->open();
        source = std::make_unique<orvo::db::DataSource>(table.get());
        // K1 is posted, so each test starts browsing one saved record.
        table->append();
        table->fieldByName(QStringLiteral("Kundennummer")).setValue(QStringLiteral("K1"));
        table->post();
    }

    void TearDown() override
    {
        // The data source refers to the table, so it goes first.
        source.reset();
        table.reset();
        files.reset();
        work.reset();
        DbEngineTest::TearDown();
    }

    tOb_MemIniFile &settings() { return *GetTableSettings(QStringLiteral("Kunden")); }
    orvo::db::Field &field(const QString &name) { return table->fieldByName(name); }

    RecordingUserInterface ui;
    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TTableSettingsFiles> files;
    std::unique_ptr<orvo::db::Table> table;
    std::unique_ptr<orvo::db::DataSource> source;
};

} // namespace orvo::test
