/*
 * Reads LagerEinstellungen from the ini file, starting from the struct's defaults; a missing key
 * keeps its default.
 */
#include "masterdata/Orvo_LagerEinstellungen.h"

#include "core/Ob_IniFiles.h"

namespace orvo::masterdata {

const QString kBerechnePreise =
    QStringLiteral("ListenpreisMitMwst,EinstandsPreisOhne,Zuschlag,ZuschlagProzent,Zuschlag2Prozent,ZUSCHLAGA");

LagerEinstellungen LeseLagerEinstellungen(tOb_MemIniFile &ini)
{
    LagerEinstellungen e;
    const QString s = QStringLiteral("Lager");
    // The member's current value is passed as the default, so a missing key keeps the struct's
    // initializer.
    auto flag = [&](const QString &key, bool &value) { value = ini.ReadBool(s, key, value); };
    // The price-field list is written over the key on every read, so a value edited in the file is
    // replaced again at the next read.
    ini.WriteString(s, QStringLiteral("BerechnePreise"), kBerechnePreise);
    e.stueckgut = LeseStueckgut(ini);
    // The key is spelled with ß, while the member is not.
    flag(QStringLiteral("keineBestandsführung"), e.keineBestandsfuehrung);
    flag(QStringLiteral("BeiLieferantBuchen"), e.beiLieferantBuchen);
    flag(QStringLiteral("StatistikIntern"), e.statistikIntern);
    e.abrufInternBei = ini.ReadString(s, QStringLiteral("AbrufInternBei"), e.abrufInternBei);
    flag(QStringLiteral("ZugangStayonTop"), e.zugangStayOnTop);
    flag(QStringLiteral("BerechneShopPreis"), e.berechneShopPreis);
    flag(QStringLiteral("BerechneVerfallsDatum"), e.berechneVerfallsDatum);
    flag(QStringLiteral("AutoArtikelNr"), e.autoArtikelNr);
    // Setname2 is read from the [Adressen] section, not from [Lager].
    e.setname2 = ini.ReadString(QStringLiteral("Adressen"), QStringLiteral("Setname2"), e.setname2);
    return e;
}

} // namespace orvo::masterdata
