#pragma once
// The sales-price window ("VK-Preise"): the tier prices of one article for each customer group
// at the quantity or weight steps, as amounts or in percent. One window at a time; a new
// request refills it; closing frees it. The opener is created at start, so the article window
// (another subsystem) and command lines reach it by command.

#include "core/Ob_BaseDatamodul.h"
#include "core/ui/Ob_BaseForm.h"
#include "core/ui/Ob_BaseFrame.h"
#include "sales/Orvo_PreisstaffelQuelle.h"
#include "sales/Orvo_StaffelSuche.h"
#include "sales/Orvo_VKPreise.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

class TOrvo_ZePreisFrameObBaseFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    explicit TOrvo_ZePreisFrameObBaseFrame(QWidget *parent = nullptr);

    void SetTabelle(const orvo::sales::VKPreisTabelle &tabelle);
    // The cells as shown, one ';'-joined line per group (the header not included).
    QStringList ShownLines() const;

    QTreeWidget *ListView = nullptr;
    QCheckBox *CB_Prozent = nullptr;
    QPushButton *Btn_Schliessen = nullptr;

private:
    void showLines();

    orvo::sales::VKPreisTabelle tabelle_;
};

class TTPreisForm : public TBaseForm
{
    Q_OBJECT
public:
    static TTPreisForm *Instance();
    static TTPreisForm *Zeige(const QString &artikelNummer, const orvo::sales::VKPreisTabelle &tabelle);

    TOrvo_ZePreisFrameObBaseFrame *Frame() const { return frame_; }

private:
    TTPreisForm();
    TOrvo_ZePreisFrameObBaseFrame *frame_;
};

class TOrvo_VKPreisOeffner : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    TOrvo_VKPreisOeffner(orvo::db::Database &database, const orvo::sales::VerkaufEinstellungen &einstellungen);
    ~TOrvo_VKPreisOeffner() override;

    // ZEIGEN article;tier key;unit;list price opens or refills the window; AKTUALISIEREN with
    // the same refills it only while it is open.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    orvo::sales::VKPreisTabelle Tabelle(const QString &params);

private:
    orvo::sales::DbStaffelQuelle m_quelle;
    orvo::sales::StaffelSuche m_suche;
    orvo::sales::VerkaufEinstellungen m_einstellungen;
};
