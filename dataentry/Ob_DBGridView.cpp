/*
 * Shows a TDBGridModel as a table with rows of one fixed height. The model, not Qt, keeps the row
 * selection: mouse and key handlers feed its selection() with row values and 1-based row numbers.
 * A vertical scroll-bar drag tells the model to defer reading, and then reads the visible rows
 * when the drag pauses or ends. After the model resets, recounts or drops rows,
 * followCurrentRecord moves the current cell to the model's current row; the following_ flag keeps
 * that move from being reported as a user change. The delegate centres check boxes, leaves their
 * toggling to outside code, and edits columns that have a pick list in an editable combo box.
 */
#include "dataentry/Ob_DBGridView.h"

#include "dataentry/Ob_DBGridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Check boxes sit in the middle of their cells; a column with a value list edits in a combo box.
class TDBGridDelegate : public QStyledItemDelegate
{
public:
    TDBGridDelegate(TDBGridView *view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A valid check-state value marks a check cell, which gets a centred indicator and no
        // text; every other cell is painted the standard way.
        const QVariant check = index.data(Qt::CheckStateRole);
        if (!check.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The indicator flag and the text are cleared so the background, alternating colour and
        // focus frame are drawn without the style's own left-aligned box; the box is drawn
        // separately below.
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        cell.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        QStyleOptionViewItem box = option;
        box.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, widget);
        // Centres the indicator in the cell: for a cell centre of (50,10) and a 13x13 indicator,
        // the box's top-left corner is (44,4).
        box.rect = QRect(option.rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2), indicator.size());
        // Only Qt::Checked draws as on; a partially checked value draws as off. Focus is removed
        // so the indicator itself gets no focus frame.
        box.state = (option.state & ~QStyle::State_HasFocus) | (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }

    // The frame switches check boxes itself (editing the row first when needed).
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        // Returning false means a click or key on a check cell never changes the model through the
        // delegate.
        if (index.data(Qt::CheckStateRole).isValid())
            return false;
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TDBGridModel *model = view_->gridModel();
        // A column index outside columns() yields a default column, whose empty pick list leads to
        // the standard editor.
        const QStringList choices = model ? model->columns().value(index.column()).pickList : QStringList();
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        // The combo box is editable, so a value that is not in the list can still be typed.
        combo->setEditable(true);
        combo->addItems(choices);
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            model->setData(index, combo->currentText().section(QStringLiteral("~="), 0, 0).trimmed(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // The delegate reads the model through the view at editor creation, so a model set after
    // construction is still found.
    TDBGridView *view_;
};

} // namespace

TDBGridView::TDBGridView(QWidget *parent) : QTableView(parent)
{
    // Qt's selection is switched off because selection marks come from the model's own selection.
    // Editing stays off until setCellEditing turns it on.
    setItemDelegate(new TDBGridDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights avoid sizing rows to their contents, which would read every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setFixedWidth(18);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGridView::titleClicked);
    connect(this, &QAbstractItemView::clicked, this, &TDBGridView::cellClicked);

    // A drag shows what was read already; the exact rows come when it pauses or ends.
    dragPause_.setSingleShot(true);
    // Each value change during a drag restarts this 40 ms single-shot timer, so rows are read only
    // once the thumb rests for that long.
    dragPause_.setInterval(kDragPauseMs);
    connect(&dragPause_, &QTimer::timeout, this, &TDBGridView::readVisibleRows);
    // While the thumb is held, the model shows only rows already read.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] {
        if (model_)
            model_->setDeferReading(true);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (verticalScrollBar()->isSliderDown())
            dragPause_.start();
    });
    // On release the pending timer is dropped, reading resumes and the rows now in view are read
    // at once.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        dragPause_.stop();
        if (model_)
            model_->setDeferReading(false);
        readVisibleRows();
    });
}

void TDBGridView::setGridModel(TDBGridModel *model)
{
    model_ = model;
    setModel(model);
    // Rows read again or counted later: the current record is shown where it is now.
    connect(model, &QAbstractItemModel::modelReset, this, &TDBGridView::followCurrentRecord, Qt::QueuedConnection);
    connect(model, &TDBGridModel::countChanged, this, &TDBGridView::followCurrentRecord, Qt::QueuedConnection);
    // The row of a finished insert went away under the current cell: show the stored record.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TDBGridView::followCurrentRecord, Qt::QueuedConnection);
}

