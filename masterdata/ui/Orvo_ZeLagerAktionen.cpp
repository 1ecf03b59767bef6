// The actions of the article window: receipt, sales prices, EAN codes, clearing a supplier slot,
// the purchasing actions and the statistics.
#include "masterdata/ui/Orvo_ZeLagerFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/Ob_UserInterface.h"
#include "core/ui/Ob_PickList.h"
#include "dataentry/Ob_DBBrowserForm.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_SQL.h"
#include "masterdata/Orvo_ArtikelDaten.h"
#include "masterdata/Orvo_ArtikelFelder.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "masterdata/ui/ORVO_LagerzugangForm.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Database.h"

#include <QGroupBox>
#include <QInputDialog>

using namespace orvo::masterdata;
using orvo::db::DataSet;

namespace {

// A number input of a numbered message; false when cancelled.
bool FrageEingabe(QWidget *owner, int nachricht, const QString &daten, const QString &maske, QString &wert)
{
    // Semicolons in the message text become line breaks.
    const QString text = MessageText(nachricht, daten).replace(QLatin1Char(';'), QLatin1Char('\n'));
    return UserInterface()->runDialog({QStringLiteral("Eingabe"), owner}, [&] {
        QInputDialog dialog(owner);
        dialog.setWindowTitle(QStringLiteral("Eingabe"));
        dialog.setLabelText(text);
        dialog.setTextValue(wert);
        dialog.setInputMode(QInputDialog::TextInput);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The input is trimmed and cut to the mask's length, the mask giving nothing but that
        // length: "1234567" with mask "999999" becomes "123456". On Cancel wert keeps its value.
        wert = dialog.textValue().trimmed().left(maske.size());
        return true;
    });
}

QString Titel(EinkaufsAktion aktion)
{
    // The action's word in the messages and the supplier picker's caption; empty for a value
    // outside the four cases.
    switch (aktion) {
    case EinkaufsAktion::Bestellen:
        return QStringLiteral("bestellen");
    case EinkaufsAktion::KontraktAbruf:
        return QStringLiteral("Kontraktabruf");
    case EinkaufsAktion::Kontrakt:
        return QStringLiteral("Kontrakt");
    case EinkaufsAktion::LagerAbruf:
        return QStringLiteral("Lagerabruf");
    }
    return QString();
}

bool Schalter(const QString &section, const QString &key, bool vorgabe)
{
    // The default also applies when there is no main configuration.
    return MainConfiguration() ? MainConfiguration()->ReadBool(section, key, vorgabe) : vorgabe;
}

} // namespace

bool TOrvo_ZeLagerFrame::listeVorhanden(const QString &handler, const QString &aktion) const
{
    // True when the list's handler is registered with the message controller (case ignored);
    // otherwise an info box names the action and the list, and false tells the caller to change
    // nothing.
    if (MessageController() && MessageController()->RegisteredNames().contains(handler, Qt::CaseInsensitive))
        return true;
    ShowInfoBox(0,
                QStringLiteral("%1: die Liste %2 ist in diesem Programm noch nicht vorhanden.;Der Artikel wurde nicht geändert.")
                    .arg(aktion, handler),
                const_cast<TOrvo_ZeLagerFrame *>(this));
    return false;
}

