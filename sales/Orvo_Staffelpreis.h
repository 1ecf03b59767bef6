#pragma once
// The tier price service: the command Staffelpreis of the tier page ("Preisstaffel"), created
// at start so other modules, report scripts and batch runs get tier prices with no window
// open. The tier page registers under the same name after it and gets the other commands.

#include "core/Ob_BaseDatamodul.h"
#include "sales/Orvo_PreisstaffelQuelle.h"
#include "sales/Orvo_StaffelSuche.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

class TOrvo_Staffelpreis : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    TOrvo_Staffelpreis(orvo::db::Database &database, const orvo::sales::VerkaufEinstellungen &einstellungen,
                       QObject *parent = nullptr);

    // STAFFELPREIS ArtikelNr KdPreisGrp ArtPreisGrp Einheit Menge Gewicht Preis -> "%0.2f".
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

private:
    orvo::sales::DbStaffelQuelle m_quelle;
    orvo::sales::StaffelSuche m_suche;
    orvo::sales::PreisRundung m_rundung;
};
