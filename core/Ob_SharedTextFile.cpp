#include "core/Ob_SharedTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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

bool writeAll(int fd, const QByteArray &bytes)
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

} // namespace

namespace SharedTextFile {

bool append(const QString &path, const QByteArray &bytes)
{
    LockFile lock(path, LOCK_SH);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0664);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, bytes);
    ::close(fd);
    return ok;
}

int rewrite(const QString &path, const std::function<bool(const QByteArray &line)> &keep)
{
    LockFile lock(path, LOCK_EX);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    QTemporaryFile out(QFileInfo(path).absolutePath() + QStringLiteral("/.purge_XXXXXX"));
    if (!out.open())
        return -1;
    int removed = 0;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        if (keep(line)) {
            if (out.write(line) != line.size())
                return -1;
        } else {
            ++removed;
        }
    }
    in.close();
    out.setPermissions(QFileInfo(path).permissions());
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return -1;
    out.close();
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return -1;
    out.setAutoRemove(false);
    return removed;
}

} // namespace SharedTextFile
