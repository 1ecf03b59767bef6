#pragma once
// Runs the program as a person or a nightly job starts it: in its work folder, without a
// display, and collects what it wrote.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ProgramResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline QProcess *startProgram(const QString &workDir, const QStringList &arguments)
{
    auto *process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("STATION");
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(ORVO_PROGRAM), QStringList{"WORKPATH=" + workDir} + arguments);
    return process;
}

inline ProgramResult finish(QProcess *process)
{
    ProgramResult run;
    process->waitForFinished(60000);
    run.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    run.out = QString::fromUtf8(process->readAllStandardOutput());
    run.err = QString::fromUtf8(process->readAllStandardError());
    delete process;
    return run;
}

inline ProgramResult runProgram(const QString &workDir, const QStringList &arguments)
{
    return finish(startProgram(workDir, arguments));
}
