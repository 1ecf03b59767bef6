#include "core/Ob_IniFiles.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Strings.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> gOpenCount{0};
std::atomic<bool> gLogOpenClose{false};
const QString kSender = QStringLiteral("IniFile");

// Sections and keys are compared in upper case (umlauts included).
QString upper(const QString &text)
{
    return text.toUpper();
}

// The key of a stored line: the text before its first '=', or empty when it has none.
QString lineKey(const QString &line)
{
    const int eq = line.indexOf('=');
    return eq > 0 ? line.left(eq) : QString();
}

QString lineValue(const QString &line)
{
    const int eq = line.indexOf('=');
    return eq >= 0 ? line.mid(eq + 1) : QString();
}

// A key=value line gets its key trimmed when the '=' has at least two characters before it and
// comes before any ';'. Everything else stays as it was.
QString storedLine(const QString &line)
{
    const int eq = line.indexOf('=');
    const int semicolon = line.indexOf(';');
    if (eq >= 2 && (semicolon < 0 || eq < semicolon))
        return line.left(eq).trimmed() + '=' + line.mid(eq + 1);
    return line;
}

bool isSectionLine(const QString &trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith('[') && trimmed.endsWith(']');
}

} // namespace

tOb_MemIniFile::tOb_MemIniFile(const QString &fileName, bool commentsEnabled, bool readOnly, bool autoSave)
    : fileName_(FindFileNoCase(fileName)), commentsEnabled_(commentsEnabled), readOnly_(readOnly),
      autoSave_(autoSave)
{
    if (const QString error = load(); !error.isEmpty())
        ReportFileError(error, kSender);
    const int count = ++gOpenCount;
    if (gLogOpenClose)
        WriteLog(0, QStringLiteral("Open inifile: %1 (%2)").arg(fileName_).arg(count), LOG_CREATE);
}

tOb_MemIniFile::~tOb_MemIniFile()
{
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
    return dirty_;
}

// ---- loading ----

QString tOb_MemIniFile::load()
{
    preamble_.clear();
    sections_.clear();
    sectionIndex_.clear();
    changed_ = dirty_ = false;
    loadFailed_ = false;
    utf8Bom_ = crlf_ = false;

    QFile file(fileName_);
    const QFileInfo info(fileName_);
    fileWasNew_ = !info.exists() || info.size() < 3;
    if (!info.exists())
        return QString();
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        loadFailed_ = true;
        return QStringLiteral("INI-Datei kann nicht gelesen werden: %1 (%2); es gelten die Vorgaben")
            .arg(fileName_, info.isDir() ? QStringLiteral("Ordner") : file.errorString());
    }
    const QByteArray bytes = file.readAll();
    crlf_ = bytes.contains("\r\n");
    const QString text = DecodeTextBytes(bytes, &utf8Bom_);

    Section *current = nullptr;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start <= size) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = size;
        qsizetype stop = end;
        if (stop > start && text.at(stop - 1) == '\r')
            --stop;
        const QString line = text.mid(start, stop - start);
        start = end + 1;

        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (isSectionLine(trimmed)) {
            sections_.push_back(Section{trimmed.mid(1, trimmed.size() - 2), {}, {}, false});
            const QString key = upper(sections_.back().name);
            if (!sectionIndex_.contains(key))
                sectionIndex_.insert(key, int(sections_.size() - 1));
            current = &sections_.back();
            continue;
        }
        if (current)
            current->lines.append(storedLine(line));
        else
            preamble_.append(line);
    }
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

// ---- lookup ----

tOb_MemIniFile::Section *tOb_MemIniFile::findSection(const QString &name)
{
    const auto it = sectionIndex_.constFind(upper(name));
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[size_t(it.value())];
}

const tOb_MemIniFile::Section *tOb_MemIniFile::findSection(const QString &name) const
{
    const auto it = sectionIndex_.constFind(upper(name));
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[size_t(it.value())];
}

int tOb_MemIniFile::findLine(const Section &section, const QString &key) const
{
    if (!section.indexValid) {
        section.keyIndex.clear();
        for (int i = 0; i < section.lines.size(); ++i) {
            const QString name = lineKey(section.lines.at(i));
            if (name.isEmpty())
                continue;
            const QString key = upper(name);
            if (!section.keyIndex.contains(key)) // the first line of a key wins
                section.keyIndex.insert(key, i);
        }
        section.indexValid = true;
    }
    return section.keyIndex.value(upper(key), -1);
}

void tOb_MemIniFile::rebuildSectionIndex()
{
    sectionIndex_.clear();
    for (int i = 0; i < int(sections_.size()); ++i) {
        const QString key = upper(sections_[size_t(i)].name);
        if (!sectionIndex_.contains(key))
            sectionIndex_.insert(key, i);
    }
}

QString tOb_MemIniFile::effectiveValue(const QString &rawValue) const
{
    if (!commentsEnabled_)
        return rawValue;
    const QString padded = ' ' + rawValue;
    const int semicolon = padded.indexOf(';');
    return (semicolon < 0 ? padded : padded.left(semicolon)).trimmed();
}

QString tOb_MemIniFile::readValue(const QString &section, const QString &key, bool &found) const
{
    found = false;
    const Section *s = findSection(section);
    if (!s)
        return QString();
    const int line = findLine(*s, key);
    if (line < 0)
        return QString();
    found = true;
    return effectiveValue(lineValue(s->lines.at(line)));
}

