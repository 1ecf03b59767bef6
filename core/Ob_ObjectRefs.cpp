/*
 * Maps live QObjects to nonzero 32-bit handles written as ':' plus eight upper-case hex digits,
 * and maps them back. ObjectRegistry keeps both directions in two hashes under one mutex. The
 * first ObjectRef for an object assigns a handle and hooks destroyed so the entry is dropped when
 * the object dies. After that, RefToObject returns nullptr for that text.
 */
#include "core/Ob_ObjectRefs.h"

#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

namespace {

class ObjectRegistry
{
public:
    QString refFor(QObject *object)
    {
        QMutexLocker lock(&mutex_);
        auto it = handleOf_.constFind(object);
        quint32 handle;
        if (it != handleOf_.constEnd()) {
            handle = it.value();
        } else {
            do {
                handle = next_++;
            } while (handle == 0 || objectOf_.contains(handle));
            handleOf_.insert(object, handle);
            objectOf_.insert(handle, object);
            // The lambda captures this, which stays valid because the registry is never deleted.
            QObject::connect(object, &QObject::destroyed, [this, object] { forget(object); });
        }
        // Handle 0x1a2b gives ":00001A2B".
        return QStringLiteral(":%1").arg(handle, 8, 16, QLatin1Char('0')).toUpper();
    }

    QObject *objectFor(quint32 handle)
    {
        QMutexLocker lock(&mutex_);
        return objectOf_.value(handle, nullptr);
    }

private:
    void forget(QObject *object)
    {
        QMutexLocker lock(&mutex_);
        const quint32 handle = handleOf_.take(object);
        objectOf_.remove(handle);
    }

    QMutex mutex_;
    QHash<QObject *, quint32> handleOf_;
    QHash<quint32, QObject *> objectOf_;
    // A random start keeps references of other processes from matching ours.
    quint32 next_ = QRandomGenerator::global()->generate();
};

ObjectRegistry &registry()
{
    // Never destroyed: objects may still die after static destruction began.
    static ObjectRegistry *instance = new ObjectRegistry;
    return *instance;
}

} // namespace

QString ObjectRef(QObject *object)
{
    if (!object)
        return QStringLiteral(":00000000");
    return registry().refFor(object);
}

QObject *RefToObject(const QString &text)
{
    const QString t = text.trimmed();
    // Only the exact nine-character form is accepted after trimming; anything else yields nullptr.
    if (t.size() != 9 || t.at(0) != ':')
        return nullptr;
    bool ok = false;
    const quint32 handle = t.mid(1).toUInt(&ok, 16);
    if (!ok || handle == 0)
        return nullptr;
    return registry().objectFor(handle);
}
