#pragma once
// Settings page "OrvoWin / Allgemeines" (tag 1010): editing options of the data windows and the
// currency symbol.

#include "core/ui/Ob_SetupFrame.h"

class QCheckBox;
class QLineEdit;
class tOb_MemIniFile;

class TOb_SetupORVOGeneralFrame : public TSetupFrame
{
    Q_OBJECT
public:
    explicit TOb_SetupORVOGeneralFrame(tOb_MemIniFile &ini, QWidget *parent = nullptr);

    void SetValues() override;
    // Writes the five flags and the currency at once and makes them the program's settings.
    void GetValues(bool closing) override;

    QCheckBox *CB_CancelEmptyInsert;
    QCheckBox *CB_ClearSearchMask;
    QCheckBox *CB_VollTextSuche;
    QCheckBox *CB_EnableF1;
    QCheckBox *CB_AutoCurrency;
    QLineEdit *ED_Currency;

private:
    void showCurrencyMode();

    tOb_MemIniFile &ini_;
    QString storedCurrency_;
};
