/*
 * The master-data window: an input mask over Stammdaten whose tab control PageControl_B carries
 * the window's own list tab first and then one tab per registered table, each holding that table's
 * frame. tabs_ maps captions to frames, and its first entry is the window itself. User tab changes
 * and ACTIVATE_TS keep the field panel, the toolbar and the active handler in step. The tab order
 * comes from the master-data service through tabReihenfolge into ApplyTabOrder, and applyingOrder_
 * keeps tabChanged quiet during index changes the program makes itself.
 */
#include "masterdata/ui/Orvo_StammdatenFrameUnit.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_StammdatenTabs.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"

#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using orvo::db::DataSource;

namespace {

// Instance counter for the master-data window, handed to the base constructor.
TInstanceCounter g_stammdatenCount;

// A tab's caption up to "[", trimmed ("Postleitzahlen [3]" is "Postleitzahlen").
QString PlainCaption(const QString &caption)
{
    // The accelerator '&' is dropped as well, so "&Postleitzahlen [3]" also gives
    // "Postleitzahlen".
    return caption.section(QLatin1Char('['), 0, 0).remove(QLatin1Char('&')).trimmed();
}

} // namespace

TOrvo_StammdatenBaseFrame::TOrvo_StammdatenBaseFrame(QWidget *parent, const QString &name, TInstanceCounter *counter)
    : TOb_DB_MaskInputFrame(parent, name, counter)
{
}

void TOrvo_StammdatenBaseFrame::CreateRegisteredTabs()
{
    // The list tab carries the window's own caption, so the tab order can move it too.
    const QString own = PlainCaption(PageControl_B->tabText(0));
    QWidget *list = PageControl_B->widget(0);
    // The list is moved onto a new page named by TabSheetName, because showFieldsFor and
    // ApplyTabOrder find tabs by that object name.
    PageControl_B->removeTab(0);
    auto *page = new QWidget(PageControl_B);
    page->setObjectName(TabSheetName(own));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    list->setParent(page);
    layout->addWidget(list);
    list->show(); // taken off its tab, it was hidden
    PageControl_B->insertTab(0, page, own);
    // Entry 0 is the window itself, which TabFrame skips, so the own tab resolves to no frame.
    tabs_.append({own, QPointer<TObBaseFrame>(this)});

    for (const TStammdatenTab &registered : StammdatenTabs()) {
        DataSource *source = DBM() ? DBM()->FindDataSource(registered.tableName) : nullptr;
        // A closed table is opened first; if opening throws, an error box names the table and no
        // tab is added.
        if (source && source->dataSet() && !source->dataSet()->isActive()) {
            try {
                source->dataSet()->open();
            } catch (const std::exception &e) {
                ShowErrorBox(2008, QStringLiteral("Open;") + registered.tableName + QLatin1Char(';') + ErrorText(e), this);
                continue;
            }
        }
        // A registered table without a source or data set is traced and gets no tab.
        if (!source || !source->dataSet()) {
            trace(QStringLiteral("Table <") + registered.tableName + QStringLiteral("> not found, no tab"), TRACE_ERROR);
            continue;
        }
        auto *tab = new QWidget(PageControl_B);
        auto *tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        // Without a factory, or when it returns no frame, the prepared page is deleted and the
        // table gets no tab.
        TObBaseFrame *frame = registered.factory ? registered.factory(tab) : nullptr;
        if (!frame) {
            delete tab;
            continue;
        }
        // Record frames report to this window because it is set as their parent handler.
        if (auto *record = qobject_cast<TMaskEditBaseFrame *>(frame))
            record->SetParentHandlerName(HandlerName());
        tabLayout->addWidget(frame);
        tab->setObjectName(TabSheetName(registered.tableName));
        // The tab caption is the table name, so ACTIVATE_TS and the tab order address it by that
        // name.
        PageControl_B->addTab(tab, registered.tableName);
        tabs_.append({registered.tableName, QPointer<TObBaseFrame>(frame)});
    }
}

