#pragma once
// Small value types of the report engine: results, error kinds and format settings.

#include "platform/dataset/DisplayFormat.h"

#include <QString>
#include <QStringList>

class QLocale;

namespace orvo::report {

// Number of the program message for a report file that cannot be loaded.
constexpr int kErrFileNotLoaded = 1000;

enum class ErrorKind {
    None,
    FileNotLoaded, // code kErrFileNotLoaded, data: the file name
    FileNotSaved,
    Script,         // a script or expression failed
    ScriptTimeout,  // a script ran too long and was interrupted
    Data,           // a data set or field is missing
    Layout,         // an object cannot be laid out (bad barcode data, invalid QR-bill)
    UnknownFormat,  // an export format the engine does not write
    Export,
    Print,
    PageRange,
};

// Outcome of an operation: success, or what went wrong in words a user can act on.
struct ReportResult
{
    ErrorKind kind = ErrorKind::None;
    QString text; // German message
    QString data; // the file, format or object the message is about

    bool ok() const { return kind == ErrorKind::None; }
    explicit operator bool() const { return ok(); }
    int code() const { return kind == ErrorKind::FileNotLoaded ? kErrFileNotLoaded : 0; }

    static ReportResult success() { return {}; }
    static ReportResult failure(ErrorKind kind, const QString &text, const QString &data = {})
    {
        return ReportResult{kind, text, data};
    }
};

// How values are written into texts: the program hands in its own settings,
// otherwise the separators follow the system locale.
struct FormatSettings : orvo::db::FormatSymbols
{
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy"); // format letters as in #D
    QString timeFormat = QStringLiteral("hh:nn");
    QString currency;                 // appended by %m

    static FormatSettings fromSystemLocale();
    static FormatSettings fromLocale(const QLocale &locale);
};

} // namespace orvo::report
