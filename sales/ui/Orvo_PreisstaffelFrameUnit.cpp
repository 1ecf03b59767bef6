#include "sales/ui/Orvo_PreisstaffelFrameUnit.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldPropertyEdits.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_TableSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "sales/Orvo_PreisstaffelPflege.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>

namespace {

TInstanceCounter g_preisstaffelCount;

// Captions the firm has not set (none, or the field's bare name as written on first use) become
// the words of the tier sheet, in the fields and in the list's header alike.
void defaultCaptions(orvo::db::DataSource *source)
{
    tOb_IniFile *settings = source && source->dataSet() ? GetTableSettings(source->dataSet()) : nullptr;
    if (!settings)
        return;
    auto caption = [settings](const QString &field, const QString &text) {
        const QString now = settings->ReadString(FieldSection(field), QStringLiteral("Caption"), QString()).trimmed();
        if (now.isEmpty() || now == field)
            settings->WriteString(FieldSection(field), QStringLiteral("Caption"), text);
    };
    caption(QStringLiteral("AngelegtAm"), QStringLiteral("angelegt am"));
    caption(QStringLiteral("GeaendertAm"), QStringLiteral("geändert am"));
    for (int n = 1; n <= TOrvo_PreisstaffelFrame::kSlots; ++n) {
        const QString slot = QString::number(n);
        caption(QStringLiteral("Gewicht%1Von").arg(n), QStringLiteral("von ") + slot);
        caption(QStringLiteral("Gewicht%1Bis").arg(n), QStringLiteral("bis ") + slot);
        caption(QStringLiteral("Einheit%1").arg(n), QStringLiteral("Einheit ") + slot);
        caption(QStringLiteral("Rabatt%1").arg(n), QStringLiteral("Rabatt ") + slot);
        caption(QStringLiteral("Aktiv%1").arg(n), QStringLiteral("Aktiv"));
        caption(QStringLiteral("Mengenstaffel%1").arg(n), QStringLiteral("Mengenstaffel"));
    }
}

} // namespace

TOrvo_PreisstaffelFrame::TOrvo_PreisstaffelFrame(QWidget *parent, orvo::db::DataSource *source)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("Orvo_PreisstaffelFrame"), &g_preisstaffelCount)
{
    // One tab, the key beside its slots: the clerk sees a whole tier and the list keeps its rows.
    QWidget *tab = AddFieldTab(QStringLiteral("Preisstaffel"));
    delete tab->layout();
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(keyGroup(tab), 3);
    layout->addWidget(slotGroup(tab), 5);
    // A firm keeps a few dozen tiers: the list keeps its rows, spare height goes to the fields,
    // which stay in sight right below it however tall the main window's pages make the page.
    if (auto *split = findChild<QSplitter *>(QString(), Qt::FindDirectChildrenOnly)) {
        split->setStretchFactor(0, 0);
        split->setStretchFactor(1, 1);
    }
    defaultCaptions(source);
    InitFrame(source);
}

QGroupBox *TOrvo_PreisstaffelFrame::keyGroup(QWidget *tab)
{
    auto *group = new QGroupBox(QStringLiteral("Preisstaffel"), tab);
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (const auto &[field, caption] : {std::pair{"Preisstaffel", "Preisstaffel:"}, {"Beschreibung", "Beschreibung:"},
                                         {"AngelegtAm", "angelegt am:"}, {"GeaendertAm", "geändert am:"}}) {
        auto *label = new QLabel(QString::fromUtf8(caption), group);
        TXDbMaskEdit *edit = dataEdit(group, QString::fromLatin1(field));
        edit->setLabel(label);
        if (qstrcmp(field, "Preisstaffel") == 0)
            edit->setMaxLength(15); // the key's length in the editor
        form->addRow(label, edit);
    }
    return group;
}

QGroupBox *TOrvo_PreisstaffelFrame::slotGroup(QWidget *tab)
{
    // The slots are read across, one row each, as the firm's tier sheets are.
    auto *group = new QGroupBox(QStringLiteral("Gewichtsstaffeln"), tab);
    auto *grid = new QGridLayout(group);
    const QStringList titles{QString(), QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Einheit"),
                             QStringLiteral("Rabatt / Preis")};
    for (int c = 0; c < titles.size(); ++c)
        grid->addWidget(new QLabel(titles[c], group), 0, c);
    const QStringList edits{QStringLiteral("Gewicht%1Von"), QStringLiteral("Gewicht%1Bis"), QStringLiteral("Einheit%1"),
                            QStringLiteral("Rabatt%1")};
    for (int n = 1; n <= kSlots; ++n) {
        grid->addWidget(new QLabel(QString::number(n), group), n, 0);
        int column = 1;
        for (const QString &field : edits)
            grid->addWidget(dataEdit(group, field.arg(n)), n, column++);
        for (const auto &[field, caption] : {std::pair{QStringLiteral("Aktiv%1"), QStringLiteral("Aktiv")},
                                             std::pair{QStringLiteral("Mengenstaffel%1"), QStringLiteral("Mengenstaffel")}}) {
            auto *check = new TDBCheckBox(caption, group);
            check->setObjectName(QStringLiteral("Check_") + field.arg(n));
            check->setDataField(field.arg(n));
            grid->addWidget(check, n, column++);
        }
    }
    for (int c = 1; c <= edits.size(); ++c)
        grid->setColumnStretch(c, 1);
    grid->setRowStretch(kSlots + 1, 1); // spare height below the slots, not between them
    return group;
}

TXDbMaskEdit *TOrvo_PreisstaffelFrame::dataEdit(QWidget *parent, const QString &field)
{
    auto *edit = new TXDbMaskEdit(parent);
    edit->setObjectName(QStringLiteral("Edit_") + field);
    edit->setDataField(field);
    return edit;
}

void TOrvo_PreisstaffelFrame::BeginInsert(orvo::db::DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeginInsert(dataSet);
    if (dataSet)
        orvo::sales::PreisstaffelAnlegen(*dataSet, QDate::currentDate());
}

bool TOrvo_PreisstaffelFrame::ValidateRecord(orvo::db::DataSet *dataSet)
{
    if (!dataSet || !TOb_DB_MaskInputFrame::ValidateRecord(dataSet))
        return false;
    // What is typed but not yet left counts: a save from the tool bar keeps the focus in the field.
    WriteControlsToFields();
    const QString refusal = orvo::sales::PreisstaffelFehler(*dataSet);
    if (refusal.isEmpty())
        return true;
    ShowWarningBox(0, refusal, this);
    return false;
}

void TOrvo_PreisstaffelFrame::BeforePost(orvo::db::DataSet *dataSet)
{
    TOb_DB_MaskInputFrame::BeforePost(dataSet);
    if (dataSet)
        orvo::sales::PreisstaffelGeaendert(*dataSet, QDate::currentDate());
}

void TOrvo_PreisstaffelFrame::ActivateFame(const QString &name)
{
    TOb_DB_MaskInputFrame::ActivateFame(name);
    if (ParentHandlerName().isEmpty() || SameText(ParentHandlerName(), HandlerName()))
        return;
    SendCommandLine(ParentHandlerName(), QStringLiteral("ACTIVEHANDLER ") + HandlerName());
    SendCommandLine(ParentHandlerName(), QStringLiteral("SELECT_TS_B ") + HandlerName());
}

TObBaseFrame *CreatePreisstaffelTab(QWidget *parent)
{
    orvo::db::DataSource *source = DBM() ? DBM()->FindDataSource(QStringLiteral("Preisstaffel")) : nullptr;
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return new TOrvo_PreisstaffelFrame(parent, source);
}
