#include "sales/Orvo_Staffelpreis.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_Utils.h"
#include "sales/Orvo_VKPreise.h"

namespace {

const QString kTabelle = QStringLiteral("Preisstaffel");

} // namespace

TOrvo_Staffelpreis::TOrvo_Staffelpreis(orvo::db::Database &database, const orvo::sales::VerkaufEinstellungen &einstellungen,
                                       QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOrvo_Staffelpreis"), parent)
    , m_quelle(database, kTabelle)
    , m_suche(m_quelle, einstellungen.stueckgut)
    , m_rundung(einstellungen.rundung)
{
    RegisterHandler(kTabelle);
}

QString TOrvo_Staffelpreis::GetHelpText() const
{
    return QStringLiteral("STAFFELPREIS  ArtikelNr KdPreisGrp ArtPreisGrp Einheit Menge Gewicht Preis  -> Betrag");
}

bool TOrvo_Staffelpreis::ExecCommand(const QString &command, const QString &params, QString &result)
{
    if (!SameText(command, QStringLiteral("STAFFELPREIS")))
        return false;
    // A tier price is computed on a weight; 0 means none, a few hundredths of a gram are a
    // slip of the sender.
    const double gewicht = TextToFloat(ItemAt(6, params, QStringLiteral(" ")), 0);
    if (gewicht > 0 && gewicht <= 0.01)
        ShowWarningBox(20010, ItemAt(1, params, QStringLiteral(" ")));
    try {
        // Each request reads the tier rows as they are now (another station may have changed them).
        m_quelle.Vergessen();
        result = orvo::sales::Staffelpreis(m_suche, m_rundung, params);
    } catch (const std::exception &e) {
        ShowErrorBox(2008, QStringLiteral("Staffelpreis;") + kTabelle + QLatin1Char(';') + ErrorText(e));
        result.clear();
    }
    return true;
}