QString tOb_MemIniFile::readOrWriteDefault(const QString &section, const QString &key, const QString &defaultValue)
{
    bool found = false;
    const QString value = readValue(section, key, found);
    if (found)
        return value;
    if (!defaultValue.isEmpty())
        writeLocked(section, key, defaultValue);
    return defaultValue;
}

// ---- reading ----

QString tOb_MemIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue)
{
    QMutexLocker lock(&mutex_);
    return readOrWriteDefault(section, key, defaultValue);
}

int tOb_MemIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue)
{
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
    return value.trimmed().isEmpty() ? defaultValue : TextToFloat(value, defaultValue);
}

bool tOb_MemIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool tOb_MemIniFile::SectionExists(const QString &section) const
{
    QMutexLocker lock(&mutex_);
    return findSection(section) != nullptr;
}

bool tOb_MemIniFile::ValueExists(const QString &section, const QString &key) const
{
    QMutexLocker lock(&mutex_);
    const Section *s = findSection(section);
    return s && findLine(*s, key) >= 0;
}

QStringList tOb_MemIniFile::ReadSection(const QString &section) const
{
    QMutexLocker lock(&mutex_);
    QStringList keys;
    if (const Section *s = findSection(section)) {
        for (const QString &line : s->lines) {
            const QString key = lineKey(line);
            if (!key.trimmed().isEmpty() && !key.startsWith(';'))
                keys.append(key);
        }
    }
    return keys;
}

QStringList tOb_MemIniFile::ReadSections() const
{
    QMutexLocker lock(&mutex_);
    QStringList names;
    for (const Section &s : sections_)
        names.append(s.name);
    return names;
}

QStringList tOb_MemIniFile::ReadSectionValues(const QString &section) const
{
    QMutexLocker lock(&mutex_);
    QStringList values;
    if (const Section *s = findSection(section)) {
        for (const QString &line : s->lines) {
            const QString key = lineKey(line);
            if (!key.trimmed().isEmpty() && !key.startsWith(';'))
                values.append(line);
        }
    }
    return values;
}

// ---- writing ----

void tOb_MemIniFile::markChanged()
{
    changed_ = dirty_ = true;
}

tOb_MemIniFile::Section &tOb_MemIniFile::sectionForWriting(const QString &name)
{
    if (Section *s = findSection(name))
        return *s;
    sections_.push_back(Section{name, {}, {}, false});
    sectionIndex_.insert(upper(name), int(sections_.size() - 1));
    return sections_.back();
}

void tOb_MemIniFile::writeLocked(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionForWriting(section);
    const int index = findLine(s, key);
    if (index < 0) {
        s.lines.append(key + '=' + value);
        s.keyIndex.insert(upper(key), int(s.lines.size() - 1));
        markChanged();
        return;
    }
    const QString line = s.lines.at(index);
    const QString raw = lineValue(line);
    if (effectiveValue(raw) == effectiveValue(value))
        return;
    const QString name = lineKey(line);
    QString newLine = name + '=' + value;
    const int comment = commentsEnabled_ ? raw.indexOf(';') : -1;
    if (comment >= 0) {
        // The comment stays at its column; a longer value pushes it one blank further.
        const int column = int(name.size()) + 1 + comment;
        newLine = newLine.size() < column ? newLine.leftJustified(column) : newLine + ' ';
        newLine += raw.mid(comment);
    }
    s.lines[index] = newLine;
    markChanged();
}

void tOb_MemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QMutexLocker lock(&mutex_);
    writeLocked(section, key, value);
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
    Section *s = findSection(section);
    if (!s)
        return;
    const QString wanted = upper(key);
    const qsizetype removed = s->lines.removeIf([&](const QString &line) {
        const QString name = lineKey(line);
        return !name.isEmpty() && upper(name) == wanted;
    });
    if (removed > 0) {
        s->indexValid = false;
        markChanged();
    }
}

void tOb_MemIniFile::EraseSection(const QString &section)
{
    QMutexLocker lock(&mutex_);
    const QString wanted = upper(section);
    const auto before = sections_.size();
    std::erase_if(sections_, [&](const Section &s) { return upper(s.name) == wanted; });
    if (sections_.size() != before) {
        rebuildSectionIndex();
        markChanged();
    }
}

// ---- saving ----

QByteArray tOb_MemIniFile::serialise() const
{
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString &line : preamble_)
        text += line + eol;
    for (const Section &s : sections_) {
        text += '[' + s.name + ']' + eol;
        for (const QString &line : s.lines)
            text += line + eol;
        text += eol;
    }
    return EncodeTextBytes(text, utf8Bom_);
}

bool tOb_MemIniFile::UpdateFile()
{
    QString failure;
    {
        QMutexLocker lock(&mutex_);
        if (readOnly_ || !dirty_)
            return true;
        if (loadFailed_) {
            failure = QStringLiteral("INI-Datei wird nicht überschrieben, sie konnte nicht gelesen werden: ") + fileName_;
        } else {
            QString error;
            if (WriteFileAtomically(fileName_, serialise(), newFileAccess_, &error)) {
                dirty_ = false;
                return true;
            }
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
    if (include.isEmpty())
        include.append(QString()); // no include pattern: everything
    const QStringList exclude = Items(excludePatterns, separators);
    QStringList result;
    for (const QString &name : file.ReadSections()) {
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
