#pragma once
// The program information window ("Über OrvoWin..."): product, files and this workstation.

#include <QDialog>
#include <QList>
#include <QString>

struct TProgramInfoRow
{
    QString caption;
    QString value;
};

// The product rows come from the application's properties "CompanyName", "FileDescription",
// "LegalCopyright" and "ProductName" (the program's version information), the rest from the
// identity and the configuration.
QList<TProgramInfoRow> ProgramInfoRows();

class TOb_ProgInfoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOb_ProgInfoForm(QWidget *parent = nullptr);
};

// Modal, through the user-interface service.
void ShowProgramInfo(QWidget *owner);
