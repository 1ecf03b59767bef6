/*
 * A preview widget: a toolbar above a PageView that shows the report's prepared pages. The page
 * buttons and the spin box move the view, and the zoom buttons and combo set its zoom. The view's
 * zoomChanged and currentPageChanged signals write back into the combo and the spin box, so both
 * follow the view whatever changed it. Print and export go to the caller's onPrint and onExport
 * when set, else to the output dialogs; the e-mail button appears only once refresh finds an
 * onEmail handler.
 */
#include "platform/reportui/ReportPreview.h"

#include "platform/report/Report.h"
#include "platform/reportui/OutputDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace orvo::report {

namespace {

// Preset percentages; the combo lists them after its two mode entries, so combo index i stands for
// kZoomSteps[i - 2].
const QList<int> kZoomSteps{25, 50, 75, 100, 125, 150, 200, 300, 400};

// A printer and an envelope, drawn where the system has no icon theme.
QIcon drawnIcon(const QString &themeName, bool envelope)
{
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x44, 0x55), 1.4));
    if (envelope) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 5, 15, 10));
        p.drawPolyline(QPolygonF({QPointF(2.5, 5), QPointF(10, 11), QPointF(17.5, 5)}));
    } else {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 9, 5));
        p.setBrush(QColor(0xc8, 0xd0, 0xd8));
        p.drawRoundedRect(QRectF(2.5, 7, 15, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 11.5, 9, 6));
    }
    return QIcon(pixmap);
}

} // namespace

