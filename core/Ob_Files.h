#pragma once
// Small file helpers. File names may use '\\' as folder separator; names of existing files
// are found without regard to case. Text files are 8-bit code page 1252 (a UTF-8 file with a
// byte-order mark is read as UTF-8). Nothing here raises: failures give false, empty or -1.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// ---- text encoding ----
// Decodes file bytes: UTF-8 after a byte-order mark, otherwise code page 1252.
QString DecodeTextBytes(const QByteArray &bytes, bool *utf8Bom = nullptr);
// Encodes text for a file; with utf8Bom the result starts with the byte-order mark.
QByteArray EncodeTextBytes(const QString &text, bool utf8Bom = false);

// ---- writing without ever leaving a half-written file ----
enum class TFileAccess {
    Normal,       // an existing file keeps its permissions, a new one gets 0666 less the umask
    SharedSecret, // readable and writable by owner and group, nothing for others, on every write
                  // (files with secrets that the stations of the firm share)
};
// Writes bytes into a temporary file beside path (".<name>.XXXXXX") and renames it over the old
// file, so readers see either the old or the new content. On failure the old file is untouched
// and error (when given) says why.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, TFileAccess access = TFileAccess::Normal,
                         QString *error = nullptr);
// Removes temporary files of WriteFileAtomically for path that a killed process left behind
// (older than a minute, so a save running right now on another station is not disturbed).
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const QString &path);

// Writes all bytes to an open file descriptor (retrying short and interrupted writes).
bool WriteAllToDescriptor(int fd, const QByteArray &bytes);

// A file that could not be read or written: trace line (ERROR) and program log.
void ReportFileError(const QString &text, const QString &sender);

// ---- text files ----
// An open text file in code page 1252. A file opened to be written anew is committed
// atomically by Close (or by the destructor); an appended file is appended in place.
class TTextFile
{
public:
    TTextFile();
    ~TTextFile();
    TTextFile(const TTextFile &) = delete;
    TTextFile &operator=(const TTextFile &) = delete;

    // See OpenTextFile; no message box.
    bool Open(const QString &name, bool forWriting, bool create);
    bool IsOpen() const;
    QString FileName() const;
    bool AtEnd() const;
    // The next line without its line end.
    QString ReadLine();
    bool Write(const QString &text);
    bool WriteLine(const QString &line);
    // Commits a new file; false when anything could not be written (reported).
    bool Close();

private:
    enum class Mode { Closed, Read, Append, New };
    Mode mode_ = Mode::Closed;
    QFile file_;        // read or append
    QString newName_;   // a file written anew goes to disk in one piece on Close
    QByteArray buffer_;
    bool failed_ = false;
    bool utf8_ = false;
};

// For writing: appends when the file exists and create is false, otherwise writes it anew.
// For reading: with create, a missing file is first created empty. On failure and with a message
// number, an error box shows that message with the file name.
bool OpenTextFile(TTextFile &file, const QString &name, bool forWriting, int messageNumber = 0,
                  bool create = false);

// The lines of a text file; a missing file with warn shows "LoadTextFile: <name> not found!".
QStringList LoadTextFile(const QString &name, bool warn = true);
// That warning, for callers that report a missing file later.
void WarnMissingTextFile(const QString &name);

// ---- folders and listings ----
// Creates every missing folder of the path; true when the folder exists afterwards.
bool ForceDirectories(const QString &path);

enum TListFilesFlag : unsigned {
    LF_KEEPLIST = 1,  // add to the list instead of clearing it first
    LF_NODOTS = 2,    // skip "." and ".."
    LF_WITHPATH = 4,  // names with their folder
    LF_NOEXT = 8,     // names without extension
};
// Fills list with the names of the entries matching mask ("folder\\*.ini", '*' and '?',
// without regard to case), sorted by name; firstLine (when not empty) goes first.
// Returns the number of names found.
int ListFiles(QStringList &list, const QString &mask, unsigned flags = LF_NODOTS,
              const QString &firstLine = QString());

// ---- files and the program ----
// Size in bytes, or -1 (all bits set) when the file is missing.
qint64 FileSize(const QString &name);
// "major.minor.release.build"; ELF files carry no version resource, so only the running
// program has one (from the build); other files give an empty text.
QString FileVersionText(const QString &name);
// The version of the running program as built ("1.0.0.0").
QString ProgramVersionText();
// Full path of the running program.
QString ExecutablePath();
