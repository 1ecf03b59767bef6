#pragma once
// Settings page "Drucken" (tag 140): print-menu file, who may edit print menus and reports, the
// report module's user data set name and the print options.

#include "core/ui/Ob_SetupFrame.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class tOb_MemIniFile;

class TOb_SetupPrinting : public TSetupFrame
{
    Q_OBJECT
public:
    explicit TOb_SetupPrinting(tOb_MemIniFile &ini, QWidget *parent = nullptr);

    void SetValues() override;
    void UpdateView() override;
    void GetValues(bool closing) override;

    QLineEdit *ED_PrintMenus;
    QGroupBox *GB_PrintMenuEdit;  // "Druckmenü bearbeiten": administrators only
    QLineEdit *ED_DisablePrintMenuEdit;
    QCheckBox *CB_PrintMenuEditAll;
    QGroupBox *GB_ReportsEdit;    // "Reports bearbeiten": administrators only
    QLineEdit *ED_DisableReportsEdit;
    QCheckBox *CB_ReportsEditAll;
    QLineEdit *ED_UnifiedDataset;
    QCheckBox *CB_ReportPreview;
    QCheckBox *CB_ShowPrinterDialog;
    QCheckBox *CB_NoEditInPreview;

private:
    tOb_MemIniFile &ini_;
};
