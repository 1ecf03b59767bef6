#include "sales/ui/Orvo_PreisstaffelFrameUnit.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_ControlValues.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using orvo::db::DataSetState;

namespace {

const QString kTabelle = QStringLiteral("Preisstaffel");

} // namespace

TOrvo_PreisstaffelFrame::TOrvo_PreisstaffelFrame(orvo::db::Table *table, QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("TOrvo_PreisstaffelFrame"))
    , table_(table)
    , grid_(new TXDGridEditFrame(this, QStringLiteral("PreisstaffelGrid")))
{
    RegisterNames(kTabelle);
    grid_->InitFrame(table_);

    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grid_);
    auto *unten = new QWidget(split);
    auto *untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);

    auto edit = [this](QWidget *parent, const QString &field) {
        auto *e = new TXDbMaskEdit(parent);
        e->setObjectName(field);
        bind(e, field);
        return e;
    };
    auto *kopf = new QGroupBox(QStringLiteral("Preisstaffel"), unten);
    auto *kopfGrid = new QGridLayout(kopf);
    const QList<QPair<QString, QString>> kopfFelder{{QStringLiteral("Preisstaffel"), QStringLiteral("Preisstaffel")},
                                                    {QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung")},
                                                    {QStringLiteral("AngelegtAm"), QStringLiteral("angelegt am")},
                                                    {QStringLiteral("GeaendertAm"), QStringLiteral("geändert am")}};
    for (int i = 0; i < kopfFelder.size(); ++i) {
        kopfGrid->addWidget(new QLabel(kopfFelder[i].second, kopf), 0, i);
        TXDbMaskEdit *e = edit(kopf, kopfFelder[i].first);
        kopfGrid->addWidget(e, 1, i);
        kopfGrid->setColumnStretch(i, i == 1 ? 3 : 1);
    }
    qobject_cast<TXDbMaskEdit *>(Control(QStringLiteral("Preisstaffel")))->setMaxLength(15);
    untenLayout->addWidget(kopf);

    auto *staffeln = new QGroupBox(QStringLiteral("Gewichtsstaffeln"), unten);
    auto *sGrid = new QGridLayout(staffeln);
    const QStringList titel{QString(), QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Einheit"),
                            QStringLiteral("Rabatt / Preis"), QString(), QString()};
    for (int c = 0; c < titel.size(); ++c)
        sGrid->addWidget(new QLabel(titel[c], staffeln), 0, c);
    for (int n = 1; n <= kSlots; ++n) {
        sGrid->addWidget(new QLabel(QString::number(n), staffeln), n, 0);
        const QStringList felder{QStringLiteral("Gewicht%1Von"), QStringLiteral("Gewicht%1Bis"), QStringLiteral("Einheit%1"),
                                 QStringLiteral("Rabatt%1")};
        for (int c = 0; c < felder.size(); ++c)
            sGrid->addWidget(edit(staffeln, felder[c].arg(n)), n, c + 1);
        int c = felder.size() + 1;
        for (const auto &[feld, caption] : {std::pair{QStringLiteral("Aktiv%1"), QStringLiteral("Aktiv")},
                                            std::pair{QStringLiteral("Mengenstaffel%1"), QStringLiteral("Mengenstaffel")}}) {
            auto *box = new TDBCheckBox(caption, staffeln);
            box->setObjectName(feld.arg(n));
            bind(box, feld.arg(n));
            sGrid->addWidget(box, n, c++);
        }
    }
    untenLayout->addWidget(staffeln);

    auto *knoepfe = new QHBoxLayout;
    auto knopf = [&](const QString &caption, void (TOrvo_PreisstaffelFrame::*slot)()) {
        auto *b = new QPushButton(caption, unten);
        connect(b, &QPushButton::clicked, this, slot);
        knoepfe->addWidget(b);
        return b;
    };
    Btn_Neu = knopf(QStringLiteral("Neu"), &TOrvo_PreisstaffelFrame::Neu);
    Btn_Bearbeiten = knopf(QStringLiteral("Bearbeiten"), &TOrvo_PreisstaffelFrame::Bearbeiten);
    Btn_Speichern = new QPushButton(QStringLiteral("Speichern"), unten);
    connect(Btn_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    knoepfe->addWidget(Btn_Speichern);
    Btn_Abbrechen = knopf(QStringLiteral("Abbrechen"), &TOrvo_PreisstaffelFrame::Abbrechen);
    Btn_Loeschen = knopf(QStringLiteral("Löschen"), &TOrvo_PreisstaffelFrame::Loeschen);
    knoepfe->addStretch();
    untenLayout->addLayout(knoepfe);
    untenLayout->addStretch();

    split->addWidget(unten);
    split->setStretchFactor(0, 1);
    layout->addWidget(split);
    connect(grid_->GridDataSource(), &orvo::db::DataSource::stateChanged, this, &TOrvo_PreisstaffelFrame::followState);
    followState();
}

TOrvo_PreisstaffelFrame::~TOrvo_PreisstaffelFrame()
{
    if (table_ && table_->isActive() && table_->state() != DataSetState::Browse)
        table_->cancel();
    grid_->Release();
}

void TOrvo_PreisstaffelFrame::bind(IDBControl *control, const QString &field)
{
    control->setDataSource(grid_->GridDataSource());
    control->setDataField(field);
    controls_ << control;
}

QWidget *TOrvo_PreisstaffelFrame::Control(const QString &field) const
{
    for (IDBControl *c : controls_)
        if (SameText(c->dataField(), field))
            return c->widget();
    return nullptr;
}

void TOrvo_PreisstaffelFrame::followState()
{
    const bool editing = table_ && table_->isActive() && table_->state() != DataSetState::Browse;
    const bool leer = !table_ || !table_->isActive() || table_->isEmpty();
    Btn_Neu->setEnabled(!editing);
    Btn_Bearbeiten->setEnabled(!editing && !leer);
    Btn_Loeschen->setEnabled(!editing && !leer);
    Btn_Speichern->setEnabled(editing);
    Btn_Abbrechen->setEnabled(editing);
}

void TOrvo_PreisstaffelFrame::Neu()
{
    if (!table_)
        return;
    try {
        table_->append();
        table_->fieldByName(QStringLiteral("AngelegtAm")).setValue(QDate::currentDate());
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("Insert"), table_, e);
    }
    if (QWidget *w = Control(kTabelle))
        w->setFocus();
}

