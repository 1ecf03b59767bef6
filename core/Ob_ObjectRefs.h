#pragma once
// Object references inside command texts: ':' followed by 8 upper-case hexadecimal digits.
// The digits are a handle into a registry of live objects, never an address: a reference to
// an unknown or destroyed object (or one made by another process) yields none.

#include <QObject>
#include <QString>

QString ObjectRef(QObject *object);
QObject *RefToObject(const QString &text);

template <typename T>
T *RefToObject(const QString &text)
{
    return qobject_cast<T *>(RefToObject(text));
}
