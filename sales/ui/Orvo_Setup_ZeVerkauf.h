#pragma once
// Settings page "Verkauf" (tag 1000): the sales rules (addresses, data links, status lists,
// shipping goods groups), prices and rounding, and on its second tab the stock settings. The
// order rules' keys are saved through the rules handler, the others written directly.

#include "core/ui/Ob_SetupFrame.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TETVerkauf;
class tOb_MemIniFile;

class TSetup_ZeVerkauf : public TSetupFrame
{
    Q_OBJECT
public:
    // regeln: the order rules handler, none when the program runs without it.
    TSetup_ZeVerkauf(tOb_MemIniFile &ini, TETVerkauf *regeln, QWidget *parent = nullptr);

    void SetValues() override;
    void GetValues(bool closing) override;

    // One edited setting: a line edit or a check box.
    struct Eintrag
    {
        QString section, key, vorgabe;
        QLineEdit *text = nullptr;
        QCheckBox *schalter = nullptr;
        bool regel = false; // kept by the order rules handler
    };
    const QList<Eintrag> &Eintraege() const { return m_eintraege; }
    QRadioButton *RB_NichtRunden, *RB_Runden10, *RB_Runden05;

private:
    void waehleExportOrdner();

    tOb_MemIniFile &m_ini;
    TETVerkauf *m_regeln;
    QList<Eintrag> m_eintraege;
    QLineEdit *m_exportOrdner = nullptr;
};