void TOrvo_PreisstaffelFrame::Bearbeiten()
{
    DatasetEdit(table_);
}

bool TOrvo_PreisstaffelFrame::Speichern()
{
    if (!table_ || table_->state() == DataSetState::Browse)
        return false;
    for (IDBControl *c : controls_)
        if (c->isModified() && !WriteControlToField(c->widget()))
            return false;
    if (table_->fieldByName(kTabelle).asString().trimmed().isEmpty()) {
        ShowWarningBox(0, QStringLiteral("Preisstaffel ist nicht gesetzt"));
        return false;
    }
    table_->fieldByName(QStringLiteral("GeaendertAm")).setValue(QDate::currentDate());
    return DatasetPost(table_);
}

void TOrvo_PreisstaffelFrame::Abbrechen()
{
    if (table_ && table_->state() != DataSetState::Browse)
        table_->cancel();
}

void TOrvo_PreisstaffelFrame::Loeschen()
{
    if (!table_ || table_->isEmpty())
        return;
    if (AskYesNo(0, QStringLiteral("Preisstaffel ") + table_->fieldByName(kTabelle).asString().trimmed() + QStringLiteral(" löschen?"))
        == TMsgButton::Yes)
        DatasetDelete(table_);
}

QString TOrvo_PreisstaffelFrame::GetHelpText() const
{
    return QStringLiteral("NEU|BEARBEITEN|SPEICHERN|ABBRECHEN  die Preisstaffel bearbeiten");
}

bool TOrvo_PreisstaffelFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString c = command.toUpper();
    if (c == QLatin1String("NEU"))
        Neu();
    else if (c == QLatin1String("BEARBEITEN"))
        Bearbeiten();
    else if (c == QLatin1String("SPEICHERN"))
        result = Speichern() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    else if (c == QLatin1String("ABBRECHEN"))
        Abbrechen();
    else
        return TObBaseFrame::ExecCommand(command, params, result);
    return true;
}