ReportPreview::ReportPreview(QWidget *parent)
    : QWidget(parent), m_view(new PageView(this)), m_toolBar(new QToolBar(this))
{
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(18, 18));
    QStyle *s = style();

    m_print = m_toolBar->addAction(drawnIcon(QStringLiteral("document-print"), false), QStringLiteral("Drucken"));
    m_print->setShortcut(QKeySequence::Print);
    m_print->setToolTip(QStringLiteral("Bericht drucken (Ctrl+P)"));
    connect(m_print, &QAction::triggered, this, &ReportPreview::print);

    auto *exportMenu = new QMenu(this);
    for (const QString &format : {QStringLiteral("PDF"), QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("BMP"),
                                  QStringLiteral("TXT"), QStringLiteral("CSV")})
        exportMenu->addAction(format, this, [this, format] { exportAs(format); });
    m_export = m_toolBar->addAction(s->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Exportieren"));
    m_export->setMenu(exportMenu);
    m_export->setToolTip(QStringLiteral("Als PDF, Bild, Text oder CSV speichern"));
    connect(m_export, &QAction::triggered, this, [this] { exportAs(QStringLiteral("PDF")); });
    // widgetForAction finds the button only after addAction has put the action on the toolbar;
    // MenuButtonPopup makes a click export PDF while the arrow opens the six-format menu.
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_export)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    m_email = m_toolBar->addAction(drawnIcon(QStringLiteral("mail-send"), true), QStringLiteral("E-Mail"));
    m_email->setToolTip(QStringLiteral("Als PDF per E-Mail senden"));
    // Stays hidden until refresh sees an onEmail handler.
    m_email->setVisible(false);
    connect(m_email, &QAction::triggered, this, [this] {
        if (onEmail)
            onEmail();
    });
    m_toolBar->addSeparator();

    auto *first = m_toolBar->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), QString());
    first->setToolTip(QStringLiteral("Erste Seite"));
    auto *previous = m_toolBar->addAction(s->standardIcon(QStyle::SP_ArrowLeft), QString());
    previous->setToolTip(QStringLiteral("Vorherige Seite"));
    m_toolBar->addWidget(new QLabel(QStringLiteral(" Seite "), this));
    m_page = new QSpinBox(this);
    // Range 1..1 until refresh knows the page count; the spin box counts from 1 while the view
    // counts from 0.
    m_page->setRange(1, 1);
    m_page->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_page->setAlignment(Qt::AlignRight);
    m_page->setMinimumWidth(48);
    m_toolBar->addWidget(m_page);
    m_pageCount = new QLabel(this);
    m_toolBar->addWidget(m_pageCount);
    auto *next = m_toolBar->addAction(s->standardIcon(QStyle::SP_ArrowRight), QString());
    next->setToolTip(QStringLiteral("Nächste Seite"));
    auto *last = m_toolBar->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), QString());
    last->setToolTip(QStringLiteral("Letzte Seite"));
    connect(first, &QAction::triggered, this, [this] { m_view->showPage(0); });
    connect(previous, &QAction::triggered, this, [this] { m_view->showPage(m_view->currentPage() - 1); });
    connect(next, &QAction::triggered, this, [this] { m_view->showPage(m_view->currentPage() + 1); });
    connect(last, &QAction::triggered, this, [this] { m_view->showPage(m_view->pageCount() - 1); });
    // Turns the 1-based spin value into the view's 0-based page index.
    connect(m_page, &QSpinBox::editingFinished, this, [this] { m_view->showPage(m_page->value() - 1); });
    m_toolBar->addSeparator();

    auto *zoomOut = m_toolBar->addAction(QStringLiteral("−"));
    zoomOut->setToolTip(QStringLiteral("Verkleinern"));
    m_zoom = new QComboBox(this);
    m_zoom->setEditable(true);
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    m_zoom->addItem(QStringLiteral("Ganze Seite"));
    m_zoom->addItem(QStringLiteral("Seitenbreite"));
    for (int step : kZoomSteps)
        m_zoom->addItem(QStringLiteral("%1 %").arg(step));
    m_zoom->setMinimumWidth(120);
    m_toolBar->addWidget(m_zoom);
    auto *zoomIn = m_toolBar->addAction(QStringLiteral("+"));
    zoomIn->setToolTip(QStringLiteral("Vergrössern"));
    // Each click divides or multiplies by 1.25, e.g. 100 % becomes 80 % or 125 %.
    connect(zoomOut, &QAction::triggered, this, [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    connect(zoomIn, &QAction::triggered, this, [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    connect(m_zoom, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Typed text such as "150 %" becomes 150 and a zoom of 1.5; text that parses to 0 or less,
        // such as "Ganze Seite", leaves the zoom alone, and showZoom then puts the view's real
        // zoom text back.
        const int percent = m_zoom->currentText().remove(QLatin1Char('%')).trimmed().toInt();
        if (percent > 0)
            m_view->setZoom(percent / 100.0);
        showZoom();
    });

    connect(m_view, &PageView::zoomChanged, this, &ReportPreview::showZoom);
    // setValue does not emit editingFinished, so this update does not feed back into showPage.
    connect(m_view, &PageView::currentPageChanged, this, [this](int page) { m_page->setValue(page + 1); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    // Fills the combo text from the view's starting zoom.
    showZoom();
}

void ReportPreview::setReport(Report *report)
{
    // The preview keeps the pointer only; null empties the view.
    m_report = report;
    refresh();
}

void ReportPreview::refresh()
{
    m_view->setPages(m_report ? &m_report->prepared() : nullptr);
    // At least 1 so the spin box keeps a valid range for an empty report, while the label still
    // shows the real count, e.g. " von 0 ".
    const int pages = std::max(1, m_view->pageCount());
    m_page->setRange(1, pages);
    m_pageCount->setText(QStringLiteral(" von %1 ").arg(m_view->pageCount()));
    // Read again on each refresh, so an onEmail set after setReport shows the button from the next
    // refresh on.
    m_email->setVisible(bool(onEmail));
    showZoom();
}

void ReportPreview::showZoom()
{
    // The two fit modes show their names; any other zoom shows as a rounded percent, e.g. 0.8
    // becomes "80 %".
    const QString text = m_view->zoomMode() == ZoomMode::WholePage   ? QStringLiteral("Ganze Seite")
                       : m_view->zoomMode() == ZoomMode::PageWidth ? QStringLiteral("Seitenbreite")
                                                                    : QStringLiteral("%1 %").arg(std::lround(m_view->zoom() * 100));
    m_zoom->setCurrentText(text);
}

void ReportPreview::zoomChosen(int index)
{
    if (index == 0)
        m_view->setZoomMode(ZoomMode::WholePage);
    else if (index == 1)
        m_view->setZoomMode(ZoomMode::PageWidth);
    else
        m_view->setZoom(kZoomSteps.value(index - 2, 100) / 100.0);
    showZoom();
}

// PreviewButton is tested as bit flags, so a combined value yields every matching action, in
// print, export, e-mail order.
QList<QAction *> ReportPreview::actionsOf(PreviewButton button) const
{
    QList<QAction *> out;
    if (int(button) & int(PreviewButton::Print))
        out << m_print;
    if (int(button) & int(PreviewButton::Export))
        out << m_export;
    if (int(button) & int(PreviewButton::EMail))
        out << m_email;
    return out;
}

void ReportPreview::setButtonEnabled(PreviewButton button, bool enabled)
{
    for (QAction *a : actionsOf(button))
        a->setEnabled(enabled);
}

bool ReportPreview::isButtonEnabled(PreviewButton button) const
{
    // True only when every matching action is enabled; a value with none of the three bits gives
    // an empty list and so true.
    for (QAction *a : actionsOf(button))
        if (!a->isEnabled())
            return false;
    return true;
}

void ReportPreview::print()
{
    // The caller's handler comes first; with neither a handler nor a report, nothing happens.
    if (onPrint)
        onPrint();
    else if (m_report)
        PrintWithDialog(*m_report, this);
}

void ReportPreview::exportAs(const QString &format)
{
    // Same order as print: onExport gets the format name, e.g. "CSV", else the export dialog opens
    // for it.
    if (onExport)
        onExport(format);
    else if (m_report)
        ExportWithDialog(*m_report, format, this);
}

} // namespace orvo::report