void TOrvo_ZeLagerFrame::Action_ZugangExecute()
{
    // Opens the receipt form. The quantities come from the article itself with slot "0", unless
    // the shown detail grid has a row and another frame's handler is active; then they come from
    // that row.
    DataSet *dataSet = MainDataSet();
    if (!dataSet || dataSet->isEmpty())
        return;
    // The call-off grid when it is the current detail tab, else the order grid.
    const bool abruf = PageControl_3->currentWidget() == abrufGrid_;
    TXDGridEditFrame *detail = abruf ? abrufGrid_ : bestellGrid_;
    DataSet *zeile = detail->ShownDataSet();
    QString einheit = GetFieldText(dataSet, QStringLiteral("BestellEinheit"));
    // The order unit, or the stock unit when the article has none; a row's own order unit replaces
    // it below.
    if (einheit.isEmpty())
        einheit = GetFieldText(dataSet, QStringLiteral("BestandEinheit"));
    TZugangsAufruf aufruf;
    aufruf.artikelHandler = HandlerName();
    aufruf.artikelNummer = artikelNummer();
    aufruf.einheit = einheit;
    if (!zeile || zeile->isEmpty() || ActiveHandlerName().isEmpty() || ActiveHandlerName() == HandlerName()) {
        // Bestellmenge is cut to an integer: 12.7 gives 12.
        aufruf.anzahl = int(GetFieldFloat(dataSet, QStringLiteral("Bestellmenge")));
        aufruf.gewicht = GetFieldFloat(dataSet, QStringLiteral("Bestellgewicht"));
        aufruf.slot = QStringLiteral("0");
    } else {
        // A row with status K stops with warning 20020 before anything is sent.
        if (GetFieldText(zeile, QStringLiteral("Status")) == QLatin1String("K")) {
            ShowWarningBox(20020, GetFieldText(zeile, QStringLiteral("ArtikelNummer")), this);
            return;
        }
        const QString zeilenEinheit = GetFieldText(zeile, QStringLiteral("BestellEinheit"));
        if (!zeilenEinheit.isEmpty())
            aufruf.einheit = zeilenEinheit;
        aufruf.anzahl = GetFieldInteger(zeile, QStringLiteral("BestellMenge"));
        // Contract rows are capped at their remainder: BestellMenge 50 with RestMenge 30 gives 30.
        if (GetFieldBoolean(zeile, QStringLiteral("Kontrakt")))
            aufruf.anzahl = qMin(aufruf.anzahl, GetFieldInteger(zeile, QStringLiteral("RestMenge")));
        aufruf.bemerkung = GetFieldText(zeile, QStringLiteral("KontraktNr"));
        // Call-offs go in negated, 30 becoming -30, with remark "LagerAbruf" instead of the
        // contract number.
        if (abruf) {
            aufruf.anzahl = -aufruf.anzahl;
            aufruf.bemerkung = QStringLiteral("LagerAbruf");
        }
        // The list is asked for its order reference; an empty reply falls back to the row's
        // BestellRef.
        SendCommandResult(abruf ? QStringLiteral("LagerAbruf") : QStringLiteral("LagerLieferschein"), QStringLiteral("GETBESTELLREF"),
                          QString(), aufruf.bestellNr);
        if (aufruf.bestellNr.trimmed().isEmpty())
            aufruf.bestellNr = GetFieldText(zeile, QStringLiteral("BestellRef"));
        aufruf.gewicht = GetFieldFloat(zeile, QStringLiteral("Bestellgewicht"));
        aufruf.slot = GetFieldText(zeile, QStringLiteral("Li_Index"));
        // The row's article number replaces the one taken from the window.
        aufruf.artikelNummer = GetFieldText(zeile, QStringLiteral("ArtikelNummer"));
    }
    TORVO_LagerzugangForm::Zeige(dataSet->database(), aufruf, m_XDG_MainGrid, detail);
}

void TOrvo_ZeLagerFrame::Action_ShowVKPreiseExecute()
{
    DataSet *dataSet = MainDataSet();
    if (!dataSet || dataSet->isEmpty())
        return;
    // Article number, price tier, unit and list price with VAT to four places (12.5 gives
    // "12.5000"), joined by ';'.
    const QString params = QStringList{artikelNummer(), GetFieldText(dataSet, QStringLiteral("Preisstaffel")),
                                       GetFieldText(dataSet, QStringLiteral("Einheit")),
                                       QString::number(GetFieldFloat(dataSet, QStringLiteral("ListenpreisMitMwst")), 'f', 4)}
                               .join(QLatin1Char(';'));
    if (!SendCommand(QStringLiteral("VK-Preise"), QStringLiteral("ZEIGEN"), params))
        ShowInfoBox(0, QStringLiteral("Das Fenster VK-Preise antwortet nicht."), this);
}

