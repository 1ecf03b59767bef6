/*
 * Main designer window for one Report. It has a tab per report page, each holding a DesignCanvas
 * in a scroll area, followed by a script tab and a preview tab, plus docks for the data, variable
 * and function trees and for the object list with its PropertyGrid. Most edits follow one
 * sequence: remember() pushes a serialized snapshot of the whole report onto the undo stack, the
 * change is applied, then changed() marks the report modified and repaints. Undo and redo swap
 * such snapshots through restore, which reloads the report and rebuilds every page tab. The
 * preview prepares a separate copy of the report.
 */
#include "platform/reportui/ReportDesigner.h"

#include "platform/report/QrBillObject.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"
#include "platform/reportui/DesignerTrees.h"
#include "platform/reportui/PropertyGrid.h"
#include "platform/reportui/ReportPreview.h"
#include "platform/reportui/ScriptEditor.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMetaEnum>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvo::report {

namespace {

// Once there are more snapshots than this, the oldest is dropped.
constexpr int kUndoSteps = 100;

struct ToolInfo
{
    DesignCanvas::Tool tool;
    const char *caption;
    const char *tip;
};

// This order is the tool bar order. The first entry is Select, which is checked at start.
const ToolInfo kTools[] = {
    {DesignCanvas::Tool::Select, "Auswahl", "Objekte wählen, verschieben und in der Grösse ändern"},
    {DesignCanvas::Tool::Memo, "Text", "Textfeld mit [Ausdrücken] aufziehen"},
    {DesignCanvas::Tool::Picture, "Bild", "Bild aufziehen"},
    {DesignCanvas::Tool::Line, "Linie", "Linie ziehen"},
    {DesignCanvas::Tool::Rectangle, "Rechteck", "Rechteck aufziehen"},
    {DesignCanvas::Tool::Ellipse, "Ellipse", "Ellipse aufziehen"},
    {DesignCanvas::Tool::Ean13, "EAN-13", "Strichcode EAN-13 aufziehen"},
    {DesignCanvas::Tool::QrCode, "QR-Code", "QR-Code aufziehen"},
    {DesignCanvas::Tool::QrBill, "QR-Rechnung", "Zahlteil mit Empfangsschein (Swiss QR-Bill) in ein Band setzen"},
};

// Small drawn symbols, so the tool bar reads at a glance without an icon theme.
QIcon toolIcon(DesignCanvas::Tool tool)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x44, 0x55), 1.6));
    switch (tool) {
    case DesignCanvas::Tool::Select: {
        QPolygonF arrow({QPointF(5, 3), QPointF(5, 16), QPointF(8.5, 12.5), QPointF(11, 17.5), QPointF(13, 16.5),
                         QPointF(10.5, 11.5), QPointF(15, 11.5)});
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
        break;
    }
    case DesignCanvas::Tool::Memo: {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    case DesignCanvas::Tool::Picture:
        p.drawRect(QRectF(2.5, 4.5, 15, 11));
        p.drawPolyline(QPolygonF({QPointF(3, 14), QPointF(8, 9), QPointF(11, 12), QPointF(13, 10), QPointF(17, 14)}));
        break;
    case DesignCanvas::Tool::Line: p.drawLine(QPointF(3, 17), QPointF(17, 3)); break;
    case DesignCanvas::Tool::Rectangle: p.drawRect(QRectF(3, 5, 14, 10)); break;
    case DesignCanvas::Tool::Ellipse: p.drawEllipse(QRectF(2.5, 4.5, 15, 11)); break;
    case DesignCanvas::Tool::Ean13:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x44, 0x55));
        for (int x : {3, 5, 8, 9, 12, 14, 15, 17})
            p.drawRect(QRectF(x, 3, x % 3 ? 1 : 1.6, 14));
        break;
    case DesignCanvas::Tool::QrCode:
    case DesignCanvas::Tool::QrBill:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x44, 0x55));
        for (QPointF c : {QPointF(2, 2), QPointF(12, 2), QPointF(2, 12)}) {
            p.drawRect(QRectF(c, QSizeF(6, 6)));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(c + QPointF(1.5, 1.5), QSizeF(3, 3)));
            p.setBrush(QColor(0x33, 0x44, 0x55));
        }
        p.drawRect(QRectF(12, 12, 2.5, 2.5));
        p.drawRect(QRectF(15.5, 15.5, 2.5, 2.5));
        if (tool == DesignCanvas::Tool::QrBill) {
            p.setBrush(QColor(0xd0, 0x10, 0x10));
            p.drawRect(QRectF(7.5, 7.5, 5, 5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9.4, 8.3, 1.2, 3.4));
            p.drawRect(QRectF(8.3, 9.4, 3.4, 1.2));
        }
        break;
    }
    return QIcon(pixmap);
}

