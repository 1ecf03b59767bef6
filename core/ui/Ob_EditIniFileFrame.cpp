/*
 * Lists the sections of an in-memory settings file that pass the include and exclude patterns, and
 * shows the key/value rows of the selected section in a two-column grid whose key column is never
 * editable. Edits in the grid only mark the frame pending. takeOver collects every row, passes the
 * rows to WriteChangedRows and then reloads the section from the file, while discard only reloads
 * it. filling_ is raised while code fills the list or grid, so the resulting change signals are
 * not taken as user actions. editing_ switches the grid between read-only and edit mode, the
 * latter with a tinted background.
 */
#include "core/ui/Ob_EditIniFileFrame.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_IniSectionEdit.h"
#include "core/Ob_MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TOb_EditIniFileFrame::TOb_EditIniFileFrame(tOb_MemIniFile &ini, const QString &includePatterns,
                                           const QString &excludePatterns, QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("TOb_EditIniFileFrame"))
    , ini_(ini)
    , include_(includePatterns)
    , exclude_(excludePatterns)
    , sections_(new QListWidget)
    , grid_(new QTableWidget(0, 2))
    , takeOver_(new QPushButton(QStringLiteral("Übernehmen")))
    , discard_(new QPushButton(QStringLiteral("verwerfen")))
{
    sections_->setObjectName(QStringLiteral("LB_Sections"));
    sections_->setMaximumWidth(220);
    grid_->setObjectName(QStringLiteral("SG_Values"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Schlüssel"), QStringLiteral("Wert")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->resizeSection(0, 200);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key presses arrive at the grid itself, but double-clicks arrive at its viewport, so both get
    // the filter.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    takeOver_->setEnabled(false);
    discard_->setEnabled(false);

    // Selection changes made while filling, and re-selecting the section already shown, are
    // ignored, so selectSection and its pending question run only for a real change.
    connect(sections_, &QListWidget::currentTextChanged, this, [this](const QString &section) {
        if (!filling_ && section != section_)
            selectSection(section);
    });
    // itemChanged also fires when showSection creates items; filling_ keeps that from marking the
    // frame pending.
    connect(grid_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_)
            setPending(true);
    });
    connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // Cancelling an editor with Esc also leaves edit mode; other end hints keep it, so
                // moving to another cell goes on editing.
                if (hint == QAbstractItemDelegate::RevertModelCache) // Esc
                    setEditing(false);
            });
    connect(takeOver_, &QPushButton::clicked, this, &TOb_EditIniFileFrame::takeOver);
    connect(discard_, &QPushButton::clicked, this, &TOb_EditIniFileFrame::discard);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Abschnitt")));
    left->addWidget(sections_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("F2 oder Doppelklick: Wert bearbeiten")), 1);
    buttons->addWidget(discard_);
    buttons->addWidget(takeOver_);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Schlüssel/Wert")));
    right->addWidget(grid_, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // Runs last because showSection needs the grid and both buttons to exist.
    reload();
}

void TOb_EditIniFileFrame::reload()
{
    // Clearing and refilling the list changes its current item; filling_ keeps those signals from
    // calling selectSection.
    filling_ = true;
    sections_->clear();
    sections_->addItems(EditableSections(ini_, include_, exclude_));
    filling_ = false;
    // When no section is listed, section_ stays empty.
    section_.clear();
    if (sections_->count() > 0)
        showSection(sections_->item(0)->text());
}

bool TOb_EditIniFileFrame::selectSection(const QString &section)
{
    // MatchFixedString compares case-insensitively, so "general" finds a listed "General", and the
    // listed spelling is the one shown.
    const QList<QListWidgetItem *> found = sections_->findItems(section, Qt::MatchFixedString);
    if (found.isEmpty())
        return false;
    // Pending edits belong to the old section_, so they are taken over before showSection
    // switches; answering anything but Yes drops them, because the grid is refilled.
    if (pending_ && AskYesNo(2103, section_, this) == TMsgButton::Yes)
        takeOver();
    showSection(found.first()->text());
    return true;
}

void TOb_EditIniFileFrame::showSection(const QString &section)
{
    // Leaving edit mode first commits an open editor while filling_ is still false, which may set
    // pending; the setPending(false) at the end then clears it again.
    setEditing(false);
    filling_ = true;
    section_ = section;
    const QList<QListWidgetItem *> found = sections_->findItems(section, Qt::MatchFixedString);
    if (!found.isEmpty())
        sections_->setCurrentItem(found.first());
    const QList<TIniRow> rows = ReadEditableRows(ini_, section);
    grid_->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *key = new QTableWidgetItem(rows.at(i).key);
        // The key column is read-only whatever edit triggers are set.
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(i, 0, key);
        grid_->setItem(i, 1, new QTableWidgetItem(rows.at(i).value));
    }
    filling_ = false;
    setPending(false);
}

void TOb_EditIniFileFrame::takeOver()
{
    // Leaving edit mode first commits an open editor, so its value is in the rows read below.
    setEditing(false);
    QList<TIniRow> rows;
    for (int i = 0; i < grid_->rowCount(); ++i)
        rows.append({grid_->item(i, 0)->text(), grid_->item(i, 1)->text()});
    // The returned list names what was written; when it is empty there is no trace and no changed
    // signal.
    const QStringList written = WriteChangedRows(ini_, section_, rows);
    if (!written.isEmpty())
        trace(QStringLiteral("[") + section_ + QStringLiteral("] ") + written.join(','), TRACE_INFO);
    // Refilling also clears the pending flag and disables both buttons.
    showSection(section_); // shows the values as they are stored now
    if (!written.isEmpty())
        emit changed();
}

void TOb_EditIniFileFrame::discard()
{
    showSection(section_);
}

void TOb_EditIniFileFrame::setPending(bool on)
{
    pending_ = on;
    takeOver_->setEnabled(on);
    discard_->setEnabled(on);
    // Only setting pending emits; clearing it does not, and takeOver emits on its own when
    // something was written.
    if (on)
        emit changed();
}

void TOb_EditIniFileFrame::setEditing(bool on)
{
    if (editing_ == on)
        return;
    editing_ = on;
    // The focus moves before the triggers change, so an open editor commits rather than being
    // discarded.
    if (!on)
        grid_->setFocus(); // an open editor loses the focus and commits
    grid_->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    QPalette palette = grid_->palette();
    // Edit mode uses the palette's tooltip background; read-only mode returns to the frame's own
    // base colour.
    palette.setColor(QPalette::Base, on ? palette.color(QPalette::ToolTipBase) : QWidget::palette().color(QPalette::Base));
    grid_->setPalette(palette);
    // Entering edit mode opens the value cell of the current row, even when the key cell is
    // current.
    if (on && grid_->currentRow() >= 0)
        grid_->editItem(grid_->item(grid_->currentRow(), 1));
}

bool TOb_EditIniFileFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // F2 is consumed only when it starts editing; in edit mode it passes on to the view.
        if (key == Qt::Key_F2 && !editing_) {
            setEditing(true);
            return true;
        }
        // These keys are not consumed: the grid returns to read-only and the view still handles
        // the key, so Up or Down also moves the row.
        if (editing_ && (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down))
            setEditing(false);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == grid_->viewport() && !editing_) {
        setEditing(true);
    }
    return TObBaseFrame::eventFilter(watched, event);
}