void TOrvo_ZeLagerFrame::setzeEanCode(const QString &code)
{
    // Outside editing the article is edited and stored for the code alone.
    DataSet *dataSet = MainDataSet();
    // Returns silently when the edit cannot start; the control bound to EANCode is reloaded so the
    // new code shows.
    const bool warImEdit = imEdit();
    if (!warImEdit && !EditDataSet(dataSet))
        return;
    SetFieldValue(dataSet->findField(QStringLiteral("EANCode")), QStringLiteral("EANCode"), code);
    if (IDBControl *c = ControlOf(QStringLiteral("EANCode")))
        c->loadFromField();
    if (!warImEdit)
        PostOrCancel(dataSet, false, false);
}

void TOrvo_ZeLagerFrame::Action_EANGenExecute()
{
    DataSet *dataSet = MainDataSet();
    if (!dataSet || dataSet->isEmpty())
        return;
    QString code = GetFieldText(dataSet, QStringLiteral("EANCode"));
    // An empty code is built from the master-data entries EAN1, EAN2 and EAN3 in that order; an
    // existing code is kept.
    if (code.isEmpty()) {
        TOrvo_Stammdaten *stamm = Stammdaten();
        if (!stamm) {
            ShowWarningBox(0, QStringLiteral("Die Stammdaten (EAN1, EAN2, EAN3) sind nicht erreichbar."), this);
            return;
        }
        code = stamm->Read(QStringLiteral("EAN1"), false, true) + stamm->Read(QStringLiteral("EAN2"), false, true)
               + stamm->Read(QStringLiteral("EAN3"), true, true);
    }
    // Either way EanMitPruefziffer makes the final code, and an empty result stores nothing.
    code = EanMitPruefziffer(code);
    if (code.isEmpty())
        return;
    setzeEanCode(code);
}

void TOrvo_ZeLagerFrame::Action_EANScanExecute(const QString &gegeben)
{
    DataSet *dataSet = MainDataSet();
    if (!dataSet || dataSet->isEmpty())
        return;
    QString code = gegeben;
    // A given code skips the dialog; the 13-character mask caps typed input at 13 characters, and
    // Cancel ends here.
    if (code.isEmpty() && !FrageEingabe(this, 20022, artikelNummer(), QStringLiteral("#############"), code))
        return;
    // An invalid code is dropped without storing anything.
    if (!EanScanGueltig(code))
        return;
    setzeEanCode(code);
}

bool TOrvo_ZeLagerFrame::Action_DeleteLieferantExecute(int slot)
{
    DataSet *dataSet = MainDataSet();
    // Only slots 1 to 5 while the article is edited, and only after Yes to question 20004 with
    // that slot's supplier.
    if (slot < 1 || slot > 5 || !imEdit())
        return false;
    if (AskYesNo(20004, GetFieldText(dataSet, SlotFeld(QStringLiteral("Lieferant"), slot)), this) != TMsgButton::Yes)
        return false;
    // The fields from SlotLeerenFelder are cleared, the slot's Liefaktiv is set to "0" and all
    // controls reload; the record stays in edit and is not posted here.
    for (const QString &feld : SlotLeerenFelder(slot, einstellungen_.beiLieferantBuchen)) {
        if (orvo::db::Field *f = dataSet->findField(feld)) {
            try {
                f->clear();
            } catch (const std::exception &) {
                // a field that cannot be cleared keeps its value
            }
        }
    }
    SetFieldValue(dataSet->findField(SlotFeld(QStringLiteral("Liefaktiv"), slot)), QStringLiteral("Liefaktiv"), QStringLiteral("0"));
    for (IDBControl *c : Controls())
        c->loadFromField();
    artikelAnzeigen();
    return true;
}

