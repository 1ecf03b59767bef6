#pragma once
// Text files that several processes (workstations) append to at the same time.
// Appends take a shared lock on a lock file beside the text file and write each line with one
// O_APPEND write; a rewrite takes the exclusive lock, writes a temporary file and renames it
// over the old one, so no appended line is lost and no reader sees a half-written file.

#include <QByteArray>
#include <QString>
#include <functional>

namespace SharedTextFile {

// Appends bytes (one or more whole lines); false when the file cannot be opened or written.
bool append(const QString &path, const QByteArray &bytes);

// Keeps the lines for which keep returns true. Returns the number of lines removed, -1 on failure.
int rewrite(const QString &path, const std::function<bool(const QByteArray &line)> &keep);

} // namespace SharedTextFile
