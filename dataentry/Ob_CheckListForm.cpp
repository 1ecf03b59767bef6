/*
 * A dialog for choosing and ordering fields. Each field is a checkable, draggable list entry that
 * keeps its bare name in a data role. One tab adds a text filter, up/down moves, bulk check
 * buttons and a caption editor; the other tab manages named layouts. Storage goes only through the
 * TLayouts callbacks, and each callback is checked for being set before it is called. The caller
 * reads the result back through checkedFields, fitToGrid and layoutName.
 */
#include "dataentry/Ob_CheckListForm.h"

#include "core/Ob_MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Entries display name and caption together, so the bare field name is stored here for lookups and
// results.
constexpr int kNameRole = Qt::UserRole;

QPushButton *Button(const QString &text, QWidget *parent, const std::function<void()> &action)
{
    auto *button = new QPushButton(text, parent);
    // The parent is the connection context, so the lambda is disconnected once the dialog is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, parent, action);
    return button;
}

} // namespace

TCheckListForm::TCheckListForm(const QString &caption, const QList<TField> &fields, const TLayouts &layouts, QWidget *parent)
    : QDialog(parent), layouts_(layouts), list_(new QListWidget), filter_(new QLineEdit), caption_(new QLineEdit),
      fit_(new QCheckBox(QStringLiteral("Fit to Grid"))), configuration_(new QComboBox)
{
    setObjectName(QStringLiteral("TCheckListForm"));
    setWindowTitle(caption);
    auto *tabs = new QTabWidget(this);

    // "Fieldlist": three columns of check boxes in layout order.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Top-to-bottom flow with wrapping fills columns. A 180-pixel grid in the 540-pixel minimum
    // width gives three columns.
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setUniformItemSizes(true);
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setMinimumSize(540, 300);
    for (const TField &f : fields) {
        // The caption is added in parentheses only when it is set and differs from the name, as in
        // "KDNR  (Customer No.)".
        auto *item = new QListWidgetItem(f.caption.isEmpty() || f.caption == f.name ? f.name : f.name + QStringLiteral("  (") + f.caption + ')');
        item->setData(kNameRole, f.name);
        item->setToolTip(f.caption);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(f.checked ? Qt::Checked : Qt::Unchecked);
        list_->addItem(item);
    }
    // Rows for three columns, rounded up: 7 fields need (7 + 2) / 3 = 3 rows. The minimum height
    // below is capped at 18 rows.
    const int rows = int((fields.size() + 2) / 3);
    list_->setGridSize(QSize(180, list_->fontMetrics().height() + 6));
    list_->setMinimumHeight(std::min(rows, 18) * (list_->fontMetrics().height() + 6) + 12);
    grid->addWidget(new QLabel(QStringLiteral("Filter:")), 0, 0);
    grid->addWidget(filter_, 0, 1, 1, 3);
    grid->addWidget(list_, 1, 0, 1, 4);
    grid->addWidget(Button(QStringLiteral("\u25B2"), this, [this] { moveCurrent(-1); }), 2, 0);
    grid->addWidget(Button(QStringLiteral("\u25BC"), this, [this] { moveCurrent(1); }), 2, 1);
    grid->addWidget(Button(QStringLiteral("Select All"), this, [this] { setAllChecked(true); }), 2, 2);
    grid->addWidget(Button(QStringLiteral("Deselect All"), this, [this] { setAllChecked(false); }), 2, 3);
    auto *captionBox = new QGroupBox(QStringLiteral("Field Caption"));
    auto *captionLayout = new QHBoxLayout(captionBox);
    captionLayout->addWidget(caption_);
    grid->addWidget(captionBox, 3, 0, 1, 4);
    grid->addWidget(fit_, 4, 0, 1, 2);
    grid->addWidget(Button(QStringLiteral("Reset Width"), this, [this] {
                        if (layouts_.resetWidths)
                            layouts_.resetWidths();
                    }),
                    4, 3);
    tabs->addTab(page, QStringLiteral("Fieldlist"));

    // "Configuration": the named layouts.
    auto *config = new QWidget;
    auto *configLayout = new QGridLayout(config);
    configuration_->setEditable(true);
    configuration_->addItems(layouts_.names);
    configuration_->setCurrentText(layouts_.current);
    configLayout->addWidget(new QLabel(QStringLiteral("Configuration")), 0, 0);
    configLayout->addWidget(configuration_, 0, 1);
    configLayout->addWidget(Button(QStringLiteral("Save"), this, [this] { saveLayout(); }), 1, 0);
    configLayout->addWidget(Button(QStringLiteral("&Delete"), this, [this] { deleteLayout(); }), 1, 1);
    configLayout->setRowStretch(2, 1);
    tabs->addTab(config, QStringLiteral("Configuration"));

    connect(filter_, &QLineEdit::textChanged, this, &TCheckListForm::narrowTo);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) { currentFieldChanged(item); });
    connect(caption_, &QLineEdit::editingFinished, this, [this] {
        // The caption is sent only after a real edit and only for the field that is currently
        // selected.
        if (QListWidgetItem *item = list_->currentItem(); item && layouts_.setCaption && caption_->isModified()) {
            layouts_.setCaption(item->data(kNameRole).toString(), caption_->text());
            caption_->setModified(false);
        }
    });
    // Choosing a configuration reorders and rechecks the list through fieldsOf.
    connect(configuration_, &QComboBox::textActivated, this, &TCheckListForm::chooseLayout);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QStringList TCheckListForm::checkedFields() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out << list_->item(i)->data(kNameRole).toString();
    return out;
}