bool TOrvo_ZeLagerFrame::Einkauf(EinkaufsAktion aktion)
{
    // Runs in four steps: supplier, count, confirmation, sending. The chosen slot is active while
    // the steps read the supplier's fields through a; each exit after that puts back the slot
    // active before, mostly through zurueck, which also shows its warning when non-zero and
    // reloads all controls.
    DataSet *dataSet = MainDataSet();
    const QString titel = Titel(aktion);
    if (!dataSet || !imEdit()) {
        ShowInfoBox(0, titel + QStringLiteral(": der Artikel muss dazu bearbeitet werden."), this);
        return false;
    }
    const bool abruf = aktion == EinkaufsAktion::LagerAbruf;
    const QString liste = abruf ? QStringLiteral("LagerAbruf") : QStringLiteral("LagerLieferschein");
    // The orders and call-offs live in their lists; without them nothing is changed.
    if (!listeVorhanden(liste, titel))
        return false;
    DataSetFelder a(*dataSet);
    const QString nr = artikelNummer();
    const int vorher = AktiverSlot(a);
    auto zurueck = [&](int warnung, const QString &daten) {
        AktiviereSlot(a, vorher, einstellungen_, false);
        if (warnung)
            ShowWarningBox(warnung, daten, this);
        for (IDBControl *c : Controls())
            c->loadFromField();
        return false;
    };

    // The supplier.
    int slot = vorher;
    // The defaults differ: choosing a supplier is off for call-offs and on for orders, read from
    // sections "Lager" and "LAGER".
    const bool auswahl = abruf ? Schalter(QStringLiteral("Lager"), QStringLiteral("LagerAbrufLiefAuswahl"), false)
                               : Schalter(QStringLiteral("LAGER"), QStringLiteral("LiefAuswahlBeiBestellung"), true);
    if (auswahl) {
        QStringList zeilen = LieferantenAuswahl(a, aktion);
        if (zeilen.isEmpty()) {
            // No slot to choose ends with warning 20028 before any slot has changed.
            ShowWarningBox(20028, nr, this);
            return false;
        }
        const QString caption = QStringLiteral("Lieferant für ") + titel
                                + (abruf ? QStringLiteral(" auswählen (* = Aktiv) ..")
                                         : QStringLiteral(" auswählen (* = Aktiver lieferant)          "));
        // The active slot is preselected; a negative index means the pick was cancelled.
        const int gewaehlt = PickFromList(this, zeilen, AuswahlDesAktivenSlots(zeilen), true, caption);
        if (gewaehlt < 0) {
            ShowWarningBox(20027, QString(), this);
            return false;
        }
        slot = SlotDerAuswahl(zeilen.at(gewaehlt));
    }
    AktiviereSlot(a, slot, einstellungen_, false);
    if (abruf) {
        QString packWort, bestandWort;
        // A call-off needs a stock pack that fits the stock unit; the words the check returns fill
        // warning 20032.
        if (!LagerPackPasst(a.Text(QStringLiteral("LagerPack")), a.Text(QStringLiteral("BestandEinheit")), &packWort, &bestandWort))
            return zurueck(20032, nr + QLatin1Char(';') + packWort + QLatin1Char(';') + bestandWort);
    }

    // The count.
    QString anzahlText = QString::number(int(a.Zahl(QStringLiteral("Bestellmenge"))));
    // The count dialog is off by default for call-offs and on for orders; it starts from the
    // article's Bestellmenge as an integer.
    const bool fragen = abruf ? Schalter(QStringLiteral("Lager"), QStringLiteral("LagerAbrufMengeDialog"), false)
                              : Schalter(QStringLiteral("Lager"), QStringLiteral("BestellungMengeDialog"), true);
    if (fragen) {
        const QString daten = abruf ? QStringList{nr, a.Text(QStringLiteral("Lieferant")), a.Text(QStringLiteral("LagerPack"))}.join(';')
                                    : QStringList{nr, a.Text(QStringLiteral("LIArtikelNummer")), a.Text(QStringLiteral("MengenEinheit")),
                                                  a.Text(QStringLiteral("Lieferant"))}
                                          .join(';');
        if (!FrageEingabe(this, abruf ? 20030 : 20035, daten, QStringLiteral("999999"), anzahlText))
            return zurueck(20027, QString());
    }
    bool zahl = false;
    const int anzahl = anzahlText.toInt(&zahl);
    // Text that is no number, 0 or a negative count ends with warning 20018.
    if (!zahl || anzahl <= 0)
        return zurueck(20018, nr);

    // The confirmation.
    if (aktion == EinkaufsAktion::Bestellen) {
        QString rest;
        // An order asks the list for its backlog; a non-empty reply is stored as KontraktRest, and
        // a value above 0 needs Yes to question 20023. An empty reply skips both.
        SendCommandResult(liste, QStringLiteral("LAGERRUECKSTAND"), QString(), rest);
        if (!rest.trimmed().isEmpty()) {
            const double c = TextToFloat(rest.trimmed(), 0);
            a.Setze(QStringLiteral("KontraktRest"), c);
            if (c > 0 && AskYesNo(20023, nr + QStringLiteral(" ;") + QString::number(c, 'f', 1), this) != TMsgButton::Yes)
                return zurueck(0, QString());
        }
    } else if (aktion == EinkaufsAktion::KontraktAbruf) {
        QString rest;
        // A contract call-off needs a backlog above 0 for the delivering customer number; an empty
        // or unreadable reply counts as 0 and ends with warning 20024.
        SendCommandResult(liste, QStringLiteral("LAGERRUECKSTAND"), a.Text(QStringLiteral("LieferKundennummer")), rest);
        if (TextToFloat(rest.trimmed(), 0) <= 0)
            return zurueck(20024, nr + QStringLiteral(" ;") + a.Text(QStringLiteral("Lieferant")) + QStringLiteral(" ;")
                                      + QString::number(TextToFloat(rest.trimmed(), 0), 'f', 1));
    } else if (abruf && a.Text(QStringLiteral("LagerPack")).isEmpty()) {
        // Reached only for a stock call-off without a stock pack; the slot is reset, but the
        // controls are not reloaded here.
        AktiviereSlot(a, vorher, einstellungen_, false);
        ShowErrorBox(20031, QString(), this);
        return false;
    }
    // Neither quantity nor weight to order, or no delivering customer number below, stops with the
    // slot reset.
    if (a.Zahl(QStringLiteral("Bestellmenge")) == 0 && a.Zahl(QStringLiteral("Bestellgewicht")) == 0) {
        AktiviereSlot(a, vorher, einstellungen_, false);
        ShowInfoBox(20018, nr, this);
        return false;
    }
    if (a.Text(QStringLiteral("LieferKundennummer")).isEmpty()) {
        AktiviereSlot(a, vorher, einstellungen_, false);
        ShowInfoBox(20019, QString(), this);
        return false;
    }
    if (AskYesNo(0, EinkaufsFrage(a, aktion, anzahl), this) != TMsgButton::Yes)
        return zurueck(0, QString());

    // The order or call-off goes to its list; the article remembers it.
    a.Setze(QStringLiteral("Bestellmenge"), anzahl);
    if (aktion == EinkaufsAktion::Bestellen || aktion == EinkaufsAktion::KontraktAbruf) {
        // Orders and contract call-offs date the order today and rerun the delivery-time and
        // after-change rules.
        a.Setze(QStringLiteral("Bestelldatum"), QDate::currentDate());
        ArtikelFeldVerlassen(a, QStringLiteral("Lieferzeit"), einstellungen_);
        ArtikelNachAenderung(a, ArtikelAenderung::Import, QString(), einstellungen_, {});
    }
    // Orders set status "01" unless the article is at "04"; a contract sets "04".
    if (aktion == EinkaufsAktion::Bestellen && a.Text(QStringLiteral("Status")) != QLatin1String("04"))
        a.Setze(QStringLiteral("Status"), QStringLiteral("01"));
    if (aktion == EinkaufsAktion::Kontrakt)
        a.Setze(QStringLiteral("Status"), QStringLiteral("04"));
    // A stock call-off keeps this default command; each other action picks its own.
    QString befehl = QStringLiteral("LAGERABRUF");
    if (aktion == EinkaufsAktion::Bestellen)
        befehl = QStringLiteral("BUCHELAGERLEFERSCHEIN");
    else if (aktion == EinkaufsAktion::KontraktAbruf)
        befehl = QStringLiteral("LAGERLEFERSCHEINABRUF");
    else if (aktion == EinkaufsAktion::Kontrakt)
        befehl = QStringLiteral("LAGERLEFERSCHEINKONTRAKT");
    // The row carries the chosen slot, while the article switches back to the former slot before
    // posting.
    SendCommand(liste, befehl, abruf ? AbrufZeile(a, anzahl, slot) : BestellZeile(a, anzahl, slot));
    // The grid of the list just written becomes the shown detail tab.
    PageControl_3->setCurrentWidget(abruf ? abrufGrid_ : bestellGrid_);
    // Orders and contracts clear the order-suggestion flag.
    if (!abruf)
        a.Setze(QStringLiteral("Bestellvorschlag"), false);
    AktiviereSlot(a, vorher, einstellungen_, false);
    // The caller gets the result of posting the article.
    return PostOrCancel(dataSet, false, false);
}

