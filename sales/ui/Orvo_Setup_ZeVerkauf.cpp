/*
 * The sales and stock setup page. It has two scrolling tabs, built from tables of rows, plus
 * hand-made groups for price rounding and the PDF folder. Each row becomes a check box or a line
 * edit, kept in m_eintraege together with its section, key and default. SetValues fills the
 * controls from the INI file, and GetValues writes them back. When a rules handler was given,
 * GetValues then rereads the settings into the handler and lets it save; otherwise it flushes the
 * file itself.
 */
#include "sales/ui/Orvo_Setup_ZeVerkauf.h"

#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/ui/Ob_ModalDialog.h"
#include "sales/Orvo_ETVerkauf.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The sections used by the controls that are not table rows.
const QString kVerkauf = QStringLiteral("ET-Verkauf");
const QString kLager = QStringLiteral("Lager");
const QString kMaterial = QStringLiteral("Material");

// A line of the page: group, caption, section, key, default; 't' text, 'b' switch; 'r' a rule.
struct Zeile
{
    // In art, the first character decides the control ('b' makes a check box, anything else a line
    // edit), and an 'r' anywhere sets Eintrag::regel. For example, "br" is a check box that is
    // also a rule.
    const char *gruppe, *caption, *section, *key, *vorgabe, *art;
};

// The rows of the Verkauf tab. Their defaults matter only to SetValues, for keys missing from the
// file.
const Zeile kVerkaufZeilen[] = {
    {"Rechnungsemfänger", "Lieferadresse setzen bei Änderungen in..", "ET-Verkauf", "SetLieferAdresse", "", "tr"},
    {"Rechnungsemfänger", "Rechnungempf. DATALINK", "ET-Verkauf", "RechAdressDataLink", "DATALINK1", "tr"},
    {"Rechnungsemfänger", "Lieferadresse. DATALINK", "ET-Verkauf", "LieferAdressDataLink", "DATALINK2", "tr"},
    {"Rechnungsemfänger", "Fehlende Adressen neu aufnehmen bei ...", "ET-Verkauf", "UpdateAdressDataLink", "DATALINK1,DATALINK2", "tr"},
    {"Rechnungsemfänger", "Zelmar-Tee Kundennummer", "ET-Verkauf", "Zelmar", "1647", "t"},
    {"Adressdatenfelder", "Lieferadresse (ET-Verkauf):", "ET-Verkauf", "ETLieferNameFelder",
     "LieferKundenNr,LieferName,LieferName2,LieferStrasse,Lieferort,LieferTelefon,LieferFax,LieferEMail, ,", "tr"},
    {"Adressdatenfelder", "Rechnungsempfänger", "ET-Verkauf", "RechnungNameFelder",
     "KundenNummer,Rechnungname,Rechnungname2,RechnungStrasse,Rechnungort,RechnungTelefon,RechnungFax,RechnungEMail", "tr"},
    {"Status", "Fertigstatus", "ET-Verkauf", "RepFertigStatus", "FE,FS", "tr"},
    {"Status", "Endstatus", "ET-Verkauf", "RepEndStatus", "RE,SA,FS", "tr"},
    {"Artikel", "Versandwarengruppe", "Material", "VersandWG", "Versand,VER", "tr"},
    {"Artikel", "Artikel automatisch ins Lager aufnehmen", "Material", "AutoUpdateLager", "1", "br"},
    {"Preise", "Sonderpreis farbig markieren", "ET-Verkauf", "HighLight-SonderPreis", "0", "b"},
    {"Preise", "Farbe Sonderpreis", "ET-Verkauf", "COLOR-Sonderpreis", "clYellow", "t"},
    {"Preise", "Einzelpreis runden", "ET-Verkauf", "EinzelpreisRunden", "1", "b"},
    {"Preise", "Eingangsart Internet", "ET-Verkauf", "InternetKey", "Internet", "t"},
};

