#pragma once
// Reading the program log files back: parsing lines, filtering and purging old entries.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

struct TLogEntry
{
    QDateTime time;   // invalid for lines without a time stamp
    QString category; // "ERROR", "START", ...
    int station = 0;
    QString user;
    QString message;
    QString line;     // the whole line
};

// Parses one line of the program log format; false when the line has another shape.
bool ParseLogLine(const QString &line, TLogEntry &entry);

// The check boxes of the log viewer and the categories each one shows.
struct TLogViewToken
{
    QString name;
    QStringList categories;
};
const QList<TLogViewToken> &LogViewTokens();
// Categories shown by a list of checked token names.
QSet<QString> CategoriesOfTokens(const QStringList &tokens);

struct TLogQuery
{
    QDateTime from;
    QDateTime to;
    int station = 0;          // 0 = all
    QString user;             // empty = all
    QSet<QString> categories; // empty = all
    QStringList texts;        // any of them contained (ignoring case and double quotes); empty = all

    bool matches(const TLogEntry &entry) const;
};

// Log files of the folder: ProgramName + "_*.log" (any case), with the station part of each name.
struct TLogFile
{
    QString path;
    QString station;
};
QList<TLogFile> ListLogFiles(const QString &directory, const QString &programName);

// Reads the files and keeps matching entries sorted by time. progress(file, percent) is called
// every 5000 lines; users collects the user names seen.
QList<TLogEntry> ReadLogFiles(const QStringList &files, const TLogQuery &query,
                              const std::function<void(const QString &, int)> &progress = {},
                              QSet<QString> *users = nullptr);

// Removes the lines dated before the given date; lines without a date stay. Lines others
// append meanwhile are kept. Returns the number removed or -1.
int PurgeLogFile(const QString &path, const QDate &before);
