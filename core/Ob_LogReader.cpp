/*
 * Reads the program's log files back for viewing and purging. ListLogFiles finds a program's
 * files; ReadLogFiles reads each one line by line, decodes the lines with FromCp1252, parses them
 * with ParseLogLine, keeps the entries TLogQuery::matches accepts, and then sorts them by time.
 * LogViewTokens groups log categories under the viewer's filter words, and CategoriesOfTokens
 * turns the chosen words into the category set a query tests. PurgeLogFile hands the same parsing
 * to SharedTextFile::rewrite as a per-line predicate.
 */
#include "core/Ob_LogReader.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_SharedTextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QRegularExpression &lineExpression()
{
    // An optional time stamp and blank, then [category] of capitals, digits and blanks,
    // [Station=n] with blanks allowed before n, [User=...] without ']', an optional blank and the
    // message. Example: "[INFO] [Station= 3] [User=x] go" gives category INFO, station 3, user x
    // and message "go".
    static const QRegularExpression re(
        QStringLiteral(R"(^(?:(\d{4}\.\d\d\.\d\d \d\d:\d\d:\d\d\.\d{3}) )?\[([A-Z0-9 ]+)\] \[Station=\s*(\d+)\] \[User=([^\]]*)\] ?(.*)$)"));
    return re;
}

} // namespace

bool ParseLogLine(const QString &line, TLogEntry &entry)
{
    const QRegularExpressionMatch m = lineExpression().match(line);
    if (!m.hasMatch())
        return false;
    // A line without a time stamp, or with one that does not parse, gets an invalid time.
    entry.time = m.captured(1).isEmpty()
                     ? QDateTime()
                     : QDateTime::fromString(m.captured(1), QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz"));
    entry.category = m.captured(2).trimmed();
    entry.station = m.captured(3).toInt();
    entry.user = m.captured(4);
    entry.message = m.captured(5);
    entry.line = line;
    return true;
}

const QList<TLogViewToken> &LogViewTokens()
{
    static const QList<TLogViewToken> tokens{
        {QStringLiteral("ERROR"), {QStringLiteral("ERROR"), QStringLiteral("EXCEPTION")}},
        {QStringLiteral("WARNING"), {QStringLiteral("WARNING")}},
        {QStringLiteral("EDIT"), {QStringLiteral("EDIT")}},
        {QStringLiteral("CREATE"), {QStringLiteral("START"), QStringLiteral("CREATE")}},
        {QStringLiteral("DESTROY"), {QStringLiteral("DESTROY"), QStringLiteral("STOP")}},
        {QStringLiteral("DELETE"), {QStringLiteral("DELETE")}},
        {QStringLiteral("INFO"), {QStringLiteral("INFO")}},
        {QStringLiteral("DEBUG"), {QStringLiteral("DEBUG")}},
        {QStringLiteral("USER"), {QStringLiteral("USER1"), QStringLiteral("USER2"), QStringLiteral("USER3")}},
    };
    return tokens;
}

QSet<QString> CategoriesOfTokens(const QStringList &tokens)
{
    QSet<QString> categories;
    for (const TLogViewToken &token : LogViewTokens()) {
        // Token names match without regard to case, and unknown ones add nothing; for example,
        // "error" and "User" give ERROR, EXCEPTION, USER1, USER2 and USER3.
        if (tokens.contains(token.name, Qt::CaseInsensitive)) {
            for (const QString &c : token.categories)
                categories.insert(c);
        }
    }
    return categories;
}

bool TLogQuery::matches(const TLogEntry &entry) const
{
    // An entry without a valid time passes any date range; both bounds are inclusive. Station 0,
    // an empty user and an empty category set mean no filter; categories compare case-sensitively.
    if (entry.time.isValid() && ((from.isValid() && entry.time < from) || (to.isValid() && entry.time > to)))
        return false;
    if (station != 0 && entry.station != station)
        return false;
    if (!user.isEmpty() && entry.user.compare(user, Qt::CaseInsensitive) != 0)
        return false;
    if (!categories.isEmpty() && !categories.contains(entry.category))
        return false;
    if (texts.isEmpty())
        return true;
    // Quote marks are removed from the line and from each search text, so a quoted "disk full"
    // finds disk full; one non-blank text found is enough, and blank texts never match.
    QString line = entry.line;
    line.remove('"');
    return std::any_of(texts.begin(), texts.end(), [&](const QString &t) {
        QString wanted = t;
        wanted.remove('"');
        return !wanted.trimmed().isEmpty() && line.contains(wanted.trimmed(), Qt::CaseInsensitive);
    });
}

QList<TLogFile> ListLogFiles(const QString &directory, const QString &programName)
{
    QList<TLogFile> files;
    const QDir dir(directory);
    const QString prefix = programName + '_';
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive) || !name.endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
            continue;
        files.append({dir.filePath(name), name.mid(prefix.size(), name.size() - prefix.size() - 4)});
    }
    return files;
}

QList<TLogEntry> ReadLogFiles(const QStringList &files, const TLogQuery &query,
                              const std::function<void(const QString &, int)> &progress, QSet<QString> *users)
{
    QList<TLogEntry> entries;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // At least 1, so an empty file causes no division by zero in the percentage.
        const qint64 size = std::max<qint64>(1, file.size());
        qint64 done = 0;
        int count = 0;
        while (!file.atEnd()) {
            const QByteArray raw = file.readLine();
            done += raw.size();
            if (progress && ++count % 5000 == 0)
                progress(path, int(done * 100 / size));
            TLogEntry entry;
            if (!ParseLogLine(FromCp1252(raw).trimmed(), entry))
                continue;
            // Users are collected from every parsed line, before the query filters it.
            if (users)
                users->insert(entry.user);
            if (query.matches(entry))
                entries.append(std::move(entry));
        }
    }
    // A stable sort keeps lines with equal times in the order they were read.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TLogEntry &a, const TLogEntry &b) { return a.time < b.time; });
    return entries;
}

int PurgeLogFile(const QString &path, const QDate &before)
{
    // The predicate answers false only for a parsed line with a valid time dated before `before`;
    // unparsed lines and lines without a time answer true.
    return SharedTextFile::rewrite(path, [&](const QByteArray &raw) {
        TLogEntry entry;
        if (!ParseLogLine(FromCp1252(raw).trimmed(), entry) || !entry.time.isValid())
            return true;
        return entry.time.date() >= before;
    });
}