// The rows of the Lager tab. Each row names its own section, so this tab also sets keys in
// [Adressen] and [WEBProductExport].
const Zeile kLagerZeilen[] = {
    {"Preisberechnung", "Basispreis", "Lager", "BasisPreis", "EK", "t"},
    {"Preisberechnung", "Preisberechnung bei Änderung von:", "Lager", "BerechnePreise", "", "t"},
    {"Stückgut- Einheiten", "Folgende Einheiten als Stückgut behandeln", "Lager", "StueckGut", "", "t"},
    {"VK-Preisanzeige", "Gewichts-Staffeln", "Lager", "VKPreisGewichte", "25,50,100,125,1000", "t"},
    {"VK-Preisanzeige", "Mengen-Staffeln", "Lager", "VKPreisMengen", "1,10,25,50", "t"},
    {"VK-Preisanzeige", "Kundengruppen", "Lager", "VKKundenGruppen", "A,B,C,D,A02", "t"},
    {"Sonstiges", "Verfallsdatum berechnen", "Lager", "BerechneVerfallsDatum", "1", "b"},
    {"Sonstiges", "Shop-Preis automatisch berechnen", "Lager", "BerechneShopPreis", "1", "b"},
    {"Sonstiges", "Lieferantenabhänginge Bestandbuchung", "Lager", "BeiLieferantBuchen", "1", "b"},
    {"Sonstiges", "zufällige Artikelnummer", "Lager", "AutoArtikelNr", "1", "b"},
    {"Sonstiges", "Lagerzugangsfenster immer im Vordergrund", "Lager", "ZugangStayonTop", "0", "b"},
    {"Sonstiges", "Keine Lagerbestandsführung über Auftrag", "Lager", "keineBestandsführung", "1", "b"},
    {"Sonstiges", "Lieferantenauswahl bei Bestellung/Kontrakt", "Lager", "LiefAuswahlBeiBestellung", "1", "b"},
    {"Sonstiges", "Bestell und Kontraktdruck als PDF speichern in ...", "Lager", "BestellPDF", "1", "b"},
    {"Sonstiges", "Mengenabfrage bei Bestellung/Kontrakt", "Lager", "BestellungMengeDialog", "1", "b"},
    {"Sonstiges", "Lieferantenauswahl bei Lagerabruf", "Lager", "LagerAbrufLiefAuswahl", "0", "b"},
    {"Sonstiges", "Mengenabfrage bei Lagerabruf", "Lager", "LagerAbrufMengeDialog", "0", "b"},
    {"Lagerstatistik", "wenn Name:", "Lager", "AbrufInternBei", "LagerAbruf,Zelmar", "t"},
    {"Lagerstatistik", "separate Statistik für Lagerabruf", "Lager", "StatistikIntern", "0", "b"},
    {"Adressen", "Name2-Felder der Adressen", "Adressen", "SetName2", "Titel,Anrede,Vorname,Name", "t"},
    {"Web-Shop", "Kategorien nicht exportieren", "WEBProductExport", "KategorieExcludeList", "2KHW", "t"},
};

} // namespace

