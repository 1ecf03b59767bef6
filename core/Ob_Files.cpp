/*
 * Reads and writes the program's files on a case-sensitive file system. Names go through
 * NormalizePath or FindFileNoCase, and text is code page 1252 unless a UTF-8 byte-order mark leads
 * it. Every whole-file write ends in WriteFileAtomically, which fills a hidden temporary beside
 * the target, syncs it, gives it its final mode and renames it over the target;
 * RemoveStaleTemporaryFiles clears temporaries a killed process left. TTextFile moves between
 * Closed, Read, Append and New: a file written anew is buffered in memory and only reaches the
 * disk through WriteFileAtomically when Close runs.
 */
#include "core/Ob_Files.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_ReportHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ORVO_VERSION_TEXT
// Used when the build defines no version; ProgramVersionText pads or cuts any value to four
// dot-separated parts.
#define ORVO_VERSION_TEXT "0.0.0.0"
#endif

namespace {

// Compared against the start of a file by DecodeTextBytes and TTextFile::Open, and put in front of
// the text by EncodeTextBytes.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QString kSender = QStringLiteral("Files");

QString errnoText()
{
    // Must run right after the failing call, before another call can overwrite errno;
    // WriteFileAtomically captures it into writeError before close for that reason.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The process umask without changing it (umask() itself would race with other threads).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // The "Umask:" value is octal, so "0022" gives 022.
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    // Fallback when the file cannot be read or has no such line; a new file then gets 0644.
    return 022;
}

// Secrets get the same mode on every write, whatever the file had before.
mode_t targetMode(const QString &target, TFileAccess access)
{
    // Other files keep all permission bits of the existing file (stat follows links), and a new
    // file gets 0666 less the umask, so umask 027 gives 0640.
    if (access == TFileAccess::SharedSecret)
        return 0660;
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        return st.st_mode & 07777;
    return 0666 & ~currentUmask();
}

} // namespace