// Where a new band of a kind goes when no band is chosen: in this order down the page.
int kindRank(ReportBand::BandKind kind)
{
    static const QList<ReportBand::BandKind> order{
        ReportBand::ReportTitle, ReportBand::PageHeader,  ReportBand::ColumnHeader, ReportBand::GroupHeader,
        ReportBand::DataHeader,  ReportBand::MasterData,  ReportBand::DetailData,   ReportBand::DataFooter,
        ReportBand::GroupFooter, ReportBand::ColumnFooter, ReportBand::ReportSummary, ReportBand::PageFooter};
    // A kind missing from the list gets -1 and ranks before every other kind. For example, a new
    // GroupFooter ranks 8, so it goes before the first band ranked above 8, such as a
    // ColumnFooter.
    return int(order.indexOf(kind));
}

// For example, base "Memo" with Memo1 and Memo2 already taken gives Memo3.
QString uniqueName(Report &report, const QString &base)
{
    int n = 1;
    while (report.findItem(base + QString::number(n)))
        ++n;
    return base + QString::number(n);
}

} // namespace

ReportDesigner::ReportDesigner(Report &report, QWidget *parent)
    : QMainWindow(parent), m_report(report), m_tabs(new QTabWidget(this)), m_script(new ScriptEditor(this)),
      m_preview(new ReportPreview(this)), m_previewMessage(new QLabel(this)), m_properties(new PropertyGrid(this)),
      m_objects(new QComboBox(this)), m_status(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Berichts-Designer – %1").arg(m_report.displayName()));
    resize(1400, 900);
    m_tabs->setDocumentMode(true);
    setCentralWidget(m_tabs);
    statusBar()->addWidget(m_status, 1);
    // Making sure there is at least one page keeps pages().first() below valid.
    if (m_report.pages().isEmpty())
        m_report.addPage();

    m_script->setPlainText(m_report.script);
    // Script typing records one undo snapshot per editing session, because m_scriptEditing is
    // reset on every tab change. m_restoring suppresses this when restore itself sets the text.
    connect(m_script, &QPlainTextEdit::textChanged, this, [this] {
        if (m_restoring)
            return;
        if (!m_scriptEditing) {
            remember();
            m_scriptEditing = true;
        }
        m_report.script = m_script->toPlainText();
        m_modified = true;
    });

    auto *previewPage = new QWidget(this);
    auto *previewLayout = new QVBoxLayout(previewPage);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_previewMessage->setWordWrap(true);
    m_previewMessage->setStyleSheet(QStringLiteral("QLabel { background: #fdecea; color: #8a1c13; padding: 8px; }"));
    m_previewMessage->hide();
    previewLayout->addWidget(m_previewMessage);
    previewLayout->addWidget(m_preview, 1);
    m_preview->setButtonEnabled(PreviewButton::Print, false); // a designer preview is a trial, not a print

    buildActions();
    buildDocks();
    // The page tabs are inserted before the script and preview tabs are added, so the preview
    // always stays the last tab.
    rebuildPages();
    m_tabs->addTab(m_script, QStringLiteral("Skript"));
    m_tabs->addTab(previewPage, QStringLiteral("Vorschau"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        m_scriptEditing = false;
        // Switching to the last tab, the preview, prepares the report again.
        if (m_tabs->widget(index) != m_script && index == m_tabs->count() - 1)
            showPreview();
    });
    refreshLists();
    // At start the first page is the selected item.
    selectionChanged(m_report.pages().first());
}

