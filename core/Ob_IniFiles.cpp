/*
 * tOb_MemIniFile holds an INI file in memory as TIniText plus a list of this process's changes.
 * Reads come from memory; a missing key with a non-empty default is written into memory and
 * recorded as a Default change. UpdateFile, or the destructor with autoSave, takes a lock file,
 * reads the file again from disk, replays the recorded changes over it and writes the result
 * atomically, so keys other stations changed meanwhile survive. A mutex guards every member, and
 * errors are reported after it is released. ReadSettingsFilter picks section names by include and
 * exclude patterns.
 */
#include "core/Ob_IniFiles.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Strings.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <atomic>

namespace {

// Counts live instances across threads, for the open and close log lines.
std::atomic<int> gOpenCount{0};
std::atomic<bool> gLogOpenClose{false};
const QString kSender = QStringLiteral("IniFile");

bool isKeyLine(const QString &line)
{
    const QString key = TIniText::LineKey(line);
    // A key line has a non-blank key that does not start with ';'.
    return !key.trimmed().isEmpty() && !key.startsWith(';');
}

} // namespace

tOb_MemIniFile::tOb_MemIniFile(const QString &fileName, bool commentsEnabled, bool readOnly, bool autoSave)
    : fileName_(FindFileNoCase(fileName)), commentsEnabled_(commentsEnabled), readOnly_(readOnly),
      autoSave_(autoSave)
{
    // A read error is only reported; the object then works with empty contents and defaults.
    if (const QString error = load(); !error.isEmpty())
        ReportFileError(error, kSender);
    const int count = ++gOpenCount;
    if (gLogOpenClose)
        WriteLog(0, QStringLiteral("Open inifile: %1 (%2)").arg(fileName_).arg(count), LOG_CREATE);
}

tOb_MemIniFile::~tOb_MemIniFile()
{
    // Saves only with autoSave and changes not yet written.
    if (autoSave_ && NeedsSaving())
        UpdateFile();
    const int count = --gOpenCount;
    if (gLogOpenClose)
        WriteLog(0, QStringLiteral("Close inifile: %1 (%2)").arg(fileName_).arg(count), LOG_DESTROY);
}

int tOb_MemIniFile::OpenCount()
{
    return gOpenCount.load();
}

void tOb_MemIniFile::SetOpenCloseLogging(bool on)
{
    gLogOpenClose = on;
}

bool tOb_MemIniFile::Changed() const
{
    QMutexLocker lock(&mutex_);
    return changed_;
}

bool tOb_MemIniFile::NeedsSaving() const
{
    QMutexLocker lock(&mutex_);
    return !changes_.empty();
}

// ---- loading ----

QString tOb_MemIniFile::load()
{
    // Everything is reset, so a reload drops unsaved changes.
    text_ = TIniText();
    changes_.clear();
    changed_ = false;
    loadFailed_ = false;

    QFile file(fileName_);
    const QFileInfo info(fileName_);
    // A missing file or one under three bytes counts as new.
    fileWasNew_ = !info.exists() || info.size() < 3;
    // A missing file is no error. Only an existing file that cannot be read sets loadFailed_, and
    // UpdateFile then refuses to overwrite it with defaults.
    if (!info.exists())
        return QString();
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        loadFailed_ = true;
        return QStringLiteral("INI-Datei kann nicht gelesen werden: %1 (%2); es gelten die Vorgaben")
            .arg(fileName_, info.isDir() ? QStringLiteral("Ordner") : file.errorString());
    }
    text_ = TIniText::Parse(file.readAll());
    return QString();
}

void tOb_MemIniFile::Reload()
{
    QString error;
    {
        QMutexLocker lock(&mutex_);
        error = load();
    }
    if (!error.isEmpty())
        ReportFileError(error, kSender); // outside the lock: the log may read the configuration
}

// ---- reading ----

QString tOb_MemIniFile::readOrWriteDefault(const QString &section, const QString &key, const QString &defaultValue)
{
    QString raw;
    if (text_.RawValue(section, key, raw))
        return TIniText::EffectiveValue(raw, commentsEnabled_);
    // An empty default is returned without being recorded.
    if (!defaultValue.isEmpty())
        record({Change::Default, section, key, defaultValue});
    return defaultValue;
}

