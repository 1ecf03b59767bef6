/*
 * Wraps printing and exporting of a report in the standard Qt dialogs and shows failures in a
 * warning box. Both functions return whether the job went through.
 */
#include "platform/reportui/OutputDialogs.h"

#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportPrint.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace orvo::report {

bool PrintWithDialog(const Report &report, QWidget *parent)
{
    PrintOptions options;
    options.showDialog = true;
    // The printer dialog is handed to the print code as a callback that runs on the printer it
    // sets up. Cancelling makes the callback return false.
    options.dialog = [parent](QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Drucken"));
        return dialog.exec() == QDialog::Accepted;
    };
    const ReportResult r = report.print(options);
    // Errors of kind Print get no warning box here. Every other failure is shown with its text.
    if (!r && r.kind != ErrorKind::Print)
        QMessageBox::warning(parent, QStringLiteral("Drucken"), r.text);
    return r.ok();
}

bool ExportWithDialog(const Report &report, const QString &format, QWidget *parent)
{
    const QString extension = format.toLower();
    // The suggested name comes from the report's file name, or from its display name when there is
    // none, with the lower-cased format forced on as the extension. For example, format PDF
    // filters *.pdf.
    const QString suggestion = ForceExtension(report.fileName.isEmpty() ? report.displayName() : report.fileName, extension);
    const QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportieren als %1").arg(format), suggestion,
                                                      QStringLiteral("%1 (*.%2)").arg(format, extension));
    // An empty name means the file dialog was cancelled, so nothing is exported.
    if (file.isEmpty())
        return false;
    const ReportResult r = report.exportTo({format, file, QString()});
    if (!r)
        QMessageBox::warning(parent, QStringLiteral("Exportieren"), r.text);
    return r.ok();
}

} // namespace orvo::report