ReportDesigner::~ReportDesigner()
{
    // Editors losing focus while the window goes must not write anywhere.
    m_properties->setTarget(nullptr);
    // Canvases may still emit signals while the window is torn down, so they are cut off from this
    // window first.
    for (DesignCanvas *c : m_canvases)
        c->disconnect(this);
}

DesignCanvas *ReportDesigner::canvas() const
{
    const int index = m_tabs->currentIndex();
    // When the script or preview tab is current, the first canvas is used. value(0) gives nullptr
    // when there are no canvases.
    return index >= 0 && index < m_canvases.size() ? m_canvases[index] : m_canvases.value(0);
}

ReportItem *ReportDesigner::selectedItem() const
{
    return canvas() ? canvas()->selected() : nullptr;
}

void ReportDesigner::buildActions()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction *saveAction = file->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Speichern"),
                                          QKeySequence::Save, this, [this] { save(); });
    file->addAction(QStringLiteral("Speichern &unter…"), QKeySequence::SaveAs, this, [this] { saveAs(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Seite &hinzufügen"), this, [this] {
        remember();
        m_report.addPage();
        changed();
        // A new page needs a tab of its own, so all tabs are rebuilt.
        rebuildPages();
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Schliessen"), QKeySequence::Close, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    m_undoAction = edit->addAction(QStringLiteral("&Rückgängig"), QKeySequence::Undo, this, &ReportDesigner::undo);
    m_redoAction = edit->addAction(QStringLiteral("&Wiederholen"), QKeySequence::Redo, this, &ReportDesigner::redo);
    edit->addSeparator();
    edit->addAction(QStringLiteral("&Duplizieren"), QKeySequence(Qt::CTRL | Qt::Key_D), this, &ReportDesigner::duplicateSelected);
    edit->addAction(QStringLiteral("&Löschen"), QKeySequence::Delete, this, &ReportDesigner::deleteSelected);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Nach &vorne"), this, [this] {
        if (auto *object = qobject_cast<ReportView *>(selectedItem())) {
            remember();
            ReportItem *band = object->parentItem();
            // The object is taken out and appended as the band's last child. "Nach hinten" below
            // puts it at index 0 instead.
            band->addChild(band->takeChild(object));
            changed();
        }
    });
    edit->addAction(QStringLiteral("Nach &hinten"), this, [this] {
        if (auto *object = qobject_cast<ReportView *>(selectedItem())) {
            remember();
            ReportItem *band = object->parentItem();
            band->addChild(band->takeChild(object), 0);
            changed();
        }
    });

    QMenu *insert = menuBar()->addMenu(QStringLiteral("&Einfügen"));
    auto *tools = new QActionGroup(this);
    QToolBar *objectBar = new QToolBar(QStringLiteral("Objekte"), this);
    objectBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const ToolInfo &t : kTools) {
        QAction *a = new QAction(toolIcon(t.tool), QString::fromUtf8(t.caption), this);
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setCheckable(true);
        a->setData(int(t.tool));
        tools->addAction(a);
        objectBar->addAction(a);
        // Select appears only on the tool bar. The other tools are also in the Insert menu.
        if (t.tool != DesignCanvas::Tool::Select)
            insert->addAction(a);
        // The tool is set on every canvas, and the check marks are kept in step in setTool.
        connect(a, &QAction::triggered, this, [this, tool = t.tool] { setTool(tool); });
        m_toolActions << a;
    }
    m_toolActions.first()->setChecked(true);
    insert->addSeparator();
    QMenu *bands = insert->addMenu(QStringLiteral("&Band"));
    const QMetaEnum kinds = QMetaEnum::fromType<ReportBand::BandKind>();
    // There is one menu entry for each key of the BandKind enum.
    for (int k = 0; k < kinds.keyCount(); ++k) {
        const auto kind = ReportBand::BandKind(kinds.value(k));
        bands->addAction(ReportBand::kindCaption(kind), this, [this, kind] { addBand(kind); });
    }
    objectBar->addSeparator();
    auto *bandButton = new QAction(QStringLiteral("Band"), this);
    bandButton->setMenu(bands);
    bandButton->setToolTip(QStringLiteral("Band einfügen"));
    objectBar->addAction(bandButton);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    view->addAction(QStringLiteral("Ver&grössern"), QKeySequence::ZoomIn, this, [this] {
        for (DesignCanvas *c : m_canvases)
            c->setZoom(c->zoom() * 1.25);
    });
    view->addAction(QStringLiteral("Ver&kleinern"), QKeySequence::ZoomOut, this, [this] {
        for (DesignCanvas *c : m_canvases)
            c->setZoom(c->zoom() / 1.25);
    });
    QAction *previewAction = view->addAction(QStringLiteral("&Vorschau"), QKeySequence(Qt::Key_F5), this,
                                             [this] { m_tabs->setCurrentIndex(m_tabs->count() - 1); });

    QToolBar *main = addToolBar(QStringLiteral("Bericht"));
    main->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    main->addAction(saveAction);
    main->addAction(m_undoAction);
    main->addAction(m_redoAction);
    main->addSeparator();
    main->addAction(previewAction);
    addToolBar(objectBar);
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);
}