void TOrvo_StammdatenBaseFrame::AddListTab(QWidget *page, const QString &caption)
{
    page->setObjectName(TabSheetName(caption));
    PageControl_B->addTab(page, caption);
    // A list tab has no frame, so TabFrame returns null for it and the window's own handler is
    // used.
    tabs_.append({caption, {}});
}

void TOrvo_StammdatenBaseFrame::tabChanged(int index)
{
    // Index changes made by ApplyTabOrder or ACTIVATE_TS are ignored here, as is -1 for no tab.
    if (applyingOrder_ || index < 0)
        return;
    showFieldsFor(index);
    const QString caption = captionOf(index);
    TObBaseFrame *frame = TabFrame(caption);
    const QString active = frame ? frame->HandlerName() : HandlerName();
    // ACTIVATE_TS is sent to this window only when the active handler would change. For example,
    // clicking "Postleitzahlen" while the window itself is active sends "ACTIVATE_TS
    // Postleitzahlen", and ExecCommand then sets that frame's handler as active.
    if (!SameText(active, ActiveHandlerName()))
        SendCommandLine(HandlerName(), QStringLiteral("ACTIVATE_TS ") + caption);
}

void TOrvo_StammdatenBaseFrame::showFieldsFor(int index)
{
    // The fields below belong to the window's own list.
    QWidget *page = PageControl_B->widget(index);
    QWidget *fields = PageControl_A->parentWidget();
    // A page is the own list tab when its object name matches the sheet name of tabs_ entry 0.
    const bool show = page && page->objectName() == TabSheetName(tabs_.value(0).caption);
    fields->setVisible(show);
    ToolBar()->setVisible(show); // a registered tab has its own
    // Hidden before the window was first laid out, the fields would come back without room.
    auto *splitter = qobject_cast<QSplitter *>(fields->parentWidget());
    // The splitter is split 2:1, so 600 pixels become 400 and 200; a height below 300 is treated
    // as 300, which gives 200 and 100.
    if (show && splitter && splitter->count() == 2 && splitter->sizes().value(1) == 0) {
        const int height = std::max(splitter->height(), 300);
        splitter->setSizes({height * 2 / 3, height / 3});
    }
}

QString TOrvo_StammdatenBaseFrame::captionOf(int index) const
{
    return PlainCaption(PageControl_B->tabText(index));
}

QStringList TOrvo_StammdatenBaseFrame::TabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < PageControl_B->count(); ++i)
        captions << captionOf(i);
    return captions;
}

TObBaseFrame *TOrvo_StammdatenBaseFrame::TabFrame(const QString &caption) const
{
    // The window's own entry is skipped, and the first caption match wins.
    for (const Tab &tab : tabs_)
        if (SameText(tab.caption, caption) && tab.frame != this)
            return tab.frame;
    return nullptr;
}

void TOrvo_StammdatenBaseFrame::ApplyTabOrder(const QStringList &captions)
{
    // Each listed caption's page is searched from the current position on and moved to that
    // position; unknown captions are skipped and unlisted tabs keep their order behind the listed
    // ones, so [A,B,C] ordered by [C,A] becomes [C,A,B].
    applyingOrder_ = true;
    QWidget *current = PageControl_B->currentWidget();
    int position = 0;
    for (const QString &caption : captions) {
        for (int i = position; i < PageControl_B->count(); ++i) {
            if (SameText(PageControl_B->widget(i)->objectName(), TabSheetName(caption))) {
                const QString text = PageControl_B->tabText(i);
                QWidget *page = PageControl_B->widget(i);
                PageControl_B->removeTab(i);
                PageControl_B->insertTab(position++, page, text);
                break;
            }
        }
    }
    // The page that was shown before stays shown, and the guard keeps tabChanged quiet while the
    // tabs move.
    if (current)
        PageControl_B->setCurrentWidget(current);
    applyingOrder_ = false;
}

