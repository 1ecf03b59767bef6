#pragma once
// INI files held in memory that keep comments, malformed lines and the order of the file.
// Sections and keys are matched without regard to case. Files are code page 1252 text; a file
// that starts with a UTF-8 byte-order mark is read as UTF-8 and written back the same way.
// Several stations share some of the files: a save writes only what this process changed, into
// the file as it is on disk then.

#include "core/Ob_Files.h"
#include "core/Ob_IniText.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <vector>

class tOb_MemIniFile
{
public:
    // Loads the file when it exists (its name is found without regard to case).
    explicit tOb_MemIniFile(const QString &fileName, bool commentsEnabled = true, bool readOnly = false,
                            bool autoSave = false);
    // With automatic saving and unsaved changes the file is written first.
    virtual ~tOb_MemIniFile();
    tOb_MemIniFile(const tOb_MemIniFile &) = delete;
    tOb_MemIniFile &operator=(const tOb_MemIniFile &) = delete;

    QString FileName() const { return fileName_; }
    bool CommentsEnabled() const { return commentsEnabled_; }
    bool ReadOnly() const { return readOnly_; }
    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool on) { autoSave_ = on; }
    // Something was changed since loading / there are changes not yet written.
    bool Changed() const;
    bool NeedsSaving() const;
    // The file did not exist or had fewer than 3 bytes when it was opened.
    bool FileWasNew() const { return fileWasNew_; }
    // The file exists but could not be read; it is then never overwritten.
    bool LoadFailed() const { return loadFailed_; }
    // Who may read the file once written (SharedSecret for files with secrets).
    void SetFileAccess(TFileAccess access) { fileAccess_ = access; }

    // The value after the first '='; with comments enabled the text before the first ';', trimmed.
    // A missing key with a non-empty default gets that default written into the file.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue);
    // "0x1F" reads as hexadecimal; the default when the value is no number.
    int ReadInteger(const QString &section, const QString &key, int defaultValue);
    // Either decimal notation, in any locale; the default when empty or no number.
    double ReadFloat(const QString &section, const QString &key, double defaultValue);
    // Integer value non-zero.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue);

    // Creates section and key when missing; keeps an inline comment at its column.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteFloat(const QString &section, const QString &key, double value);
    void WriteBool(const QString &section, const QString &key, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    // Key names of a section, in file order.
    QStringList ReadSection(const QString &section) const;
    QStringList ReadSections() const;
    // The key=value lines of a section as stored (inline comments included).
    QStringList ReadSectionValues(const QString &section) const;

    // Writes the file when it is not read-only and something changed: under a lock file, it reads
    // the file again and applies this process's changes (written keys, defaults where still
    // missing, deleted keys, erased sections) in their order, so what another station or a
    // person changed meanwhile stays. The memory then holds the file as written. A file that
    // cannot be written is reported and keeps its old content; false then, and the changes wait
    // for the next save.
    bool UpdateFile();
    // Drops the memory and reads the file again.
    void Reload();

    // Number of INI file objects alive in the process.
    static int OpenCount();
    // The "Open inifile" / "Close inifile" log lines are written only while this is on
    // (the main configuration exists).
    static void SetOpenCloseLogging(bool on);

private:
    struct Change
    {
        enum Kind { Write, Default, Delete, Erase } kind;
        QString section, key, value;
    };

    // Returns the error text when the file exists but cannot be read (reported by the caller
    // outside the lock, because the program log may read the configuration).
    QString load();
    QString readOrWriteDefault(const QString &section, const QString &key, const QString &defaultValue);
    void apply(TIniText &text, const Change &change) const;
    void record(const Change &change);
    QString writeMerged();

    mutable QMutex mutex_;
    QString fileName_;
    bool commentsEnabled_;
    bool readOnly_;
    bool autoSave_;
    bool changed_ = false;
    bool fileWasNew_ = true;
    bool loadFailed_ = false;
    TFileAccess fileAccess_ = TFileAccess::Normal;
    TIniText text_;
    std::vector<Change> changes_; // not yet written, in their order
};

// An INI file that writes itself back when it is freed (automatic saving on).
class tOb_IniFile : public tOb_MemIniFile
{
public:
    explicit tOb_IniFile(const QString &fileName, bool commentsEnabled = true, bool readOnly = false)
        : tOb_MemIniFile(fileName, commentsEnabled, readOnly, true)
    {
    }
};

// Section names matching an include pattern and no exclude pattern. Patterns are separated by
// ',', ';' or ' '; "*" matches everything, "AB*" names beginning with "AB", anything else the
// whole name; all without regard to case. No include pattern includes everything.
QStringList ReadSettingsFilter(const tOb_MemIniFile &file, const QString &includePatterns,
                               const QString &excludePatterns);
void ReadSettingsFilter(const tOb_MemIniFile &file, const QString &includePatterns,
                        const QString &excludePatterns, QStringList &sections);
