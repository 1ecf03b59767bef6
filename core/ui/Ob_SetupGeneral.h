#pragma once
// Settings page "Allgemeines" (tag 100): tab orders of the main and the master-data window,
// print-menu file, multiple start, grid layout and fonts, and the language.

#include "core/ui/Ob_SetupFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TOrderList;
class tOb_MemIniFile;

class TOb_SetupGeneral : public TSetupFrame
{
    Q_OBJECT
public:
    explicit TOb_SetupGeneral(tOb_MemIniFile &ini, QWidget *parent = nullptr);

    void SetValues() override;
    void GetValues(bool closing) override;

    TOrderList *mainTabOrder;
    TOrderList *masterDataTabOrder;
    QLineEdit *ED_PrintMenus;
    QCheckBox *CB_Mehrfachstart;
    QCheckBox *CB_AutoGridLayout;
    QComboBox *CB_FontSize;
    QComboBox *CB_GridFontSize;
    QCheckBox *CB_GridBold;
    QComboBox *CB_Language;

private:
    tOb_MemIniFile &ini_;
    int loadedLanguage_ = 0;
};

// The grid font style reads as bold when it holds the word BOLD (separators blank, '<', '>').
bool IsBoldStyle(const QString &style);
