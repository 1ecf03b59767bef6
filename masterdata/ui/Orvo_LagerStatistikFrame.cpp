/*
 * Shows the movement journal and, when present, the internal journal, each filtered either to the
 * current article or by the statement of the chosen movement-filter entry. SetArtikel, SetEditing,
 * Reset and both control signals all end in apply, which reads the combo index, the "all articles"
 * box, the stored article and the editing flag and sets both grid filters. Editing forces entry 0,
 * and the checkbox is usable only for entries above 0.
 */
#include "masterdata/ui/Orvo_LagerStatistikFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_SQL.h"
#include "masterdata/Orvo_BewegungsFilter.h"
#include "platform/dataset/Table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using namespace orvo::masterdata;

namespace {

// Without a main configuration an empty in-memory ini is used; it is static so the returned
// reference stays valid.
tOb_MemIniFile &Einstellungen()
{
    static tOb_MemIniFile leer{QString()};
    return MainConfiguration() ? *MainConfiguration() : leer;
}

} // namespace

TOrvo_LagerStatistikFrame::TOrvo_LagerStatistikFrame(orvo::db::Table *journal, orvo::db::Table *intern, QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("TOrvo_LagerStatistikFrame"))
    , journal_(new TXDGridEditFrame(this, QStringLiteral("LagerbewegungGrid")))
{
    auto *layout = new QVBoxLayout(this);
    auto *zeile = new QHBoxLayout;
    CB_BewegungFilter = new QComboBox(this);
    CB_BewegungFilter->setObjectName(QStringLiteral("CB_BewegungFilter"));
    CB_BewegungFilter->addItems(BewegungsFilterEintraege(Einstellungen()));
    CB_AllParts = new QCheckBox(QStringLiteral("Alle Artikel anzeigen"), this);
    CB_AllParts->setObjectName(QStringLiteral("CB_AllParts"));
    zeile->addWidget(new QLabel(QStringLiteral("Lagerbewegungen:"), this));
    zeile->addWidget(CB_BewegungFilter, 1);
    zeile->addWidget(CB_AllParts);
    layout->addLayout(zeile);
    auto *split = new QSplitter(Qt::Vertical, this);
    journal_->InitFrame(journal);
    split->addWidget(journal_);
    if (intern) {
        intern_ = new TXDGridEditFrame(split, QStringLiteral("LagerbewegungInternGrid"));
        intern_->InitFrame(intern);
        split->addWidget(intern_);
    }
    layout->addWidget(split, 1);
    connect(CB_BewegungFilter, &QComboBox::currentIndexChanged, this, &TOrvo_LagerStatistikFrame::apply);
    connect(CB_AllParts, &QCheckBox::toggled, this, &TOrvo_LagerStatistikFrame::apply);
    // Disabled until apply sees an entry above 0.
    CB_AllParts->setEnabled(false);
}

TOrvo_LagerStatistikFrame::~TOrvo_LagerStatistikFrame()
{
    // Both grids are released explicitly; the internal one exists only when an internal table was
    // given.
    journal_->Release();
    if (intern_)
        intern_->Release();
}

void TOrvo_LagerStatistikFrame::SetArtikel(const QString &artikelNummer)
{
    artikel_ = artikelNummer.trimmed();
    apply();
}

void TOrvo_LagerStatistikFrame::SetEditing(bool editing)
{
    editing_ = editing;
    // Changing the index emits currentIndexChanged and so runs apply; when the index is already 0
    // nothing is sent and the filter stays as it is.
    if (editing_ && CB_BewegungFilter->currentIndex() != 0)
        CB_BewegungFilter->setCurrentIndex(0); // applies
}

void TOrvo_LagerStatistikFrame::Reset()
{
    CB_BewegungFilter->setCurrentIndex(0);
}

void TOrvo_LagerStatistikFrame::apply()
{
    int eintrag = CB_BewegungFilter->currentIndex();
    // While editing, entry 0 is forced; the blocker keeps currentIndexChanged from starting a
    // second apply, since this call goes on with 0.
    if (editing_ && eintrag != 0) {
        const QSignalBlocker still(CB_BewegungFilter);
        CB_BewegungFilter->setCurrentIndex(0);
        eintrag = 0;
    }
    CB_AllParts->setEnabled(eintrag > 0);
    // "All articles" only has a meaning for a filter entry, so it is unchecked under a blocker to
    // keep toggled from re-entering apply.
    if (eintrag <= 0 && CB_AllParts->isChecked()) {
        const QSignalBlocker still(CB_AllParts);
        CB_AllParts->setChecked(false);
    }
    const BewegungsFilter f =
        BewegungsFilterFuer(BewegungsFilterBasis(Einstellungen(), eintrag), artikel_, CB_AllParts->isChecked());
    // Without a statement: the plain rows of the article.
    const QString eigene = QStringLiteral("ArtikelNummer = ") + QuotedSqlString(artikel_);
    // An empty statement falls back to the article's own rows, for example "ArtikelNummer = "
    // followed by the quoted number "A1".
    journal_->SetFilter(f.journal.isEmpty() ? eigene : f.journal);
    if (intern_)
        intern_->SetFilter(f.intern.isEmpty() ? eigene : f.intern);
}