bool TOrvo_StammdatenBaseFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString cmd = command.toUpper();
    if (cmd == QLatin1String("ACTIVATE_TS")) {
        // Because tabChanged is suppressed while the index is set, the fields and the active
        // handler are updated here directly; a caption that matches no tab falls through to the
        // base.
        const QString caption = PlainCaption(params);
        for (int i = 0; i < PageControl_B->count(); ++i) {
            if (SameText(captionOf(i), caption)) {
                applyingOrder_ = true;
                PageControl_B->setCurrentIndex(i);
                applyingOrder_ = false;
                showFieldsFor(i);
                TObBaseFrame *frame = TabFrame(caption);
                SetActiveHandlerName(frame ? frame->HandlerName() : HandlerName());
                if (auto *record = qobject_cast<TMaskEditBaseFrame *>(frame))
                    record->ActivateFame(record->HandlerName());
                return true;
            }
        }
        return TOb_DB_MaskInputFrame::ExecCommand(command, params, result);
    }
    if (cmd == QLatin1String("SETSTAMMDATTABORDER")) {
        // The master-data service answers this command first and tells the window the order.
        if (Stammdaten()) {
            Stammdaten()->SetTabs(TabCaptions());
            result = Stammdaten()->ExecCommand(command, params, result) ? result : QString();
        }
        return true;
    }
    return TOb_DB_MaskInputFrame::ExecCommand(command, params, result);
}

QString TOrvo_StammdatenBaseFrame::GetHelpText() const
{
    // Help entries are separated by "|".
    return TOb_DB_MaskInputFrame::GetHelpText() + QStringLiteral("|ACTIVATE_TS <Seite>  Seite zeigen (Stammdaten, Postleitzahlen, ...)");
}

void TOrvo_StammdatenBaseFrame::ActivateFame(const QString &name)
{
    TOb_DB_MaskInputFrame::ActivateFame(name);
    const QString owner = ParentHandlerName();
    // With no parent, or with the window as its own parent, nothing is sent; otherwise the parent
    // gets ACTIVEHANDLER and SELECT_TS_B with the plain caption of the name.
    if (owner.isEmpty() || SameText(owner, HandlerName()))
        return;
    SendCommandLine(owner, QStringLiteral("ACTIVEHANDLER ") + HandlerName());
    SendCommandLine(owner, QStringLiteral("SELECT_TS_B ") + PlainCaption(name));
}

TOrvo_StammdatenFrame::TOrvo_StammdatenFrame(QWidget *parent, DataSource *source)
    : TOrvo_StammdatenBaseFrame(parent, QStringLiteral("Orvo_StammdatenFrame"), &g_stammdatenCount)
{
    QWidget *tab = AddFieldTab(QStringLiteral("Stammdaten"));
    AddField(tab, QStringLiteral("Schluessel"), QStringLiteral("Schlüssel:"));
    AddField(tab, QStringLiteral("Wert"), QStringLiteral("Wert:"));
    AddField(tab, QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung:"));
    AddComboField(tab, QStringLiteral("Gruppe"), QStringLiteral("Gruppe:"));
    // If InitFrame fails, no tabs are built and nothing is connected.
    if (!InitFrame(source))
        return;
    CreateRegisteredTabs();
    // Connected only after the tabs are built, so adding them calls no tabChanged.
    connect(PageControl_B, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    if (TOrvo_Stammdaten *service = Stammdaten()) {
        // The connection comes before the order request, so an order the service sends back
        // through tabReihenfolge is applied.
        connect(service, &TOrvo_Stammdaten::tabReihenfolge, this, &TOrvo_StammdatenFrame::ApplyTabOrder);
        service->SetTabs(TabCaptions());
        QString order;
        service->ExecCommand(QStringLiteral("SETSTAMMDATTABORDER"), QString(), order);
    }
    // The window opens on its first tab, whichever one the order put there.
    PageControl_B->setCurrentIndex(0);
}

TObBaseFrame *CreateStammdatenPage(QWidget *parent, const QString &)
{
    DataSource *source = DBM() ? DBM()->FindDataSource(QStringLiteral("Stammdaten")) : nullptr;
    // Null when the Stammdaten source is missing or its data set is not open, so no page is
    // created.
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return new TOrvo_StammdatenFrame(parent, source);
}
