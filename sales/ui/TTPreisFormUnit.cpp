/*
 * Shows the sales tier prices of one article in a single shared window and answers the commands
 * that open, refresh or read it. The frame keeps the last table and draws either its amount rows
 * or its percent rows into a list. The first row gives the "title:width" columns and every later
 * row gives ';'-separated cells. The guarded pointer holds at most one window: Zeige creates it on
 * first use, then retitles, refills and raises it, and closing the window deletes it. The opener
 * clears its tier source before each request, builds the table from the ';'-separated parameters
 * and either shows it or returns the price rows as text.
 */
#include "sales/ui/TTPreisFormUnit.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_Utils.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The pointer becomes null once the window is deleted on close, so Zeige builds a new window
// afterwards and AKTUALISIEREN can tell that none is open.
QPointer<TTPreisForm> g_form;
const QString kTitel = QStringLiteral("VK-Preise für Artikelnummer: ");

} // namespace

TOrvo_ZePreisFrameObBaseFrame::TOrvo_ZePreisFrameObBaseFrame(QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("TOrvo_ZePreisFrameObBaseFrame"))
{
    auto *layout = new QVBoxLayout(this);
    ListView = new QTreeWidget(this);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    layout->addWidget(ListView, 1);
    auto *unten = new QHBoxLayout;
    CB_Prozent = new QCheckBox(QStringLiteral("in Prozent"), this);
    Btn_Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    unten->addWidget(CB_Prozent);
    unten->addStretch();
    unten->addWidget(Btn_Schliessen);
    layout->addLayout(unten);
    // Toggling only redraws from the stored table; no new query is made.
    connect(CB_Prozent, &QCheckBox::toggled, this, &TOrvo_ZePreisFrameObBaseFrame::showLines);
}

void TOrvo_ZePreisFrameObBaseFrame::SetTabelle(const orvo::sales::VKPreisTabelle &tabelle)
{
    // Kept so that the percent checkbox can switch views later without asking the opener again.
    tabelle_ = tabelle;
    showLines();
}

