/*
 * Builds the fixed-texts input mask with five fields on one tab over the given source. On every
 * dataset update of a row in edit state it fills an empty Info field from the Bezeichnung. The
 * page factory returns a frame only when the Festtexte source is found and open.
 */
#include "masterdata/ui/Orvo_FestTexteFrame.h"

#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

namespace {
TInstanceCounter g_festTexteCount;
}

TOrvo_FestTexteFrame::TOrvo_FestTexteFrame(QWidget *parent, orvo::db::DataSource *source)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("Orvo_FestTexteFrame"), &g_festTexteCount)
{
    QWidget *tab = AddFieldTab(QStringLiteral("FestTexte"));
    AddField(tab, QStringLiteral("Schluessel"), QStringLiteral("Schlüssel:"));
    AddField(tab, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));
    AddField(tab, QStringLiteral("ZusatzText"), QStringLiteral("Zusatztext:"));
    AddComboField(tab, QStringLiteral("Textgruppe"), QStringLiteral("Textgruppe:"));
    AddComboField(tab, QStringLiteral("Textgruppe2"), QStringLiteral("Textgruppe 2:"));
    InitFrame(source);
}

void TOrvo_FestTexteFrame::UpdateDataset(orvo::db::DataSet *dataSet, int mode)
{
    TOb_DB_MaskInputFrame::UpdateDataset(dataSet, mode);
    orvo::db::Field *info = dataSet ? dataSet->findField(QStringLiteral("Info")) : nullptr;
    // Info is written only when the field exists, the row is being edited and its trimmed value is
    // empty, so whitespace alone counts as empty and existing text is kept.
    if (info && IsEditing(dataSet) && info->asString().trimmed().isEmpty())
        SetFieldValue(info, QStringLiteral("Info"), GetFieldText(dataSet, QStringLiteral("Bezeichnung")));
}

TObBaseFrame *CreateFestTextePage(QWidget *parent, const QString &)
{
    orvo::db::DataSource *source = DBM() ? DBM()->FindDataSource(QStringLiteral("Festtexte")) : nullptr;
    // Returning null means no page is created, whether the data module, the source or its open
    // data set is missing.
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return new TOrvo_FestTexteFrame(parent, source);
}
