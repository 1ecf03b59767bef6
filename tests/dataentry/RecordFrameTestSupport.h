/*
 * Gives the record-frame tests a fixture on the test database with three orders, A1 to A3, in
 * Verkauf, and an order window on DS_Verkauf. The window lays out its fields before InitFrame
 * binds it to the source. The fixture owns every window made by orderFrame until TearDown. The
 * helpers type into a field's mask edit, count rows by SQL and run command lines as a script
 * would, giving back both the handled flag and the answer.
 */
#pragma once
// The record editing frame on the application's tables (database module on the engine test's
// database): an order window with a few fields, commands sent as a script would, typing.

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

#include "core/Ob_CoreSettings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"
#include "tests/db/DbmTestSupport.h"

#include <QApplication>
#include <QTest>

namespace orvo::test {

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::DataSource;
using orvo::db::Table;

class OrderFrame : public TOb_DB_MaskInputFrame
{
public:
    explicit OrderFrame(DataSource *source, QWidget *parent = nullptr) : TOb_DB_MaskInputFrame(parent)
    {
        QWidget *tab = AddFieldTab("Auftrag");
        AddField(tab, "AuftragNummer", "Auftrag:");
        AddField(tab, "KundenNummer", "Kunde:");
        AddField(tab, "RechnungName", "Name:");
        AddField(tab, "RechnungOrt", "Ort:");
        AddMemoField(tab, "InfoIntern", "Info:");
        InitFrame(source);
    }
    // The window's record rule, for the test at hand.
    std::function<void(DataSet *, int)> rule;
    void UpdateDataset(DataSet *dataSet, int mode) override
    {
        // The base update runs first, so the rule sees the data set after the frame's own
        // handling; with no rule set, the frame behaves as its base.
        TOb_DB_MaskInputFrame::UpdateDataset(dataSet, mode);
        if (rule)
            rule(dataSet, mode);
    }
};

class RecordFrame : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        // The setting is global, so it is reset here and in TearDown; a test that changes it
        // cannot leak into the next.
        MutableCoreSettings().cancelEmptyInsert = false;
        for (const char *nr : {"A1", "A2", "A3"})
            addRow(dbm->Verkauf, {{"AuftragNummer", nr}, {"RechnungName", QString("Name ") + nr}});
    }
    void TearDown() override
    {
        // The windows are destroyed before the base teardown, while the data source they are bound
        // to still exists.
        frames.clear();
        MutableCoreSettings().cancelEmptyInsert = false;
        DbmTablesTest::TearDown();
    }

    OrderFrame &orderFrame()
    {
        // Each call adds one more window and keeps the earlier ones alive, so references returned
        // before stay valid.
        frames.push_back(std::make_unique<OrderFrame>(dbm->DS_Verkauf));
        frames.back()->resize(900, 600);
        frames.back()->show();
        QApplication::processEvents();
        // The element just pushed is an OrderFrame, so the downcast holds.
        return static_cast<OrderFrame &>(*frames.back());
    }
    qint64 count(const QString &table, const QString &where = QString())
    {
        // The table name is quoted and the condition is pasted in as given; -1 means the statement
        // gave no row.
        QSqlQuery q = dbm->MainDatabase()->exec("SELECT COUNT(*) FROM \"" + table + "\"" + (where.isEmpty() ? "" : " WHERE " + where));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    TXDbMaskEdit *edit(TMaskEditBaseFrame &frame, const QString &field)
    {
        return dynamic_cast<TXDbMaskEdit *>(frame.ControlOf(field)->widget());
    }
    void type(TMaskEditBaseFrame &frame, const QString &field, const QString &text)
    {
        TXDbMaskEdit *e = edit(frame, field);
        e->setFocus();
        e->setText(text);
        // Marking the edit modified makes the new text count as typed rather than loaded.
        e->setModified(true);
    }
    bool send(const QString &line, QString *result = nullptr)
    {
        QString r;
        const bool handled = ExecCommandLineResult(line, r);
        if (result)
            *result = r;
        return handled;
    }
    std::vector<std::unique_ptr<TMaskEditMainFrame>> frames;
};

} // namespace orvo::test
