#pragma once
// A temporary work folder with a fresh identity, a user interface that records boxes instead
// of showing them, and captured trace lines.

#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Trace.h"
#include "tests/fixtures/RecordingUserInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QStringList &CapturedTrace()
{
    static QStringList lines;
    return lines;
}

class WorkFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        InitIdentity(arguments());
        ResetProgramLog();
        ResetTraceState();
        ClearMessageTexts();
        CapturedTrace().clear();
        SetTraceSink([](const QString &line, tTraceLevel) { CapturedTrace().append(line); });
    }

    void TearDown() override
    {
        CloseMainConfiguration();
        FreeIniVars();
        SetLogSettingsProvider(nullptr);
        ResetTraceState();
        ResetProgramLog();
        RestoreStartFolder();
    }

    // Program arguments of the identity; tests may change them before SetUp runs.
    virtual QStringList arguments() const
    {
        return {QStringLiteral("OrvoWinZe"), QStringLiteral("STATION=3"), QStringLiteral("WORKPATH=") + folder.path()};
    }

    QString path(const QString &name) const { return folder.path() + '/' + name; }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every category of the program log, in the folder "Debug" of the work folder.
    static void logEverything()
    {
        ResetProgramLog();
        SetLogSettingsProvider([] {
            TLogSettings settings;
            settings.logLevels = QStringLiteral("ALL");
            return settings;
        });
    }

    QTemporaryDir folder;
    RecordingUserInterface ui; // installed while the test lives
};
