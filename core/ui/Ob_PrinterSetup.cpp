/*
 * Keeps the session's printer name behind a mutex and lets the user change it in a QPrintDialog.
 * The dialog opens on the current printer and stores the choice only when accepted.
 */
#include "core/ui/Ob_PrinterSetup.h"

#include "core/ui/Ob_ModalDialog.h"

#include <QMutex>
#include <QPrintDialog>
#include <QPrinter>

namespace {
QMutex gMutex;
QString gPrinterName;
} // namespace

QString ProgramPrinterName()
{
    QMutexLocker lock(&gMutex);
    return gPrinterName;
}

void SetProgramPrinterName(const QString &name)
{
    QMutexLocker lock(&gMutex);
    gPrinterName = name;
}

void ShowPrinterSetup(QWidget *owner)
{
    QPrinter printer;
    const QString current = ProgramPrinterName();
    // An empty name leaves the QPrinter on its default printer.
    if (!current.isEmpty())
        printer.setPrinterName(current);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Druckereinstellungen"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (ExecDialog(dialog))
        SetProgramPrinterName(printer.printerName());
}