void TCheckListForm::checkFields(const QStringList &fields)
{
    // Checked fields first, in the given order; the others keep theirs.
    int place = 0;
    for (const QString &field : fields) {
        // The search starts at place, so entries already moved to the front are not matched again.
        // Unknown names are skipped, and a repeated name finds nothing more. Names are compared
        // without case.
        for (int i = place; i < list_->count(); ++i) {
            if (list_->item(i)->data(kNameRole).toString().compare(field, Qt::CaseInsensitive) == 0) {
                QListWidgetItem *item = list_->takeItem(i);
                list_->insertItem(place++, item);
                break;
            }
        }
    }
    // Exactly the moved entries end up checked. With fields [B, A] and the list A, B, C, the order
    // becomes B, A, C, with B and A checked and C unchecked.
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(i < place ? Qt::Checked : Qt::Unchecked);
}

bool TCheckListForm::fitToGrid() const { return fit_->isChecked(); }
void TCheckListForm::setFitToGrid(bool on) { fit_->setChecked(on); }
QString TCheckListForm::layoutName() const { return configuration_->currentText().trimmed(); }

void TCheckListForm::moveCurrent(int delta)
{
    const int row = list_->currentRow();
    const int target = row + delta;
    // Does nothing when there is no current row or the move would pass either end.
    if (row < 0 || target < 0 || target >= list_->count())
        return;
    QListWidgetItem *item = list_->takeItem(row);
    list_->insertItem(target, item);
    // Selects the moved item again, so repeated clicks keep moving the same field.
    list_->setCurrentRow(target);
}

void TCheckListForm::setAllChecked(bool on)
{
    for (int i = 0; i < list_->count(); ++i)
        if (!list_->item(i)->isHidden())
            list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TCheckListForm::narrowTo(const QString &text)
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setHidden(!text.isEmpty() && !list_->item(i)->text().contains(text, Qt::CaseInsensitive));
}

void TCheckListForm::chooseLayout(const QString &name)
{
    if (layouts_.fieldsOf)
        checkFields(layouts_.fieldsOf(name));
}

void TCheckListForm::saveLayout()
{
    const QString name = layoutName();
    // Does nothing for an empty name or a missing save callback. A new name is added to the box;
    // the lookup ignores case.
    if (name.isEmpty() || !layouts_.save)
        return;
    layouts_.save(name, checkedFields());
    if (configuration_->findText(name, Qt::MatchFixedString) < 0)
        configuration_->addItem(name);
}

void TCheckListForm::deleteLayout()
{
    const QString name = layoutName();
    // Asks the user to confirm before anything is removed.
    if (name.isEmpty() || !layouts_.remove || AskYesNo(1018, name, this) != TMsgButton::Yes)
        return;
    layouts_.remove(name);
    configuration_->removeItem(configuration_->findText(name, Qt::MatchFixedString));
}

void TCheckListForm::currentFieldChanged(QListWidgetItem *item)
{
    // The tool tip holds the field's caption. The modified flag is reset so that only real edits
    // reach setCaption.
    caption_->setText(item ? item->toolTip() : QString());
    caption_->setModified(false);
}