void ReportDesigner::buildDocks()
{
    m_dataTree = new DesignerTree(DesignerTree::Content::DataSets, this);
    m_variableTree = new DesignerTree(DesignerTree::Content::Variables, this);
    m_functionTree = new DesignerTree(DesignerTree::Content::Functions, this);
    // The function tree is not connected, since its rows carry no insertion text.
    for (DesignerTree *tree : {m_dataTree, m_variableTree})
        connect(tree, &DesignerTree::insertRequested, this, &ReportDesigner::insertText);
    auto *lists = new QTabWidget(this);
    lists->addTab(m_dataTree, QStringLiteral("Daten"));
    lists->addTab(m_variableTree, QStringLiteral("Variablen"));
    lists->addTab(m_functionTree, QStringLiteral("Funktionen"));
    auto *left = new QDockWidget(QStringLiteral("Daten und Funktionen"), this);
    left->setObjectName(QStringLiteral("DesignerLists"));
    left->setWidget(lists);
    left->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, left);

    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_objects);
    layout->addWidget(m_properties, 1);
    auto *right = new QDockWidget(QStringLiteral("Eigenschaften"), this);
    right->setObjectName(QStringLiteral("DesignerProperties"));
    right->setWidget(panel);
    right->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::RightDockWidgetArea, right);
    resizeDocks({left, right}, {250, 290}, Qt::Horizontal);

    connect(m_properties, &PropertyGrid::aboutToChange, this, &ReportDesigner::remember);
    connect(m_properties, &PropertyGrid::changed, this, [this](const QString &property) {
        changed();
        // The object list is keyed by name, so a rename refills it.
        if (property == QLatin1String("Name"))
            fillObjectList();
    });
    connect(m_objects, &QComboBox::activated, this, [this](int index) {
        // The entry's data is the item name. The item is found by name, then its page tab is shown
        // and the item is selected there.
        ReportItem *item = m_report.findItem(m_objects->itemData(index).toString());
        for (int i = 0; i < m_canvases.size(); ++i)
            if (item && m_canvases[i]->page()->allItems().contains(item)) {
                m_tabs->setCurrentIndex(i);
                m_canvases[i]->select(item);
            }
    });
}

void ReportDesigner::rebuildPages()
{
    const int current = m_tabs->currentIndex();
    for (DesignCanvas *c : m_canvases) {
        // A canvas sits in its scroll area's viewport, so the grandparent is the scroll area that
        // forms the tab.
        const int index = m_tabs->indexOf(c->parentWidget()->parentWidget());
        m_tabs->removeTab(index);
        // deleteLater lets a signal a canvas is currently handling finish before the canvas is
        // destroyed.
        c->parentWidget()->parentWidget()->deleteLater();
    }
    m_canvases.clear();
    const QList<ReportPage *> pages = m_report.pages();
    for (int i = 0; i < pages.size(); ++i) {
        auto *scroll = new QScrollArea(this);
        scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        scroll->setBackgroundRole(QPalette::Dark);
        auto *canvas = new DesignCanvas(scroll);
        canvas->setPage(pages[i]);
        scroll->setWidget(canvas);
        // Inserting at i keeps the page tabs in page order, ahead of the script and preview tabs.
        m_tabs->insertTab(i, scroll, pages[i]->name());
        m_canvases << canvas;
        connect(canvas, &DesignCanvas::aboutToChange, this, &ReportDesigner::remember);
        connect(canvas, &DesignCanvas::changed, this, [this] {
            changed();
            m_properties->refresh();
        });
        connect(canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::selectionChanged);
        connect(canvas, &DesignCanvas::editRequested, this, &ReportDesigner::editText);
        connect(canvas, &DesignCanvas::toolFinished, this, [this] { setTool(DesignCanvas::Tool::Select); });
    }
    // An index beyond the pages lands on the last page. For example, with two pages a former index
    // of 3 becomes 1.
    m_tabs->setCurrentIndex(std::clamp(current, 0, int(pages.size()) - 1));
    fillObjectList();
}