void TOrvo_ZeLagerFrame::StatistikClick()
{
    // The command line is the SmartKey1 entry of the table's section, or "PRINT LAGER
    // LagerStatistik 2" without one.
    const QString zeile = MainConfiguration() ? MainConfiguration()->ReadString(TableName(), QStringLiteral("SmartKey1"),
                                                                                QStringLiteral("PRINT LAGER LagerStatistik 2"))
                                              : QStringLiteral("PRINT LAGER LagerStatistik 2");
    // The order grid's filter is taken before the command and set again if the command changed it.
    const QString filter = bestellGrid_->CurrentFilter();
    SendCommandLine(TableName(), zeile);
    if (bestellGrid_->CurrentFilter() != filter)
        bestellGrid_->SetFilter(filter);
}

void TOrvo_ZeLagerFrame::MischteesZeigenClick()
{
    DataSet *dataSet = MainDataSet();
    if (!dataSet || dataSet->isEmpty())
        return;
    const QString nr = artikelNummer();
    TDBBrowserForm form(QStringLiteral("Mischtees für: ") + nr, this);
    // Nothing is shown when the browser cannot be set up on the table.
    if (!form.InitBrowser(&dataSet->database(), TableName(), {}))
        return;
    // Lists the articles whose Grundtees contain this article number, case ignored: nr "ab12"
    // gives a LIKE on '%AB12%', sorted by Artikelnummer, with names quoted by QuoteIdent and the
    // pattern by QuotedSqlString.
    form.BrowserFrame()->GridEditFrame->SetFilter(QStringLiteral("SELECT * FROM ") + QuoteIdent(TableName()) + QStringLiteral(" WHERE ")
                                           + UpperExpr(QStringLiteral("Grundtees")) + QStringLiteral(" LIKE ")
                                           + QuotedSqlString(QStringLiteral("%") + nr.toUpper() + QStringLiteral("%"))
                                           + QStringLiteral(" ORDER BY ") + QuoteIdent(QStringLiteral("Artikelnummer")));
    form.ShowModal();
}
