/*
 * Keeps at most one receipt window. Zeige creates the window on first use, refills its frame on
 * every call and brings it forward. g_form drops back to null once the window deletes itself on
 * close. Closing asks the frame first, so unbooked lines can hold the window open. The opener
 * answers ZUGANG by turning its parameters into a call for Zeige, and destroying the opener
 * destroys any open window.
 */
#include "masterdata/ui/ORVO_LagerzugangForm.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

// Null whenever no window exists, since QPointer clears itself when the deleted-on-close form is
// destroyed.
QPointer<TORVO_LagerzugangForm> g_form;

} // namespace

TORVO_LagerzugangForm::TORVO_LagerzugangForm(orvo::db::Database &database)
    : TBaseForm(nullptr, QStringLiteral("TORVO_LagerzugangForm"))
    , frame_(new TOrvo_LagerzugangFrameZe(database, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lagerzugang"));
    setCentralWidget(frame_);
    resize(820, 620);
    // Stays on top unless the Lager setting ZugangStayonTop is false or developer mode is on;
    // without a configuration the default true holds.
    const bool obenBleiben =
        MainConfiguration() ? MainConfiguration()->ReadBool(QStringLiteral("Lager"), QStringLiteral("ZugangStayonTop"), true) : true;
    if (obenBleiben && !DeveloperMode())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    connect(frame_, &TOrvo_LagerzugangFrame::closeRequested, this, &QWidget::close);
}

TORVO_LagerzugangForm::~TORVO_LagerzugangForm() = default;

TORVO_LagerzugangForm *TORVO_LagerzugangForm::Instance()
{
    return g_form;
}

TORVO_LagerzugangForm *TORVO_LagerzugangForm::Zeige(orvo::db::Database &database, const TZugangsAufruf &aufruf,
                                                    TXDGridEditFrame *artikelGrid, TXDGridEditFrame *detailGrid)
{
    if (!g_form)
        g_form = new TORVO_LagerzugangForm(database);
    // The frame keeps the grids of its first fill only, so a window first opened by ZUGANG, which
    // passes none, never gets grids.
    g_form->frame_->Fill(aufruf, artikelGrid, detailGrid);
    g_form->show();
    g_form->bringToFront();
    return g_form;
}

void TORVO_LagerzugangForm::closeEvent(QCloseEvent *event)
{
    if (!frame_->MayClose()) {
        event->ignore();
        return;
    }
    TBaseForm::closeEvent(event);
}

TOrvo_LagerzugangOeffner::TOrvo_LagerzugangOeffner(orvo::db::Database &database)
    : TOb_BaseDatamodul(QStringLiteral("TOrvo_LagerzugangOeffner"))
    , db_(database)
{
    RegisterHandler(QStringLiteral("Lagerzugang"));
}

TOrvo_LagerzugangOeffner::~TOrvo_LagerzugangOeffner()
{
    if (g_form)
        delete g_form.data();
}

QString TOrvo_LagerzugangOeffner::GetHelpText() const
{
    return QStringLiteral("ZUGANG  ArtikelNr;Menge;Gewicht;Einheit;Lieferant-Index;eigene BestellNr;Bemerkung  Zugangsfenster öffnen");
}

TZugangsAufruf TOrvo_LagerzugangOeffner::Aufruf(const QString &params)
{
    const QString t = QStringLiteral(";");
    // Parameters are split at ';' and trimmed; count and weight are 0 when not numeric, and the
    // handler keeps its default.
    auto feld = [&](int n) { return ItemAt(n, params, t).trimmed(); };
    TZugangsAufruf a;
    a.artikelNummer = feld(1);
    a.anzahl = TextToInt(feld(2), 0);
    a.gewicht = TextToFloat(feld(3), 0);
    a.einheit = feld(4);
    a.slot = feld(5);
    a.bestellNr = feld(6);
    a.bemerkung = feld(7);
    return a;
}

bool TOrvo_LagerzugangOeffner::ExecCommand(const QString &command, const QString &params, QString &result)
{
    if (!SameText(command, QStringLiteral("ZUGANG")))
        return false; // the open window's commands
    TORVO_LagerzugangForm::Zeige(db_, Aufruf(params));
    result = QStringLiteral("TRUE");
    return true;
}
