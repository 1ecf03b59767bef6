#pragma once
// The sales order rules handler ("ET-VERKAUF"): the order rules on the order data set, with no
// window needed; the sales order window binds its own data set when it opens. Besides the rules
// it copies addresses into an order and computes and stores an order's sums and totals.
// Automation commands: LOCATEAUFTRAG makes an order current, BERECHNESUMMEN recomputes it.

#include "sales/Orvo_Auftragssummen.h"
#include "sales/Orvo_DataHelper.h"

class QObject;

class TETVerkauf : public tDataHelper
{
public:
    TETVerkauf(TDBM &dbm, const orvo::sales::VerkaufEinstellungen &einstellungen, orvo::db::DataSource *auftraege);
    ~TETVerkauf() override;

    QString GetHelpText() const override;

    // The window's order data set; its table's decimals are read.
    void BindeDatenquelle(orvo::db::DataSource *quelle);
    // The delivery address after a change of feld (or always with force): from the address
    // file when the customer has a delivery address there, else the order's invoice address.
    bool setzeLieferAdresseET(orvo::db::DataSet *auftrag, const QString &feld, bool force, QObject *fenster = nullptr);
    // LOCATEAUFTRAG: the order becomes current in the bound data set.
    bool LocateAuftrag(const QString &auftragNummer);
    // The sums of the positions and the totals, set and stored in one edit of the current order
    // (an order with a backorder moves to "ET" first). None when nothing was stored.
    std::optional<orvo::sales::AuftragsTotale> BerechneSummen(orvo::db::DataSet *auftrag);
    // The sums of the order's stored positions (as seen inside the caller's transaction).
    orvo::sales::PositionsSummen SummiereGespeichertePositionen(const QString &auftragNummer, double mwstSatz);

protected:
    bool Befehl(const QString &command, const QString &params, QString &result) override;

private:
    double StammSkonto() const;
    bool KopiereDatenLink(orvo::db::DataSet *adresse, orvo::db::DataSet *auftrag, const QString &link);
    bool KopiereRechnungsAdresse(orvo::db::DataSet *auftrag);
};

// The order rules handler of the process (created with the workshop module), or none.
TETVerkauf *ETVerkauf();
