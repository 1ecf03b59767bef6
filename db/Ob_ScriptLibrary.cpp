/*
 * Keeps the named scripts of one table in a memory INI file and turns a script into a text file
 * and back. A script's lines and its remarks are each stored as one value joined by '^', and Lines
 * splits them apart again on reading. save and remove write the file at once through UpdateFile,
 * so no separate flush call is needed. Export and import use the same layout: a remarks header,
 * remark lines after "-- ", a script header, then the script lines, held as code page 1252 on
 * disk.
 */
#include "db/Ob_ScriptLibrary.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Files.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_TableSettings.h"
#include "platform/dataset/DbSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kScriptKey = QStringLiteral("Script");
const QString kRemarkKey = QStringLiteral("Remark");
const QString kRemarksHeader = QStringLiteral("-- Remarks:");
const QString kScriptHeader = QStringLiteral("-- Script:");

QStringList Lines(const QString &joined)
{
    // An empty stored value gives an empty list, because splitting an empty string would give one
    // empty line.
    return joined.isEmpty() ? QStringList() : joined.split('^');
}

} // namespace

TScriptLibrary::TScriptLibrary(const QString &tableName)
    // Scripts hold ';': no comments after values in this file.
    : file_(std::make_unique<tOb_MemIniFile>(DataSettingsDir() + orvo::db::EngineTableName(tableName) + QStringLiteral(".SQS"),
                                             false))
{
}

TScriptLibrary::~TScriptLibrary() = default;

QString TScriptLibrary::fileName() const
{
    return file_->FileName();
}

QStringList TScriptLibrary::names() const
{
    return file_->ReadSections();
}

bool TScriptLibrary::contains(const QString &name) const
{
    return file_->SectionExists(name);
}

TScript TScriptLibrary::script(const QString &name) const
{
    // A missing section or key reads as an empty string, so an unknown name gives a script with no
    // lines and no remarks.
    return {Lines(file_->ReadString(name, kScriptKey, QString())), Lines(file_->ReadString(name, kRemarkKey, QString()))};
}

void TScriptLibrary::save(const QString &name, const TScript &script)
{
    file_->WriteString(name, kScriptKey, script.lines.join('^'));
    file_->WriteString(name, kRemarkKey, script.remarks.join('^'));
    file_->UpdateFile();
}

bool TScriptLibrary::rename(const QString &name, const QString &newName)
{
    // Refused when the old name is missing, the new name is blank or the new name is already
    // taken; the file is then left unchanged.
    if (!contains(name) || newName.trimmed().isEmpty() || contains(newName))
        return false;
    const TScript kept = script(name);
    // The script is read before its section is erased; the erase is only written to disk by the
    // UpdateFile inside save.
    file_->EraseSection(name);
    save(newName.trimmed(), kept);
    return true;
}

void TScriptLibrary::remove(const QString &name)
{
    file_->EraseSection(name);
    file_->UpdateFile();
}

QString ExportScriptText(const TScript &script)
{
    QStringList lines{kRemarksHeader};
    for (const QString &remark : script.remarks)
        lines << QStringLiteral("-- ") + remark;
    lines << kScriptHeader << script.lines;
    // Every line, the last included, ends in CRLF, e.g. remarks {"a"} and lines {"select"} give
    // "-- Remarks:\r\n-- a\r\n-- Script:\r\nselect\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TScript ImportScriptText(const QString &text)
{
    TScript script;
    // Splits on CRLF, LF or CR, so files with any of these line endings are read.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (line.trimmed().isEmpty() || line.trimmed() == kRemarksHeader || line.trimmed() == kScriptHeader)
            continue;
        // The remark is the trimmed line from its fourth character on, so "-- a" gives "a"; script
        // lines are kept untrimmed.
        if (FirstWord(line.trimmed()) == QLatin1String("--"))
            script.remarks << line.trimmed().mid(3);
        else
            script.lines << line;
    }
    return script;
}

QString ImportedScriptName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // "Kunden.Plz.sqs" gives "Kunden"; a name without a '.' is kept whole.
    return name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
}

bool ExportScriptFile(const QString &fileName, const TScript &script)
{
    return WriteFileAtomically(fileName, ToCp1252(ExportScriptText(script)));
}

TScript ImportScriptFile(const QString &fileName)
{
    QFile file(FindFileNoCase(fileName));
    // A file that cannot be opened gives an empty script.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ImportScriptText(FromCp1252(file.readAll()));
}
