/*
 * Keeps numbered message texts in one process-wide table behind a read-write lock and turns a
 * number plus data into a display text. LoadMessageTexts passes each file to loadFile, which adds
 * only keys not yet present, so the first file that has a key wins. SetMessageText overwrites
 * instead, and ClearMessageTexts empties the table so that a later load starts afresh. MessageText
 * only reads under the read lock. EnsureMessageTextFiles does not touch the table; it copies
 * resource files into the work folder.
 */
#include "core/Ob_MessageTexts.h"

#include "core/Ob_Files.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_Strings.h"

#include <QFile>
#include <QHash>
#include <QReadWriteLock>

namespace {

struct Texts
{
    QReadWriteLock lock;
    QHash<QString, QString> byKey;
};

Texts &texts()
{
    // Allocated once and never deleted, so the table stays usable while other statics are being
    // destroyed.
    static Texts *t = new Texts;
    return *t;
}

// Adds the lines of one file; keys already present win. False when the file does not exist.
bool loadFile(const QString &name)
{
    if (!QFile::exists(FindFileNoCase(name)))
        return false;
    const QStringList lines = LoadTextFile(name, false);
    QWriteLocker lock(&texts().lock);
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        // The key ends at the first blank and the rest is the value with its inner blanks kept:
        // "100 Datei # fehlt" gives key "100" and value "Datei # fehlt"; a line without a blank
        // gives an empty value.
        const int blank = line.indexOf(' ');
        const QString key = blank < 0 ? line : line.left(blank);
        const QString value = blank < 0 ? QString() : line.mid(blank + 1);
        if (!texts().byKey.contains(key))
            texts().byKey.insert(key, value);
    }
    return true;
}

} // namespace

void LoadMessageTexts(const QStringList &extraFiles, QStringList *missingFiles)
{
    QStringList files{ProgramName() + QStringLiteral(".ASC"), WorkDir() + QStringLiteral("OB_INFO.ASC")};
    // At most two extra files are taken, after the two standard ones.
    files += extraFiles.mid(0, 2);
    for (int i = 0; i < files.size(); ++i) {
        // Index 0, the program's own file, is skipped whether it loaded or not, so only the second
        // and later files are ever reported missing.
        if (loadFile(files.at(i)) || i == 0)
            continue;
        if (missingFiles)
            missingFiles->append(files.at(i));
        else
            WarnMissingTextFile(files.at(i));
    }
}

void SetMessageText(int number, const QString &text)
{
    QWriteLocker lock(&texts().lock);
    texts().byKey.insert(QString::number(number), text);
}

void ClearMessageTexts()
{
    QWriteLocker lock(&texts().lock);
    texts().byKey.clear();
}

QString MessageText(int number, const QString &data)
{
    // A negative number bypasses the table and returns the data unchanged.
    if (number < 0)
        return data;
    QString text;
    bool found = false;
    {
        QReadLocker lock(&texts().lock);
        auto it = texts().byKey.constFind(QString::number(number));
        if (it != texts().byKey.constEnd()) {
            text = it.value();
            found = true;
        }
    }
    if (!found) {
        // An unknown number still yields a text: 42 with data "A" gives "Messagenumber ;<42>;not
        // found; ;A".
        text = QStringLiteral("Messagenumber ;<#>;not found").replace('#', QString::number(number));
        return (text + QStringLiteral("; ;") + data).trimmed();
    }
    // The literal text <empty> marks a message that produces no output at all.
    if (text == QLatin1String("<empty>"))
        return QString();
    text = ReplaceEach(text, '#', data, QStringLiteral(";"));
    return text.trimmed();
}

void EnsureMessageTextFiles()
{
    const QStringList delivered{ProgramName() + QStringLiteral(".ASC"), QStringLiteral("OB_INFO.ASC")};
    for (const QString &name : delivered) {
        const QString target = FindFileNoCase(WorkDir() + name);
        // A file already present in the form FindFileNoCase resolves is never overwritten.
        if (QFile::exists(target))
            continue;
        // Names starting with OB_ come from the resource of the same name; the program's own file
        // always comes from one fixed resource, whatever ProgramName returns.
        QFile source(QStringLiteral(":/messages/") + (name.startsWith(QLatin1String("OB_")) ? name : QStringLiteral("OrvoWinZe.ASC")));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = source.readAll();
        QFile out(WorkDir() + name);
        // A failed open or write is silently ignored.
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
    }
}
