/*
 * Provides a fixture in which every grid test gets a work directory with its INI file, the main
 * configuration, the message texts and controller, a reset grid style, the table settings files
 * and an "Adressen" table holding thirty generated rows, together with a recorder handler.
 * SetUpDatabase runs these steps in order, because the settings and the table need the
 * configuration and the database first. TearDown frees the frame before the table it shows, and
 * the controller before the configuration, and it removes the work directory last. Tests call
 * makeFrame to get a shown frame and then read it through shownColumn, columnOf and boxes.
 */
#pragma once
// A grid frame over a small address table on the engine test's database, with a main
// configuration, the message texts and the message controller, and a handler that records what
// is sent to every handler.

#include "core/Ob_CommandHandler.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "DataEntryTestSupport.h"

#include <QApplication>

namespace orvo::test {

// Defines eight fields with DatasetID as the auto-increment key, and two indexes that each cover
// the single field they are named after.
inline orvo::db::TableDef AdressenTable()
{
    using orvo::db::FieldKind;
    orvo::db::TableDef def;
    def.name = QStringLiteral("Adressen");
    def.fields = {{orvo::db::kDatasetId, FieldKind::AutoInc, 0, true}, {QStringLiteral("Kundennummer"), FieldKind::Text, 10, true},
                  {QStringLiteral("Name"), FieldKind::Text, 40, true},   {QStringLiteral("Ort"), FieldKind::Text, 30},
                  {QStringLiteral("Umsatz"), FieldKind::Currency},        {QStringLiteral("Eintritt"), FieldKind::Date},
                  {QStringLiteral("Aktiv"), FieldKind::Boolean},          {QStringLiteral("Notiz"), FieldKind::Memo}};
    def.indexes = {{QStringLiteral("Kundennummer"), {QStringLiteral("Kundennummer")}, true},
                   {QStringLiteral("Name"), {QStringLiteral("Name")}, false}};
    return def;
}

// Every command that reaches a handler, as "COMMAND params".
class CommandRecorder : public TAbstractHandler
{
public:
    // Registering the names makes commands addressed to them arrive at ExecCommand.
    explicit CommandRecorder(const QString &names) { RegisterNames(names); }
    bool ExecCommand(const QString &command, const QString &params, QString &) override
    {
        // A command without parameters is stored alone, with no trailing blank.
        received << (params.isEmpty() ? command : command + ' ' + params);
        // Returns false for every command and leaves the result text untouched.
        return false;
    }
    QString GetHandlerClassName() const override { return QStringLiteral("CommandRecorder"); }
    QStringList received;
};

class GridTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        work = std::make_unique<TempWorkDir>(QStringList{QStringLiteral("STATION=5")});
        // The INI file is written before OpenMainConfiguration reads it, so the configuration text
        // from configuration() is in effect.
        work->writeFile(QStringLiteral("OrvoWinZe.INI"), configuration().toUtf8());
        OpenMainConfiguration();
        EnsureMessageTextFiles();
        LoadMessageTexts();
        CreateMessageController();
        ResetGridProgramStyle();
        files = std::make_unique<TTableSettingsFiles>();
        db().createTable(AdressenTable());
        table = std::make_unique<orvo::db::Table>(db(), QStringLiteral("Adressen"));
        table->open();
        // All rows are appended inside one transaction and committed together after the loop.
        db().beginTransaction();
        const QStringList orte{"Bern", "Thun", "Zürich", "Basel"};
        for (int i = 1; i <= kRows; ++i) {
            table->append();
            // Customer numbers are padded to three digits, so they run from K001 to K030.
            table->fieldByName("Kundennummer").setValue(QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')));
            // The letter is 'A' + (i*7)%26, so row 1 gets H and row 4 gets C. Because 7 and 26
            // share no factor, rows 1 to 26 get distinct letters, and rows 27 to 30 repeat the
            // letters of rows 1 to 4.
            table->fieldByName("Name").setValue(QStringLiteral("Kunde %1").arg(QChar('A' + (i * 7) % 26)));
            // The towns cycle by i%4: row 1 is Thun, row 4 is Bern.
            table->fieldByName("Ort").setValue(orte[i % orte.size()]);
            // Umsatz rises by 1234.5 per row, so row 2 holds 2469.
            table->fieldByName("Umsatz").setValue(1234.5 * i);
            // Entry dates lie eleven days apart.
            table->fieldByName("Eintritt").setValue(QDate(2020, 1, 1).addDays(i * 11));
            // Every third row is inactive.
            table->fieldByName("Aktiv").setValue(i % 3 != 0);
            table->post();
        }
        db().commit();
        // This find statement in the table's settings keys updates on DatasetID.
        settings().WriteString("SQLUPDATE", "FIND", "\"DatasetID\"=:old$DatasetID");
        recorder = std::make_unique<CommandRecorder>(QStringLiteral("RECORDER"));
    }

    // Being virtual, this lets a derived fixture supply other INI content.
    virtual QString configuration() const { return QStringLiteral("[DEBUG]\nLOGLEVEL=ALL\n"); }

    void TearDown() override
    {
        frame.reset();
        recorder.reset();
        table.reset();
        files.reset();
        FreeMessageController();
        CloseMainConfiguration();
        FreeIniVars();
        ClearMessageTexts();
        work.reset();
        DbEngineTest::TearDown();
    }

    // A frame over the table, shown and painted.
    TXDGridEditFrame &makeFrame(const TGridInitOptions &options = {})
    {
        // A new frame replaces any earlier one, which is destroyed first.
        frame = std::make_unique<TXDGridEditFrame>();
        frame->resize(900, 420);
        EXPECT_TRUE(frame->InitFrame(table.get(), options));
        frame->show();
        // Processing events lets the show and the first paint happen before the test looks at the
        // grid.
        QApplication::processEvents();
        return *frame;
    }

    tOb_MemIniFile &settings() { return *GetTableSettings(QStringLiteral("Adressen")); }
    // The texts of one column, as the grid shows them, from the first row.
    QStringList shownColumn(int column, int rows)
    {
        QStringList out;
        for (int r = 0; r < rows; ++r)
            out << frame->Model()->index(r, column).data().toString();
        return out;
    }
    int columnOf(const QString &field)
    {
        // Field names are compared without case, and -1 means the field is not a column of the
        // grid.
        for (int i = 0; i < frame->Model()->columns().size(); ++i)
            if (frame->Model()->columns()[i].field.compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QList<TMessageRequest> boxes(int number) const
    {
        // Picks the message boxes that the recording interface received with the given number.
        QList<TMessageRequest> found;
        for (const TMessageRequest &r : ui.requests)
            if (r.number == number)
                found << r;
        return found;
    }

    static constexpr int kRows = 30;
    RecordingUserInterface ui;
    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TTableSettingsFiles> files;
    std::unique_ptr<orvo::db::Table> table;
    std::unique_ptr<CommandRecorder> recorder;
    std::unique_ptr<TXDGridEditFrame> frame;
};

} // namespace orvo::test
