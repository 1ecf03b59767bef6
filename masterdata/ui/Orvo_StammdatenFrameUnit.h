#pragma once
// The master-data window (page "Stammdaten" of the main window): the master-data list with key,
// value, description and group, and one tab per frame other units registered (postal codes,
// tiered discounts), in the order of [StammDaten] PageOrder.

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

#include <QList>
#include <QPointer>

// Hosts the registered tabs beside its own list in PageControl_B.
class TOrvo_StammdatenBaseFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    TOrvo_StammdatenBaseFrame(QWidget *parent, const QString &name, TInstanceCounter *counter);

    // ACTIVATE_TS <caption>: the tab in front, its frame the active one; SETSTAMMDATTABORDER
    // (after the master-data service wrote the list): the tabs in the stored order.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;
    void ActivateFame(const QString &name) override;

    // The captions of the tabs in their present order.
    QStringList TabCaptions() const;
    // The tabs named "TS_" + caption moved to the front in the order given.
    void ApplyTabOrder(const QStringList &captions);
    // The frame of a registered tab, none when it has none.
    TObBaseFrame *TabFrame(const QString &caption) const;

protected:
    // After InitFrame: one tab per registered table, then the stored order.
    void CreateRegisteredTabs();
    // A further tab of the window ("Repcodes").
    void AddListTab(QWidget *page, const QString &caption);
    // The user chose a tab: ACTIVATE_TS to the window when another frame becomes active.
    void tabChanged(int index);

private:
    QString captionOf(int index) const;
    void showFieldsFor(int index);

    struct Tab
    {
        QString caption;
        QPointer<TObBaseFrame> frame;
    };
    QList<Tab> tabs_;
    bool applyingOrder_ = false;
};

class TOrvo_StammdatenFrame : public TOrvo_StammdatenBaseFrame
{
    Q_OBJECT
public:
    // source: the data source of the table Stammdaten.
    TOrvo_StammdatenFrame(QWidget *parent, orvo::db::DataSource *source);
};

// The page of the main window (code 60): none when the table is not open.
TObBaseFrame *CreateStammdatenPage(QWidget *parent, const QString &caption);