// write may take fewer bytes than asked, so the loop advances the pointer and the count until
// nothing is left. EINTR retries the same chunk, any other error returns false with errno kept for
// the caller, and an empty array returns true without calling write.
bool WriteAllToDescriptor(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

namespace {

// UTF-8 after the byte-order mark was taken off: a U+FEFF still in front is text.
QString utf8Text(QByteArrayView bytes)
{
    // ConvertInitialBom keeps a leading U+FEFF as a character instead of dropping it; the caller
    // already removed the real mark, so a second one stays text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

QString stripExtension(const QString &name)
{
    const int dot = name.lastIndexOf('.');
    // dot > 0 keeps a name such as ".profile" whole; "a.b.ini" becomes "a.b".
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

// ---- text encoding ----

QString DecodeTextBytes(const QByteArray &bytes, bool *utf8Bom)
{
    // utf8Bom lets a caller write the text back in the same form through EncodeTextBytes.
    const bool bom = bytes.startsWith(kUtf8Bom);
    if (utf8Bom)
        *utf8Bom = bom;
    if (!bom)
        return FromCp1252(bytes);
    // Only the three mark bytes are sliced off; the rest is decoded as UTF-8.
    return utf8Text(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
}

QByteArray EncodeTextBytes(const QString &text, bool utf8Bom)
{
    return utf8Bom ? kUtf8Bom + text.toUtf8() : ToCp1252(text);
}

// ---- atomic writing ----

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, TFileAccess access, QString *error)
{
    // Stores the reason when the caller asked for one and returns false, so each failure path is a
    // single return.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QString target = NormalizePath(path);
    const QFileInfo linkInfo(target);
    // Renaming onto the link would replace it with a plain file, so the write goes to the file it
    // points at; the temporary then sits in that file's folder, which keeps the rename inside one
    // folder.
    if (linkInfo.isSymLink() && !linkInfo.symLinkTarget().isEmpty())
        target = linkInfo.symLinkTarget(); // write through the link, keep the link itself
    const QFileInfo info(target);

    // Taken before the temporary exists, so the mode of the old target is what gets copied.
    const mode_t mode = targetMode(target, access);

    // Same folder as the target, so rename stays within one file system. mkostemp replaces the six
    // X with unique letters and digits, which is the form RemoveStaleTemporaryFiles looks for.
    QByteArray tempName = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                            + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC); // created 0600: secrets never readable on the way
    if (fd < 0)
        return fail(QStringLiteral("temporary file: ") + errnoText());
    // Order matters: all bytes, then fsync so the data is on disk before the rename makes it
    // visible, then the final mode. The && stops at the first failing step, leaving its errno for
    // writeError.
    const bool written = WriteAllToDescriptor(fd, bytes) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
    const QString writeError = written ? QString() : errnoText();
    // close runs in every case so the descriptor never leaks; a failed close after a good write
    // reports close's own errno. The temporary is removed, so no partial file remains.
    if (::close(fd) != 0 || !written) {
        ::unlink(tempName.constData());
        return fail(writeError.isEmpty() ? errnoText() : writeError);
    }
    // rename swaps the target in one step; on failure the temporary goes and the old target stays
    // as it was.
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = errnoText();
        ::unlink(tempName.constData());
        return fail(why);
    }
    // Make the rename itself durable.
    const int dirFd = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder records the new entry itself; its failure is ignored because the file is
    // already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Only ".<name>." followed by exactly six letters or digits matches. For "A.INI", ".A.INI.k3Zq9T"
// can go, but the lock ".A.INI.lck" cannot, since "lck" has three characters.
int RemoveStaleTemporaryFiles(const QString &path)
{
    const QFileInfo info(NormalizePath(path));
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".");
    static const QRegularExpression suffix(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-60);
    int removed = 0;
    const QDir dir(info.absolutePath());
    // QDir::Hidden is needed because every temporary name starts with '.'.
    for (const QFileInfo &candidate : dir.entryInfoList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden)) {
        // Links are skipped, and so is anything touched within the last 60 seconds.
        if (candidate.isSymLink() || !suffix.match(candidate.fileName().mid(prefix.size())).hasMatch()
            || candidate.lastModified() >= staleBefore)
            continue;
        if (QFile::remove(candidate.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

void ReportFileError(const QString &text, const QString &sender)
{
    ReportError(text, sender);
}

// ---- text files ----

TTextFile::TTextFile() = default;

// A file written anew is committed here if Close was not called; errors are then only reported,
// not returned.
TTextFile::~TTextFile()
{
    Close();
}

bool TTextFile::Open(const QString &name, bool forWriting, bool create)
{
    // Closing first commits or releases whatever this object had open before.
    Close();
    failed_ = false;
    utf8_ = false;
    const QString path = FindFileNoCase(name);
    const bool exists = QFileInfo(path).isFile();
    // Appending needs an existing file and create false; every other write request starts a new
    // file.
    if (forWriting && exists && !create) {
        file_.setFileName(path);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        mode_ = Mode::Append;
        return true;
    }
    if (forWriting) {
        const QFileInfo folder(QFileInfo(path).absolutePath());
        // Nothing is written until Close, so the folder and name are checked now, letting a bad
        // target fail at Open instead of at commit time.
        if (!folder.isDir() || !folder.isWritable() || QFileInfo(path).isDir())
            return false;
        newName_ = path;
        buffer_.clear();
        mode_ = Mode::New;
        return true;
    }
    // Reading with create first makes a missing file as an empty one.
    if (!exists && create && !WriteFileAtomically(path, QByteArray()))
        return false;
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    // peek consumes nothing, so the mark is skipped only when present; only reading uses utf8_,
    // since writing is always code page 1252.
    utf8_ = file_.peek(kUtf8Bom.size()) == kUtf8Bom;
    if (utf8_)
        file_.skip(kUtf8Bom.size());
    mode_ = Mode::Read;
    return true;
}

bool TTextFile::IsOpen() const
{
    return mode_ != Mode::Closed;
}

QString TTextFile::FileName() const
{
    // A new file has no open QFile yet, so its name comes from newName_.
    return mode_ == Mode::New ? newName_ : file_.fileName();
}

bool TTextFile::AtEnd() const
{
    // Any mode but Read counts as at end, so a read loop on a file opened for writing stops at
    // once.
    return mode_ != Mode::Read || file_.atEnd();
}

QString TTextFile::ReadLine()
{
    if (mode_ != Mode::Read)
        return QString();
    QByteArray line = file_.readLine();
    // readLine keeps the line end; stripping every trailing '\r' and '\n' turns "a\r\n" into "a".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return utf8_ ? utf8Text(line) : FromCp1252(line);
}

bool TTextFile::Write(const QString &text)
{
    // New mode only buffers and cannot fail. In Append, a short write fails, as does writing in
    // Read or Closed mode. Every failure sets failed_, so Close returns false later even when its
    // own step succeeds.
    const QByteArray bytes = ToCp1252(text);
    if (mode_ == Mode::New) {
        buffer_ += bytes;
        return true;
    }
    if (mode_ != Mode::Append || file_.write(bytes) != bytes.size()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TTextFile::WriteLine(const QString &line)
{
    // Lines end with a lone '\n'.
    return Write(line + '\n');
}

bool TTextFile::Close()
{
    // Starts from failed_, so an earlier Write failure is reported here.
    bool ok = !failed_;
    QString error;
    if (mode_ == Mode::New) {
        // The call comes before "&& ok" so the buffer is committed even when ok is already false.
        ok = WriteFileAtomically(newName_, buffer_, TFileAccess::Normal, &error) && ok;
        buffer_.clear();
    } else if (mode_ == Mode::Append) {
        ok = file_.flush() && ok;
        // Read before close, which would reset the error.
        error = file_.errorString();
        file_.close();
    } else if (mode_ == Mode::Read) {
        file_.close();
    }
    // Runs before mode_ is reset, so FileName still returns newName_ for a new file.
    if (!ok)
        ReportFileError(QStringLiteral("Datei kann nicht geschrieben werden: ") + FileName() + QStringLiteral(" (")
                            + error + ')',
                        kSender);
    // After the reset, a second Close and the destructor do nothing and return true.
    mode_ = Mode::Closed;
    failed_ = false;
    return ok;
}

bool OpenTextFile(TTextFile &file, const QString &name, bool forWriting, int messageNumber, bool create)
{
    if (file.Open(name, forWriting, create))
        return true;
    // Zero means no message box; the box shows the normalized name the caller gave.
    if (messageNumber != 0)
        ReportBox(TMsgKind::Error, messageNumber, NormalizePath(name));
    return false;
}

void WarnMissingTextFile(const QString &name)
{
    ReportBox(TMsgKind::Warning, 0, QStringLiteral("LoadTextFile: ") + name + QStringLiteral(" not found!"));
}

QStringList LoadTextFile(const QString &name, bool warn)
{
    const QString path = FindFileNoCase(name);
    QFile file(path);
    // A missing file gives an empty list; the warning appears only with warn.
    if (!file.exists()) {
        if (warn)
            WarnMissingTextFile(name);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFileError(QStringLiteral("Datei kann nicht gelesen werden: ") + path + QStringLiteral(" (")
                            + file.errorString() + ')',
                        kSender);
        return {};
    }
    QString text = DecodeTextBytes(file.readAll());
    // CRLF becomes LF, and one trailing line end is dropped. "a\nb\n" gives ["a","b"], "a\n\n"
    // gives ["a",""], and an empty file or one holding only "\n" gives an empty list.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith('\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split('\n');
}

// ---- folders and listings ----

bool ForceDirectories(const QString &path)
{
    const QString normalized = NormalizePath(path);
    if (normalized.isEmpty())
        return false;
    // SkipEmptyParts makes "a//b" and a trailing '/' harmless; a leading '/' survives through the
    // initial current.
    const QStringList parts = normalized.split('/', Qt::SkipEmptyParts);
    QString current = normalized.startsWith('/') ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        // One folder at a time, so "orvodata\\New" finds an existing "ORVODATA".
        const QString next =
            FindFileNoCase(current.isEmpty() ? part : (current.endsWith('/') ? current : current + '/') + part);
        const QFileInfo info(next);
        // mkdir creates one level; a file with the folder's name fails the next check.
        if (!info.exists() && !QDir().mkdir(next))
            return false;
        if (!QFileInfo(next).isDir())
            return false;
        // The next part is looked up under the name actually found, in its real case.
        current = next;
    }
    // A path of only "/" skips the loop and succeeds when the root is a folder.
    return QFileInfo(current.isEmpty() ? QStringLiteral(".") : current).isDir();
}

int ListFiles(QStringList &list, const QString &mask, unsigned flags, const QString &firstLine)
{
    if (!(flags & LF_KEEPLIST))
        list.clear();
    if (!firstLine.isEmpty())
        list.append(firstLine);

    const QString normalized = NormalizePath(mask);
    const int slash = normalized.lastIndexOf('/');
    // folder keeps its trailing '/', so LF_WITHPATH can prepend it as is; "Data\\*.ini" gives
    // folder "Data/" and pattern "*.ini".
    const QString folder = slash >= 0 ? normalized.left(slash + 1) : QString();
    QString pattern = slash >= 0 ? normalized.mid(slash + 1) : normalized;
    // For QDir, "*.*" would require a dot in the name.
    if (pattern.isEmpty() || pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*"); // "*.*" also matches names without extension

    // AllEntries also lists folders; System adds special files such as sockets.
    QDir::Filters filters = QDir::AllEntries | QDir::System;
    if (flags & LF_NODOTS)
        filters |= QDir::NoDotAndDotDot;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : FindFileNoCase(folder));
    const QStringList names = dir.entryList({pattern}, filters, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        QString entry = (flags & LF_NOEXT) ? stripExtension(name) : name;
        if (flags & LF_WITHPATH)
            entry.prepend(folder);
        list.append(entry);
    }
    // Counts only the names found, not firstLine or entries kept by LF_KEEPLIST.
    return int(names.size());
}

// ---- files and the program ----

qint64 FileSize(const QString &name)
{
    const QFileInfo info(FindFileNoCase(name));
    // A folder also gives -1.
    return info.isFile() ? info.size() : -1;
}

QString ProgramVersionText()
{
    QStringList parts = QString::fromLatin1(ORVO_VERSION_TEXT).split('.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join('.');
}

QString FileVersionText(const QString &name)
{
    // Canonical paths are compared after links are resolved; a missing file has an empty canonical
    // path and gives empty text.
    const QString file = QFileInfo(FindFileNoCase(name)).canonicalFilePath();
    if (file.isEmpty() || file != QFileInfo(ExecutablePath()).canonicalFilePath())
        return QString();
    return ProgramVersionText();
}

QString ExecutablePath()
{
    // applicationFilePath needs an application object; before one exists, the /proc/self/exe link
    // is resolved.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}
