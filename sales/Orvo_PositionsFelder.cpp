#include "sales/Orvo_PositionsFelder.h"

#include "db/Ob_DB_FieldValues.h"

namespace orvo::sales {

Position LiesPosition(const orvo::db::DataSet *d)
{
    auto text = [d](const char *feld) { return GetFieldText(d, QLatin1String(feld)); };
    auto zahl = [d](const char *feld) { return GetFieldFloat(d, QLatin1String(feld)); };
    auto flag = [d](const char *feld) { return GetFieldBoolean(d, QLatin1String(feld)); };
    Position p;
    p.artikelNummer = text("ArtikelNummer");
    p.artikelNummer2 = text("ArtikelNummer2");
    p.einheit = text("Einheit");
    p.warengruppe = text("Warengruppe");
    p.preisgruppe = text("Preisgruppe");
    p.rabattGruppe = text("RabattGruppe");
    p.berechnen = text("Berechnen");
    p.kundenNummer = text("KundenNummer");
    p.kundenName = text("KundenName");
    p.buchung = text("Buchung");
    p.menge = zahl("Menge");
    p.rueckstand = zahl("Rueckstand");
    p.gewicht = zahl("Gewicht");
    p.einzelpreis = zahl("EinzelPreis");
    p.rabatt = zahl("Rabatt");
    p.gesamtpreis = zahl("Gesamtpreis");
    p.matEK = zahl("MatEK");
    p.matEKErloes = zahl("MatEK_Erloes");
    p.steuersatz = zahl("SteuerSatz");
    p.sonderpreis = flag("Sonderpreis");
    p.staffelPreis = flag("StaffelPreis");
    p.originalWare = flag("OriginalWare");
    p.offerte = flag("Offerte");
    return p;
}

} // namespace orvo::sales
