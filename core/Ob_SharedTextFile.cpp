/*
 * Coordinates appends to and rewrites of one text file between processes through flock on a
 * separate "<path>.lck" file. Appenders share the lock and may run together. rewrite holds the
 * lock exclusively while it reads every line and replaces the file, so no append can land between
 * the read and the replacement.
 */
#include "core/Ob_SharedTextFile.h"

#include "core/Ob_Files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class LockFile
{
public:
    LockFile(const QString &path, int operation)
    {
        const QByteArray name = QFile::encodeName(path + QStringLiteral(".lck"));
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
        if (fd_ >= 0) {
            // The flock call is retried when a signal interrupts it. The lock is held until the
            // destructor closes the descriptor at the end of the caller's scope.
            while (::flock(fd_, operation) != 0 && errno == EINTR) {
            }
        }
    }
    ~LockFile()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

private:
    int fd_ = -1;
};

} // namespace

namespace SharedTextFile {

bool append(const QString &path, const QByteArray &bytes)
{
    LockFile lock(path, LOCK_SH);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0664);
    if (fd < 0)
        return false;
    const bool ok = WriteAllToDescriptor(fd, bytes);
    ::close(fd);
    return ok;
}

int rewrite(const QString &path, const std::function<bool(const QByteArray &line)> &keep)
{
    LockFile lock(path, LOCK_EX);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    QByteArray kept;
    int removed = 0;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        if (keep(line))
            kept += line;
        else
            ++removed;
    }
    in.close();
    // readLine keeps each line's own ending, so kept is the file minus the removed lines. The
    // count is returned only when the replacement was written.
    return WriteFileAtomically(path, kept) ? removed : -1;
}

} // namespace SharedTextFile