void ReportDesigner::refreshLists()
{
    m_dataTree->fill(m_report);
    m_variableTree->fill(m_report);
    m_functionTree->fill(m_report);
}

void ReportDesigner::fillObjectList()
{
    m_objects->clear();
    for (ReportPage *page : m_report.pages())
        for (ReportItem *item : page->allItems())
            m_objects->addItem(QStringLiteral("%1%2  (%3)")
                                   .arg(QString(qobject_cast<ReportView *>(item) ? 4 : qobject_cast<ReportBand *>(item) ? 2 : 0,
                                                QLatin1Char(' ')),
                                        item->name(), item->typeName()),
                               item->name());
    // The current selection is chosen again after the refill.
    if (ReportItem *item = selectedItem())
        m_objects->setCurrentIndex(m_objects->findData(item->name()));
}

void ReportDesigner::selectionChanged(ReportItem *item)
{
    m_properties->setTarget(item);
    if (item)
        m_objects->setCurrentIndex(m_objects->findData(item->name()));
    updateStatus();
}

void ReportDesigner::updateStatus()
{
    ReportItem *item = selectedItem();
    QString text;
    if (auto *object = qobject_cast<ReportView *>(item))
        text = QStringLiteral("%1 (%2): links %3 mm, oben %4 mm, %5 × %6 mm")
                   .arg(object->name(), object->typeName())
                   .arg(object->left, 0, 'f', 1)
                   .arg(object->top, 0, 'f', 1)
                   .arg(object->width, 0, 'f', 1)
                   .arg(object->height, 0, 'f', 1);
    else if (auto *band = qobject_cast<ReportBand *>(item))
        text = QStringLiteral("%1: %2, Höhe %3 mm").arg(ReportBand::kindCaption(band->kind), band->name()).arg(band->height, 0, 'f', 1);
    else if (item)
        text = item->name();
    if (m_modified)
        text += QStringLiteral("   –   geändert");
    m_status->setText(text);
}

void ReportDesigner::setTool(DesignCanvas::Tool tool)
{
    for (DesignCanvas *c : m_canvases)
        c->setTool(tool);
    for (QAction *a : m_toolActions)
        a->setChecked(a->data().toInt() == int(tool));
}

void ReportDesigner::remember()
{
    if (m_restoring)
        return;
    // The snapshot is taken before the change is made. Any new edit clears the redo stack.
    m_undo.append(m_report.saveToData());
    if (m_undo.size() > kUndoSteps)
        m_undo.removeFirst();
    m_redo.clear();
    m_undoAction->setEnabled(true);
    m_redoAction->setEnabled(false);
}

void ReportDesigner::changed()
{
    m_modified = true;
    for (DesignCanvas *c : m_canvases)
        c->update();
    updateStatus();
}

void ReportDesigner::restore(const QByteArray &state)
{
    // Restoring replaces every item, so the selection is carried over by name.
    const QString selected = selectedItem() ? selectedItem()->name() : QString();
    const QString fileName = m_report.fileName;
    m_properties->setTarget(nullptr); // its item is about to go
    m_restoring = true;
    // The file name is passed in and set again afterwards, so undo never changes where the report
    // is saved.
    m_report.loadFromData(state, fileName);
    m_report.fileName = fileName;
    // m_restoring is still set here, so the textChanged from setPlainText records no snapshot.
    m_script->setPlainText(m_report.script);
    m_restoring = false;
    rebuildPages();
    if (ReportItem *item = m_report.findItem(selected); item && canvas())
        canvas()->select(item);
    selectionChanged(selectedItem());
    // The report counts as modified even when undo returns to the saved state.
    m_modified = true;
    m_undoAction->setEnabled(!m_undo.isEmpty());
    m_redoAction->setEnabled(!m_redo.isEmpty());
}