QString tOb_MemIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue)
{
    QMutexLocker lock(&mutex_);
    return readOrWriteDefault(section, key, defaultValue);
}

int tOb_MemIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue)
{
    // The default travels as text, so a missing key stores it. Hex works: "0x1F" gives 31 and
    // "0xFFFFFFFF" gives -1 through the int cast, while bad hex gives the default. A bare "0x"
    // goes to TextToInt.
    const QString value = ReadString(section, key, QString::number(defaultValue)).trimmed();
    if (value.size() > 2 && (value.startsWith(QLatin1String("0x")) || value.startsWith(QLatin1String("0X")))) {
        bool ok = false;
        const uint hex = value.mid(2).toUInt(&ok, 16);
        return ok ? int(hex) : defaultValue;
    }
    return TextToInt(value, defaultValue);
}

double tOb_MemIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue)
{
    const QString value = ReadString(section, key, FloatToText(defaultValue));
    // A blank value gives the default.
    return value.trimmed().isEmpty() ? defaultValue : TextToFloat(value, defaultValue);
}

bool tOb_MemIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    // Any non-zero number is true, such as "2".
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool tOb_MemIniFile::SectionExists(const QString &section) const
{
    QMutexLocker lock(&mutex_);
    return text_.HasSection(section);
}

bool tOb_MemIniFile::ValueExists(const QString &section, const QString &key) const
{
    QMutexLocker lock(&mutex_);
    return text_.HasKey(section, key);
}

QStringList tOb_MemIniFile::ReadSection(const QString &section) const
{
    QMutexLocker lock(&mutex_);
    QStringList keys;
    for (const QString &line : text_.SectionLines(section)) {
        if (isKeyLine(line))
            keys.append(TIniText::LineKey(line));
    }
    return keys;
}

QStringList tOb_MemIniFile::ReadSections() const
{
    QMutexLocker lock(&mutex_);
    return text_.SectionNames();
}

QStringList tOb_MemIniFile::ReadSectionValues(const QString &section) const
{
    QMutexLocker lock(&mutex_);
    QStringList values;
    for (const QString &line : text_.SectionLines(section)) {
        if (isKeyLine(line))
            values.append(line);
    }
    return values;
}

// ---- writing ----

void tOb_MemIniFile::apply(TIniText &text, const Change &change) const
{
    // Replays a recorded change onto text freshly read from disk during a save.
    switch (change.kind) {
    case Change::Write:
        text.Write(change.section, change.key, change.value, commentsEnabled_);
        break;
    case Change::Default: // another station may have set the key meanwhile
        if (!text.HasKey(change.section, change.key))
            text.Write(change.section, change.key, change.value, commentsEnabled_);
        break;
    case Change::Delete:
        text.DeleteKey(change.section, change.key);
        break;
    case Change::Erase:
        text.EraseSection(change.section);
        break;
    }
}

// Applies a change to the memory and keeps it for the next save when it changed something.
void tOb_MemIniFile::record(const Change &change)
{
    // Only a change that TIniText reports as changing something is kept, so writing the value a
    // key already has records nothing.
    bool changes = false;
    switch (change.kind) {
    case Change::Write:
    case Change::Default:
        changes = text_.Write(change.section, change.key, change.value, commentsEnabled_);
        break;
    case Change::Delete:
        changes = text_.DeleteKey(change.section, change.key);
        break;
    case Change::Erase:
        changes = text_.EraseSection(change.section);
        break;
    }
    if (!changes)
        return;
    // A key written again needs only its last value saved.
    if (change.kind == Change::Write)
        std::erase_if(changes_, [&](const Change &earlier) {
            return (earlier.kind == Change::Write || earlier.kind == Change::Default)
                   && SameText(earlier.section, change.section) && SameText(earlier.key, change.key);
        });
    // Appended in call order, which is the order writeMerged replays them.
    changes_.push_back(change);
    changed_ = true;
}

void tOb_MemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QMutexLocker lock(&mutex_);
    record({Change::Write, section, key, value});
}

