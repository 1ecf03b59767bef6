#pragma once
// Engine errors carry a number and a text, like the engine the program was written for.

#include "platform/dataset/DbTypes.h"

#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace orvo::db {

enum ErrorCode : int {
    ErrUnknown = 0,
    ErrNoCurrentRecord = 8705,
    ErrKeyViolation = 9729,
    ErrDamagedTable = 12040,
    ErrDamagedFile = 9999,
    ErrTableMissing = 10024,
    ErrLockConflict = 10229, // own kind: see DbError::isLockConflict
    ErrDatabaseBusy = 10231, // another station's long write; the caller may try again at once
    ErrNotEditing = 8708,
    ErrReadOnly = 10240,
    ErrSyntax = 10000,
    ErrCancelled = 10250,
};

class DbError : public std::runtime_error
{
public:
    DbError(int code, const QString &text, const QString &nativeCode = {});

    int code() const { return m_code; }
    QString text() const { return m_text; }
    QString nativeCode() const { return m_native; }
    bool isLockConflict() const { return m_code == ErrLockConflict; }

    // Maps a Qt SQL error of the given engine to our numbers.
    static DbError fromSql(Engine engine, const QSqlError &error, const QString &context = {});

private:
    int m_code;
    QString m_text;
    QString m_native;
};

} // namespace orvo::db
