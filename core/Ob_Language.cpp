#include "core/Ob_Language.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The message texts of the language: the work folder's copy first, then the delivered one.
QString languageTextFile(const QString &word)
{
    const QString name = ProgramName() + '_' + word + QStringLiteral(".ASC");
    for (const QString &folder : {WorkDir(), Identity().programDir}) {
        const QString file = FindFileNoCase(folder + name);
        if (!folder.isEmpty() && QFile::exists(file))
            return file;
    }
    return QString();
}

} // namespace

QString LanguageWord(int item)
{
    switch (item) {
    case 1: return QStringLiteral("German");
    case 2: return QStringLiteral("English");
    default: return QString();
    }
}

bool ApplyLanguage(tOb_MemIniFile &ini, int item)
{
    const QString word = LanguageWord(item);
    if (word.isEmpty())
        return false;
    ini.WriteString(QStringLiteral("DEFAULT"), QStringLiteral("RESOURESTRINGS"), word + QStringLiteral(".RS"));
    ini.WriteInteger(QStringLiteral("DEFAULT"), QStringLiteral("Language"), item);
    ini.WriteString(QStringLiteral("FASTREPORT"), QStringLiteral("ResourceFile"), word + QStringLiteral(".frc"));
    const QString source = languageTextFile(word);
    if (source.isEmpty())
        return true;
    // The program folder may be read-only and is shared by every firm: the texts belong to the
    // work folder, where the program reads them.
    const QString target = FindFileNoCase(WorkDir() + ProgramName() + QStringLiteral(".ASC"));
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    QFile in(source);
    QSaveFile out(target); // the old texts stay until the new ones are complete
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0
        || !out.commit()) {
        WriteLog(0, QStringLiteral("Sprachdatei konnte nicht kopiert werden: ") + source + QStringLiteral(" -> ") + target,
                 LOG_WARNING);
    }
    return true;
}