// regeln may be null. In that case GetValues only writes the file.
TSetup_ZeVerkauf::TSetup_ZeVerkauf(tOb_MemIniFile &ini, TETVerkauf *regeln, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TSetup_ZeVerkauf"), 1000)
    , m_ini(ini)
    , m_regeln(regeln)
{
    auto *tabs = new QTabWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    // Builds one scrolling tab. A group box is made the first time its name appears in the table,
    // and later rows with the same name join that box even when they are not adjacent. The column
    // is returned so the caller can add boxes above the trailing stretch.
    auto seite = [&](const QString &titel, const auto &zeilen) {
        auto *scroll = new QScrollArea(tabs);
        scroll->setWidgetResizable(true);
        auto *innen = new QWidget(scroll);
        auto *spalte = new QVBoxLayout(innen);
        QHash<QString, QFormLayout *> gruppen;
        for (const Zeile &z : zeilen) {
            const QString gruppe = QString::fromUtf8(z.gruppe);
            if (!gruppen.contains(gruppe)) {
                auto *box = new QGroupBox(gruppe, innen);
                gruppen.insert(gruppe, new QFormLayout(box));
                spalte->addWidget(box);
            }
            // Each row is remembered with its widget, so SetValues and GetValues can walk
            // m_eintraege in table order.
            Eintrag e;
            e.section = QString::fromUtf8(z.section);
            e.key = QString::fromUtf8(z.key);
            e.vorgabe = QString::fromUtf8(z.vorgabe);
            e.regel = QByteArray(z.art).contains('r');
            // Only the first character is checked, so a row whose art starts with 'b' is a switch
            // even when it also carries 'r'.
            if (z.art[0] == 'b') {
                e.schalter = new QCheckBox(QString::fromUtf8(z.caption), innen);
                gruppen[gruppe]->addRow(e.schalter);
            } else {
                e.text = new QLineEdit(innen);
                gruppen[gruppe]->addRow(QString::fromUtf8(z.caption), e.text);
            }
            m_eintraege << e;
        }
        // The stretch comes last, so the groups pack at the top; later inserts at count() - 1 land
        // above it.
        spalte->addStretch(1);
        scroll->setWidget(innen);
        tabs->addTab(scroll, titel);
        return spalte;
    };
    QVBoxLayout *verkauf = seite(QStringLiteral("Verkauf"), kVerkaufZeilen);
    // Rounding is not a table row because three radio buttons map onto two keys.
    auto *runden = new QGroupBox(QStringLiteral("Preise runden"));
    auto *rundenZeile = new QHBoxLayout(runden);
    RB_NichtRunden = new QRadioButton(QStringLiteral("nicht runden"), runden);
    RB_Runden10 = new QRadioButton(QStringLiteral("auf .10 runden"), runden);
    RB_Runden05 = new QRadioButton(QStringLiteral("auf .05 runden"), runden);
    for (QRadioButton *r : {RB_NichtRunden, RB_Runden10, RB_Runden05})
        rundenZeile->addWidget(r);
    // count() - 1 is the index of the stretch, so the box goes after the table groups.
    verkauf->insertWidget(verkauf->count() - 1, runden);

    QVBoxLayout *lager = seite(QStringLiteral("Lager"), kLagerZeilen);
    auto *export_ = new QGroupBox(QStringLiteral("PDF-Export"));
    auto *exportZeile = new QHBoxLayout(export_);
    m_exportOrdner = new QLineEdit(export_);
    auto *waehlen = new QPushButton(QStringLiteral("Export Ordner auswählen"), export_);
    connect(waehlen, &QPushButton::clicked, this, &TSetup_ZeVerkauf::waehleExportOrdner);
    exportZeile->addWidget(m_exportOrdner, 1);
    exportZeile->addWidget(waehlen);
    lager->insertWidget(lager->count() - 1, export_);
    // Called once every control of both tabs exists.
    WatchControls();
}

void TSetup_ZeVerkauf::SetValues()
{
    // A check box is on by default only when its row's default is exactly "1".
    for (const Eintrag &e : std::as_const(m_eintraege)) {
        const QString wert = PeekSetting(m_ini, e.section, e.key, e.vorgabe);
        if (e.schalter)
            e.schalter->setChecked(PeekBool(m_ini, e.section, e.key, e.vorgabe == QLatin1String("1")));
        else
            e.text->setText(wert);
    }
    // .10 wins, then .05; with both off no button.
    const bool runden10 = PeekBool(m_ini, kVerkauf, QStringLiteral("Roundto10"), true);
    const bool runden05 = PeekBool(m_ini, kVerkauf, QStringLiteral("Roundto05"), true);
    // Example: Roundto10 = 0 and Roundto05 = 1 check only the .05 button.
    RB_Runden10->setChecked(runden10);
    RB_Runden05->setChecked(!runden10 && runden05);
    RB_NichtRunden->setChecked(!runden10 && !runden05);
    // Without the key, the folder shows "BestellPDF".
    m_exportOrdner->setText(PeekSetting(m_ini, kLager, QStringLiteral("PDFExportFolder"), QStringLiteral("BestellPDF")));
    TSetupFrame::SetValues();
}

void TSetup_ZeVerkauf::GetValues(bool)
{
    // A pointer into the handler's own settings; the struct is replaced in place below.
    orvo::sales::VerkaufEinstellungen *regeln = m_regeln ? &m_regeln->Einstellungen() : nullptr;
    for (const Eintrag &e : std::as_const(m_eintraege)) {
        // Every row is written, including unchanged ones, and text is trimmed first.
        if (e.schalter)
            m_ini.WriteBool(e.section, e.key, e.schalter->isChecked());
        else
            m_ini.WriteString(e.section, e.key, e.text->text().trimmed());
    }
    // The keys are written only when a button is checked. "Nicht runden" writes 05 = false and 10
    // = false, ".10" writes both true, and ".05" writes 05 = true and 10 = false.
    if (RB_Runden10->isChecked() || RB_Runden05->isChecked() || RB_NichtRunden->isChecked()) {
        m_ini.WriteBool(kVerkauf, QStringLiteral("Roundto05"), !RB_NichtRunden->isChecked());
        m_ini.WriteBool(kVerkauf, QStringLiteral("Roundto10"), RB_Runden10->isChecked());
    }
    m_ini.WriteString(kLager, QStringLiteral("PDFExportFolder"), m_exportOrdner->text().trimmed());
    if (regeln) {
        // The rules take the new values at once and save all their keys together.
        const orvo::sales::VerkaufEinstellungen neu = orvo::sales::LeseVerkaufEinstellungen(m_ini);
        // The section name, which is also the handler's name, stays as the handler had it, even if
        // the reread picked another.
        const QString abschnitt = regeln->abschnitt;
        *regeln = neu;
        regeln->abschnitt = abschnitt;
        m_regeln->SpeichereEinstellungen();
    } else {
        // Without a handler, nothing else saves the file, so the page flushes it itself.
        m_ini.UpdateFile();
    }
}

void TSetup_ZeVerkauf::waehleExportOrdner()
{
    QFileDialog dialog(this, QStringLiteral("Export Ordner auswählen"), m_exportOrdner->text());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A cancelled dialog or an empty choice leaves the field as it was.
    if (!ExecDialog(dialog) || dialog.selectedFiles().isEmpty())
        return;
    // A folder below the program folder is kept relative to it.
    const QString ordner = dialog.selectedFiles().first();
    const QDir programm(Identity().programDir);
    const QString relativ = programm.relativeFilePath(ordner);
    // Example: with the program folder /app, choosing /app/pdf gives "pdf". Choosing /data/pdf
    // gives "../data/pdf", which starts with "..", so the full path is kept.
    m_exportOrdner->setText(relativ.startsWith(QLatin1String("..")) ? ordner : relativ);
}