void TOrvo_ZePreisFrameObBaseFrame::showLines()
{
    const QStringList &zeilen = CB_Prozent->isChecked() ? tabelle_.prozente : tabelle_.preise;
    // Cleared before the empty check, so an empty table leaves an empty list instead of the
    // previous article's rows.
    ListView->clear();
    if (zeilen.isEmpty())
        return;
    // The header line: "title:width;" per column.
    const QStringList spalten = Items(zeilen.first(), QStringLiteral(";"));
    QStringList titel;
    for (const QString &s : spalten)
        titel << s.section(QLatin1Char(':'), 0, 0);
    ListView->setColumnCount(titel.size());
    ListView->setHeaderLabels(titel);
    for (int i = 0; i < spalten.size(); ++i)
        ListView->setColumnWidth(i, TextToInt(spalten[i].section(QLatin1Char(':'), 1, 1), 70) + 10);
    for (int r = 1; r < zeilen.size(); ++r) {
        auto *item = new QTreeWidgetItem(ListView);
        const QStringList zellen = zeilen[r].split(QLatin1Char(';'));
        // Cells beyond the header's column count are dropped, and a short row leaves its last
        // columns blank.
        for (int c = 0; c < zellen.size() && c < titel.size(); ++c) {
            item->setText(c, zellen[c].trimmed());
            // The first column holds the row label and stays left-aligned; the value columns are
            // right-aligned.
            if (c > 0)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

QStringList TOrvo_ZePreisFrameObBaseFrame::ShownLines() const
{
    QStringList out;
    for (int r = 0; r < ListView->topLevelItemCount(); ++r) {
        QStringList zellen;
        // Runs to the list's column count, so a row that got fewer cells still yields every field,
        // e.g. "A;12,00;;" for two cells in four columns.
        for (int c = 0; c < ListView->columnCount(); ++c)
            zellen << ListView->topLevelItem(r)->text(c);
        out << zellen.join(QLatin1Char(';'));
    }
    return out;
}

TTPreisForm::TTPreisForm()
    : TBaseForm(nullptr, QStringLiteral("TTPreisForm"))
    , frame_(new TOrvo_ZePreisFrameObBaseFrame(this))
{
    // Closing frees the window, which nulls g_form.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VK-Preise"));
    setCentralWidget(frame_);
    resize(560, 260);
    connect(frame_->Btn_Schliessen, &QPushButton::clicked, this, &QWidget::close);
}

TTPreisForm *TTPreisForm::Instance()
{
    return g_form;
}

TTPreisForm *TTPreisForm::Zeige(const QString &artikelNummer, const orvo::sales::VKPreisTabelle &tabelle)
{
    // Only the first call creates the window; later calls reuse the open one.
    if (!g_form)
        g_form = new TTPreisForm;
    g_form->setWindowTitle(kTitel + artikelNummer);
    g_form->frame_->SetTabelle(tabelle);
    g_form->show();
    g_form->bringToFront();
    return g_form;
}

TOrvo_VKPreisOeffner::TOrvo_VKPreisOeffner(orvo::db::Database &database, const orvo::sales::VerkaufEinstellungen &einstellungen)
    : TOb_BaseDatamodul(QStringLiteral("TOrvo_VKPreisOeffner"))
    , m_quelle(database)
    , m_suche(m_quelle, einstellungen.stueckgut)
    , m_einstellungen(einstellungen)
{
    // Registers the handler name "VK-Preise", which command lines use to reach this module.
    RegisterHandler(QStringLiteral("VK-Preise"));
}

TOrvo_VKPreisOeffner::~TOrvo_VKPreisOeffner()
{
    // The window may already be closed and freed; the QPointer check covers that case.
    if (g_form)
        delete g_form.data();
}

QString TOrvo_VKPreisOeffner::GetHelpText() const
{
    return QStringLiteral("ZEIGEN         ArtikelNr;Preisstaffel;Einheit;ListenpreisMitMwst  VK-Preise anzeigen|"
                          "AKTUALISIEREN  wie ZEIGEN, nur wenn das Fenster offen ist|"
                          "TABELLE        wie ZEIGEN, die Preiszeilen als Antwort");
}

orvo::sales::VKPreisTabelle TOrvo_VKPreisOeffner::Tabelle(const QString &params)
{
    const QString t = QStringLiteral(";");
    // Each request reads the tier rows as they are now (another station may have changed them).
    m_quelle.Vergessen();
    // Items 2, 3 and 4 of the parameters are the tier key, the unit and the list price; item 1,
    // the article, is used only for the title.
    return orvo::sales::ErzeugeVKPreisTabelle(m_suche, m_einstellungen, ItemAt(2, params, t).trimmed(),
                                              ItemAt(3, params, t).trimmed(), QString(),
                                              TextToFloat(ItemAt(4, params, t).trimmed(), 0));
}

bool TOrvo_VKPreisOeffner::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString c = command.toUpper();
    const bool zeigen = c == QLatin1String("ZEIGEN");
    const bool tabelle = c == QLatin1String("TABELLE");
    // Returns false for any other command, reporting it as not handled here.
    if (!zeigen && !tabelle && c != QLatin1String("AKTUALISIEREN"))
        return false;
    // Refreshing with no window open is accepted, but it does nothing and runs no query.
    if (c == QLatin1String("AKTUALISIEREN") && !g_form)
        return true;
    try {
        const orvo::sales::VKPreisTabelle t = Tabelle(params);
        // TABELLE returns the amount rows only, never the percent rows, one per line with the
        // header row first.
        if (tabelle)
            result = t.preise.join(QLatin1Char('\n'));
        else
            TTPreisForm::Zeige(ItemAt(1, params, QStringLiteral(";")).trimmed(), t);
    } catch (const std::exception &e) {
        // Failures are reported through message 2008, and the command still counts as handled.
        ShowErrorBox(2008, QStringLiteral("VK-Preise;Preisstaffel;") + ErrorText(e));
    }
    return true;
}
