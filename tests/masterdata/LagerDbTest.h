#pragma once
// The stock ledger and the master-data service on the database of the engine test: a work
// folder, the message controller, the recording user interface and the application's tables.

#include "core/Ob_MessageController.h"
#include "db/Orvo_ZeSchema.h"
#include "masterdata/Orvo_DbZeile.h"
#include "platform/dataset/Database.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingHandler.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QSqlQuery>
#include <memory>

namespace orvo::test {

class LagerDbTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        work = std::make_unique<TempWorkDir>(QStringList{QStringLiteral("STATION=3")});
        ui = std::make_unique<RecordingUserInterface>();
        CreateMessageController();
        orvo::schema::CreateMissingTables(db());
    }

    void TearDown() override
    {
        FreeHandlers();
        FreeMessageController();
        ui.reset();
        work.reset();
        DbEngineTest::TearDown();
    }
    // The test's handlers and tables go before the controller and the database.
    virtual void FreeHandlers() {}

    void einfuegen(const QString &tabelle, const QVariantMap &werte)
    {
        orvo::masterdata::DbZeile::Einfuegen(db(), tabelle, werte);
    }

    // A field of the row whose keyField is key (invalid when there is none).
    QVariant feld(const QString &tabelle, const QString &keyField, const QString &key, const QString &name)
    {
        const auto z = orvo::masterdata::DbZeile::Lies(db(), tabelle, keyField, key, {name}, false);
        return z ? z->Wert(name) : QVariant();
    }
    QVariant artikel(const QString &nr, const QString &name) { return feld(QStringLiteral("Lager"), QStringLiteral("Artikelnummer"), nr, name); }

    // "reference=quantity" of an article's rows in a journal, ordered by reference.
    QStringList journal(const QString &nr, const QString &tabelle = QStringLiteral("LagerBewegung"))
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT \"AuftragNummer\", \"Menge\" FROM \"%1\" WHERE \"ArtikelNummer\" = ? "
                                               "ORDER BY \"AuftragNummer\"")
                                    .arg(tabelle),
                                {nr});
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + '=' + QString::number(q.value(1).toDouble());
        return out;
    }

    QString command(const QString &line)
    {
        QString result;
        ExecCommandLineResult(line, result);
        return result;
    }

    QList<TMessageRequest> boxes(int number) const
    {
        QList<TMessageRequest> found;
        for (const TMessageRequest &r : ui->requests)
            if (r.number == number)
                found << r;
        return found;
    }

    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<RecordingUserInterface> ui;
};

} // namespace orvo::test