void TDBGridView::applyFont(const QFont &font, int titleLines)
{
    setFont(font);
    horizontalHeader()->setFont(font);
    const QFontMetrics metrics(font);
    // With a font height of 16: minimum row 18, default row 22, and a header of 2 title lines is
    // 16*2+8 = 40. A titleLines value below 1 counts as 1.
    verticalHeader()->setMinimumSectionSize(metrics.height() + 2);
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    horizontalHeader()->setFixedHeight(metrics.height() * std::max(1, titleLines) + 8);
}

void TDBGridView::readVisibleRows()
{
    if (!model_)
        return;
    // rowAt returns -1 past the last row, so a short list reads up to its final row. With no row
    // at the top (an empty model), nothing is read.
    const int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = model_->rowCount() - 1;
    if (first >= 0)
        model_->readRows(first, last);
}

void TDBGridView::followCurrentRecord()
{
    if (!model_ || following_)
        return;
    // The flag blocks re-entry and keeps currentChanged from emitting currentRowChanged for this
    // programmatic move.
    following_ = true;
    const int row = model_->currentRow();
    // The current column is kept; column 0 is used when there is no current index.
    const int column = std::max(0, currentIndex().column());
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex index = model_->index(row, column);
        if (currentIndex().row() != row)
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
    // Both viewports are repainted because the model-kept selection marks and the row marker can
    // change without any Qt selection signal.
    viewport()->update();
    verticalHeader()->viewport()->update();
    following_ = false;
}

void TDBGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The current record stays in view when the window's layout gives the list another height.
    if (event->size().height() != event->oldSize().height() && currentIndex().isValid())
        scrollTo(currentIndex());
}

void TDBGridView::setCellEditing(bool on)
{
    // Double click, F2-style edit key and any typed key always open the editor when editing is on.
    // Single-click mode also opens it when the current cell changes or an already selected cell is
    // clicked.
    EditTriggers triggers = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    if (singleClick_)
        triggers |= QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked;
    setEditTriggers(on ? triggers : QAbstractItemView::NoEditTriggers);
    // Turning editing off while an editor is open closes the editor on the current cell.
    if (!on && state() == QAbstractItemView::EditingState)
        closePersistentEditor(currentIndex());
}

void TDBGridView::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor is looked up first as the current cell's index widget, then as whichever focused
    // widget lies inside the view.
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
    else if (QWidget *focused = focusWidget(); focused && focused != this && isAncestorOf(focused))
        commitData(focused);
}

void TDBGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The data set stays on the record just stored when its insert row goes away.
    if (!following_ && current.isValid() && current.row() != previous.row() && !(model_ && model_->DroppingInsertRow()))
        emit currentRowChanged(current.row());
}

void TDBGridView::selectRange(int from, int to)
{
    if (!model_)
        return;
    // The range is inclusive in either direction: from 5 to 2 adds rows 2..5, which are passed to
    // the selection as 3..6.
    for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        model_->selection().add(model_->rowValues(row), row + 1);
}

void TDBGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (model_ && index.isValid() && event->button() == Qt::LeftButton) {
        const int current = currentIndex().row();
        // Ctrl toggles the clicked row. Shift extends from the current row. A plain click clears
        // the selection. This runs before the base handler, so currentIndex() is still the old
        // row.
        if (event->modifiers() & Qt::ControlModifier)
            model_->selection().toggle(model_->rowValues(index.row()), index.row() + 1);
        else if ((event->modifiers() & Qt::ShiftModifier) && current >= 0)
            selectRange(current, index.row());
        else
            model_->selection().clear();
        viewport()->update();
    }
    QTableView::mousePressEvent(event);
}

void TDBGridView::keyPressEvent(QKeyEvent *event)
{
    const int before = currentIndex().row();
    // The rows before and after the base handler's move are compared; Shift with a real move
    // selects everything between them, both ends included.
    QTableView::keyPressEvent(event);
    const int after = currentIndex().row();
    if (model_ && (event->modifiers() & Qt::ShiftModifier) && before >= 0 && after != before) {
        selectRange(before, after);
        viewport()->update();
    }
}
