#pragma once
// The printer of the program for this session ("Druckereinstellungen..."): reports that name no
// printer of their own print on it.

#include <QString>

class QWidget;

// Empty: the system's default printer.
QString ProgramPrinterName();
void SetProgramPrinterName(const QString &name);
// The printer dialog on the program's printer; an accepted choice becomes the program's printer.
void ShowPrinterSetup(QWidget *owner);
