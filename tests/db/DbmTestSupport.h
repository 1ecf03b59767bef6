#pragma once
// A work folder with configuration, message texts, program log and message controller for the
// database module, and a module on the database of the engine test (SQLite file or PostgreSQL).

#include "core/Ob_CodePage.h"
#include "core/Ob_CommandHandler.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Orvo_ZeDBM.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingHandler.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QFileInfo>
#include <QTcpServer>
#include <memory>

namespace orvo::test {

// Station 3: dump files are "<name>_3.SQL".
class DbmWorkFolder
{
public:
    explicit DbmWorkFolder(const QStringList &extraArguments = {})
        : work(QStringList{QStringLiteral("STATION=3")} + extraArguments)
    {
        EnsureMessageTextFiles();
        ClearMessageTexts();
        LoadMessageTexts();
        CreateMessageController();
    }

    ~DbmWorkFolder()
    {
        module.reset();
        FreeMessageController();
        CloseMainConfiguration();
        FreeIniVars();
        SetLogSettingsProvider(nullptr);
        ClearMessageTexts();
    }

    // Writes the main configuration (program log: every category) and opens it.
    void configure(const QString &ini)
    {
        work.writeFile(QStringLiteral("OrvoWinZe.INI"), ("[DEBUG]\nLOGLEVEL=ALL\n" + ini).toUtf8());
        OpenMainConfiguration();
    }

    TDBM1 &start()
    {
        module = std::make_unique<TDBM1>();
        return *module;
    }

    QString log() const { return FromCp1252(work.readFile(QStringLiteral("Debug/OrvoWinZe_3.LOG"))); }
    QString mainSetting(const QString &section, const QString &key) const
    {
        return MainConfiguration()->ReadString(section, key, QString());
    }

    // The boxes of one message number.
    QList<TMessageRequest> boxes(int number) const
    {
        QList<TMessageRequest> found;
        for (const TMessageRequest &r : ui.requests)
            if (r.number == number)
                found << r;
        return found;
    }

    TempWorkDir work;
    RecordingUserInterface ui;
    std::unique_ptr<TDBM1> module;
};

// The main configuration that lets the module open the engine test's database.
inline QString EngineConfiguration(bool postgres, const QString &location)
{
    if (!postgres) {
        const QFileInfo file(location);
        return QStringLiteral("[DATABASEENGINE]\nUseRemoteServer=0\n[DATABASE]\nDataPath=%1\nAliasName=%2\n")
            .arg(file.absolutePath(), file.completeBaseName());
    }
    QString host, port, dbname, user;
    for (const QString &part : location.split(' ', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0), value = part.section('=', 1);
        if (key == QLatin1String("host"))
            host = value;
        else if (key == QLatin1String("port"))
            port = value;
        else if (key == QLatin1String("dbname"))
            dbname = value;
        else if (key == QLatin1String("user"))
            user = value;
    }
    return QStringLiteral("[DATABASEENGINE]\nUseRemoteServer=1\nServerName=pg@%1:%2\n[DATABASE]\nAliasName=%3\nDBU=%4\n")
        .arg(host, port, dbname, EncodeSetting(user, BuiltInCodeKey(QStringLiteral("DBU"))));
}

// A port on the loopback that nobody listens on.
inline int ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The database module on the engine test's database.
class DbmEngineTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        folder = std::make_unique<DbmWorkFolder>();
        folder->configure(EngineConfiguration(isPostgres(), location()));
    }

    void TearDown() override
    {
        folder.reset();
        DbEngineTest::TearDown();
    }

    TDBM1 &start() { return folder->start(); }

    std::unique_ptr<DbmWorkFolder> folder;
};

// The module started on a database that holds every declared table.
class DbmTablesTest : public DbmEngineTest
{
protected:
    void SetUpDatabase() override
    {
        DbmEngineTest::SetUpDatabase();
        orvo::schema::CreateMissingTables(db());
        dbm = &start();
    }

    // A new row with these field values, posted.
    static void addRow(orvo::db::Table *table, const QVariantMap &values)
    {
        table->append();
        for (auto it = values.begin(); it != values.end(); ++it)
            table->fieldByName(it.key()).setValue(it.value());
        table->post();
    }

    TDBM1 *dbm = nullptr;
};

} // namespace orvo::test