void ReportDesigner::undo()
{
    if (m_undo.isEmpty())
        return;
    // The current state goes onto the redo stack before the snapshot is loaded. redo below does
    // the reverse.
    m_redo.append(m_report.saveToData());
    restore(m_undo.takeLast());
}

void ReportDesigner::redo()
{
    if (m_redo.isEmpty())
        return;
    m_undo.append(m_report.saveToData());
    restore(m_redo.takeLast());
}

ReportBand *ReportDesigner::addBand(int kind)
{
    DesignCanvas *c = canvas();
    if (!c)
        return nullptr;
    ReportPage *page = c->page();
    auto band = std::make_unique<ReportBand>();
    band->kind = ReportBand::BandKind(kind);
    // Data bands start 6 mm high and all other bands 10 mm.
    band->height = band->isDataBand() ? 6 : 10;
    // The name comes from the enum key, e.g. MasterData1.
    band->setName(uniqueName(m_report, QString::fromLatin1(QMetaEnum::fromType<ReportBand::BandKind>().valueToKey(kind))));
    // A new data band is bound to the first data set, if there is one.
    if (band->isDataBand() && !m_report.dataSets().isEmpty())
        band->dataSet = m_report.dataSets().first()->userName;
    // After the chosen band, or where its kind belongs.
    int index = page->childCount();
    // The band goes right after the selected band. Otherwise it goes before the first band of a
    // later kind, or at the end. Every child of a page is treated as a band here.
    if (auto *selected = qobject_cast<ReportBand *>(c->selected()))
        index = page->indexOf(selected) + 1;
    else
        for (int i = 0; i < page->childCount(); ++i)
            if (kindRank(static_cast<ReportBand *>(page->child(i))->kind) > kindRank(band->kind)) {
                index = i;
                break;
            }
    remember();
    auto *raw = static_cast<ReportBand *>(page->addChild(std::move(band), index));
    c->updateGeometry();
    // The page has grown, so the canvas is resized to its new size hint.
    c->resize(c->sizeHint());
    changed();
    fillObjectList();
    c->select(raw);
    return raw;
}

void ReportDesigner::deleteSelected()
{
    ReportItem *item = selectedItem();
    // Pages cannot be deleted here.
    if (!item || qobject_cast<ReportPage *>(item))
        return;
    remember();
    ReportItem *parent = item->parentItem();
    // The selection moves to the parent before removal, so canvas and grid no longer refer to the
    // item.
    canvas()->select(parent);
    parent->takeChild(item); // the returned handle frees it
    changed();
    fillObjectList();
}

void ReportDesigner::duplicateSelected()
{
    auto *object = qobject_cast<ReportView *>(selectedItem());
    if (!object)
        return;
    remember();
    std::unique_ptr<ReportItem> copy = object->clone();
    // The copy is named after its type and placed 2 mm right of and below the original.
    copy->setName(uniqueName(m_report, object->typeName()));
    auto *view = static_cast<ReportView *>(copy.get());
    view->left += 2;
    view->top += 2;
    ReportItem *raw = object->parentItem()->addChild(std::move(copy));
    changed();
    fillObjectList();
    canvas()->select(raw);
}

void ReportDesigner::insertText(const QString &text)
{
    // Into the chosen text object, or as a new one in the chosen band.
    if (auto *memo = qobject_cast<Memo *>(selectedItem())) {
        remember();
        memo->text += text;
        changed();
        m_properties->refresh();
    } else if (auto *band = qobject_cast<ReportBand *>(selectedItem())) {
        // Without a selected text object, a new text object is created in the chosen band through
        // the canvas, with an empty rectangle. Any other selection inserts nothing.
        auto *memo = static_cast<Memo *>(canvas()->insertObject(DesignCanvas::Tool::Memo, band, QRectF()));
        memo->text = text;
        m_properties->refresh();
        canvas()->update();
    }
}

