#pragma once
// Printing and exporting with the usual dialogs (printer choice, file name); an error is shown.

class QWidget;
class QString;

namespace orvo::report {

class Report;

// False when the user cancelled or the job failed.
bool PrintWithDialog(const Report &report, QWidget *parent);
bool ExportWithDialog(const Report &report, const QString &format, QWidget *parent);

} // namespace orvo::report