void tOb_MemIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void tOb_MemIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatToText(value));
}

void tOb_MemIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void tOb_MemIniFile::DeleteKey(const QString &section, const QString &key)
{
    QMutexLocker lock(&mutex_);
    record({Change::Delete, section, key, QString()});
}

void tOb_MemIniFile::EraseSection(const QString &section)
{
    QMutexLocker lock(&mutex_);
    record({Change::Erase, section, QString(), QString()});
}

// ---- saving ----

// The file as it is now plus this process's changes; the error text when it cannot be written.
QString tOb_MemIniFile::writeMerged()
{
    const QFileInfo info(fileName_);
    // ".<name>.lck" beside the file keeps other stations out between reading and writing.
    QLockFile fileLock(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lck"));
    fileLock.setStaleLockTime(10000); // a save takes milliseconds; a lock that old was left by a crash
    // Waits up to five seconds for the lock.
    if (!fileLock.tryLock(5000))
        return fileLock.error() == QLockFile::LockFailedError ? QStringLiteral("von einer anderen Station gesperrt")
                                                              : QStringLiteral("Sperrdatei kann nicht angelegt werden");
    // Merging starts from memory, which stands when the file no longer exists.
    TIniText merged = text_; // a file that vanished meanwhile is written from memory
    QFile file(fileName_);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        // Otherwise the current disk contents win as a base and this process's changes are
        // replayed on top.
        merged = TIniText::Parse(file.readAll());
        for (const Change &change : changes_)
            apply(merged, change);
    }
    QString error;
    if (!WriteFileAtomically(fileName_, merged.Serialise(), fileAccess_, &error))
        return error;
    // Memory now also shows other stations' values; changes are cleared only after a good write,
    // so a failed save is tried again next time.
    text_ = std::move(merged);
    changes_.clear();
    return QString();
}

bool tOb_MemIniFile::UpdateFile()
{
    QString failure;
    {
        QMutexLocker lock(&mutex_);
        // Read-only or nothing pending returns true without touching the file.
        if (readOnly_ || changes_.empty())
            return true;
        if (loadFailed_) {
            failure = QStringLiteral("INI-Datei wird nicht überschrieben, sie konnte nicht gelesen werden: ") + fileName_;
        } else {
            const QString error = writeMerged();
            if (error.isEmpty())
                return true;
            failure = QStringLiteral("INI-Datei kann nicht geschrieben werden: %1 (%2)").arg(fileName_, error);
        }
    }
    ReportFileError(failure, kSender);
    return false;
}

// ---- section filter ----

namespace {

bool matchesPattern(const QString &name, const QString &pattern)
{
    if (pattern.isEmpty() || pattern == QLatin1String("*"))
        return true;
    // Text after the first '*' is ignored: "Print*" matches "PRINTER1" as a case-insensitive
    // prefix, and a pattern without '*' must equal the whole name apart from case.
    const int star = pattern.indexOf('*');
    if (star >= 0)
        return name.startsWith(pattern.left(star), Qt::CaseInsensitive);
    return SameText(name, pattern);
}

bool matchesAny(const QString &name, const QStringList &patterns)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const QString &pattern) { return matchesPattern(name, pattern); });
}

} // namespace

QStringList ReadSettingsFilter(const tOb_MemIniFile &file, const QString &includePatterns,
                               const QString &excludePatterns)
{
    static const QString separators = QStringLiteral(",; ");
    QStringList include = Items(includePatterns, separators);
    // The empty pattern matches every name.
    if (include.isEmpty())
        include.append(QString()); // no include pattern: everything
    const QStringList exclude = Items(excludePatterns, separators);
    QStringList result;
    for (const QString &name : file.ReadSections()) {
        // A name matched by both an include and an exclude pattern is left out.
        if (matchesAny(name, include) && !matchesAny(name, exclude))
            result.append(name);
    }
    return result;
}

void ReadSettingsFilter(const tOb_MemIniFile &file, const QString &includePatterns,
                        const QString &excludePatterns, QStringList &sections)
{
    sections = ReadSettingsFilter(file, includePatterns, excludePatterns);
}