void ReportDesigner::editText(ReportItem *item)
{
    if (auto *memo = qobject_cast<Memo *>(item)) {
        m_properties->setTarget(memo);
        // This triggers the actions of the Text property's line edit, which opens the long-text
        // dialog through its "…" action.
        if (QWidget *editor = m_properties->editor(QStringLiteral("Text")))
            for (QAction *a : editor->actions())
                a->trigger();
    }
}

bool ReportDesigner::save()
{
    bool ok = false;
    // A saveHandler replaces saving to file. Without one and without a file name, the user is
    // asked for a file.
    if (saveHandler) {
        ok = saveHandler(m_report);
    } else if (m_report.fileName.isEmpty()) {
        return saveAs();
    } else {
        const ReportResult r = m_report.save();
        if (!r)
            QMessageBox::warning(this, QStringLiteral("Speichern"), r.text);
        ok = r.ok();
    }
    if (ok) {
        m_modified = false;
        updateStatus();
        emit saved();
    }
    return ok;
}

bool ReportDesigner::saveAs()
{
    // With a saveHandler, "save as" does the same as save.
    if (saveHandler)
        return save();
    // folder, when set, is preferred over the current file name as the dialog's starting point.
    const QString start = folder.isEmpty() ? m_report.fileName : folder;
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Bericht speichern unter"), start, fileFilter);
    if (file.isEmpty())
        return false;
    const ReportResult r = m_report.save(file);
    if (!r) {
        QMessageBox::warning(this, QStringLiteral("Speichern"), r.text);
        return false;
    }
    setWindowTitle(QStringLiteral("Berichts-Designer – %1").arg(m_report.displayName()));
    m_modified = false;
    updateStatus();
    emit saved();
    return true;
}

bool ReportDesigner::showPreview()
{
    m_preview->setReport(nullptr); // before the old copy goes
    m_previewReport = std::make_unique<Report>();
    Report &copy = *m_previewReport;
    // The copy gets the report's content, shares its functions, formats, variable handler and
    // script budget, and is handed the same data set pointers.
    copy.assign(m_report);
    copy.functions = m_report.functions;
    copy.formats = m_report.formats;
    copy.variableHandler = m_report.variableHandler;
    copy.scriptBudgetMs = m_report.scriptBudgetMs;
    for (ReportDataSet *ds : m_report.dataSets())
        copy.addDataSet(ds);
    copy.designPreview = true;
    // The hook can adjust the copy before it is prepared.
    if (beforePreview)
        beforePreview(copy);
    const ReportResult r = copy.prepare();
    // The message bar is visible only when preparing failed.
    m_previewMessage->setVisible(!r);
    m_previewMessage->setText(r.text);
    m_preview->setReport(&copy);
    const QSignalBlocker quiet(m_tabs); // showing the tab would prepare once more
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
    return r.ok();
}

void ReportDesigner::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_fitted || !canvas())
        return;
    // The page fits the width of the window when it first opens.
    m_fitted = true;
    const auto *scroll = qobject_cast<QScrollArea *>(m_tabs->currentWidget());
    // For example, a 210 mm page at 96 dpi is about 794 px wide. With a 900 px viewport the zoom
    // would be (900 - 56) / 794 ≈ 1.06, which is capped at 1.0.
    const double pageWidth = canvas()->page()->pageSize().width() * logicalDpiX() / 25.4;
    const double available = (scroll ? scroll->viewport()->width() : m_tabs->width()) - 56;
    for (DesignCanvas *c : m_canvases)
        c->setZoom(std::min(1.0, available / pageWidth));
}

void ReportDesigner::closeEvent(QCloseEvent *event)
{
    if (!m_modified) {
        event->accept();
        return;
    }
    const auto answer = QMessageBox::question(this, QStringLiteral("Berichts-Designer"),
                                              QStringLiteral("Änderungen an \"%1\" speichern?").arg(m_report.displayName()),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // If saving fails, the window stays open, just as with Cancel.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save()))
        event->ignore();
    else
        event->accept();
}

} // namespace orvo::report
