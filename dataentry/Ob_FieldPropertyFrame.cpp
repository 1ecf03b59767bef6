/*
 * Edits one table's field settings: a tree of group boxes, panels and fields on the left, tab
 * pages on the right. Each page registers loader lambdas that fill its controls from edits_ for
 * the selected field (field_) or data link (link_). Its control signals write back into edits_
 * only while loading_ is off, and changed() then refreshes the preview and emits pendingChanged.
 * Save and Discard apply or drop the pending edits and reload the controls, but creating, renaming
 * or deleting a data link and removing stale field sections write the file at once.
 * TFieldPropertiesForm wraps the frame in a dialog that asks about unsaved edits on closing.
 */
#include "dataentry/Ob_FieldPropertyFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/Ob_UserInterface.h"
#include "core/ui/Ob_EditIniFileFrame.h"
#include "core/ui/Ob_ModalDialog.h"
#include "core/ui/Ob_PasswordReveal.h"
#include "dataentry/Ob_DataLinks.h"
#include "dataentry/Ob_FieldListDialog.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_PictureMaskFrame.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using orvo::db::DataSet;
using orvo::db::Field;

namespace {

const QString kSettings = QStringLiteral("SETTINGS");
const QString kSecurity = QStringLiteral("SECURITY");
const QString kInputDefaults = QStringLiteral("INPUTDEFAULTS");
// Offered as extra entries in the field list dialog only for the data link source and destination
// fields (withMacros).
const QString kMacros = QStringLiteral("<FIELDNAME>,<FIELDVALUE>,<FIELDVALUE*>");

QString KindName(orvo::db::FieldKind kind)
{
    // Indexed by the kind's integer value, so the array must list one name per kind in the enum's
    // declaration order.
    static const char *const names[] = {"Text", "Memo", "Integer", "LargeInt", "AutoInc", "Float",
                                        "Currency", "Boolean", "Date", "Time", "DateTime"};
    return QString::fromLatin1(names[int(kind)]);
}

// Double click on a line edit opens the field list dialog.
class TDoubleClickFilter : public QObject
{
public:
    TDoubleClickFilter(QObject *parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The double click is consumed so the line edit does not also handle it; every other event
        // passes on unchanged.
        if (event->type() == QEvent::MouseButtonDblClick) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

TOb_FieldPropertyFrame::TOb_FieldPropertyFrame(tOb_MemIniFile &tableSettings, DataSet *dataSet,
                                               const QList<TFieldPropertyItem> &items, QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("Ob_FieldPropertyFrame")), settings_(tableSettings), dataSet_(dataSet),
      edits_(tableSettings)
{
    // Without a dataset the table name stays empty, which also makes the list caption section
    // "FIELDTITLES." alone.
    tableName_ = dataSet ? GetTableName(dataSet) : QString();
    // The caption language comes from [DEFAULT] LANGUAGE of the main configuration, never below 1.
    if (MainConfiguration())
        language_ = std::max(1, MainConfiguration()->ReadInteger(QStringLiteral("DEFAULT"), QStringLiteral("LANGUAGE"), 1));

    ItemTree = new QTreeWidget(this);
    ItemTree->setObjectName(QStringLiteral("ItemTree"));
    ItemTree->setHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Titel")});
    ItemTree->setMinimumWidth(240);
    Pages = new QTabWidget(this);
    // Pages are built in this order and each appends its loaders to loaders_, so showField fills
    // the controls in the same order.
    Pages->addTab(buildStandardPage(), QStringLiteral("Standard"));
    Pages->addTab(buildExtendedPage(), QStringLiteral("Erweitert"));
    Pages->addTab(buildDataLinkPage(), QStringLiteral("Datalinks"));
    IniFrame = new TOb_EditIniFileFrame(settings_, QStringLiteral("*"), QString(), this);
    Pages->addTab(IniFrame, QStringLiteral("Ini-Datei"));
    Pages->addTab(buildResetPage(), QStringLiteral("Werte zurücksetzen"));
    Pages->addTab(buildFieldsPage(), QStringLiteral("Datenbankfelder"));
    Pages->addTab(buildSecurityPage(), QStringLiteral("Sicherheit"));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(ItemTree);
    layout->addWidget(Pages, 1);

    // The tree is filled before currentItemChanged is connected, so building it selects no field.
    fillTree(items);
    connect(ItemTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // Only field nodes select; clicking a group box or panel node leaves the current field
        // loaded.
        if (item && item->data(0, Qt::UserRole).toInt() == TFieldPropertyItem::Field)
            SelectField(item->text(0));
    });
    // The first dataset field is shown at start; with no dataset field_ stays empty and every
    // field-bound handler ignores input.
    const QStringList names = fieldNames();
    if (!names.isEmpty())
        SelectField(names.first());
}

TOb_FieldPropertyFrame::~TOb_FieldPropertyFrame() = default;

QStringList TOb_FieldPropertyFrame::fieldNames() const
{
    QStringList names;
    if (dataSet_)
        for (const Field *f : dataSet_->fields())
            names << f->name();
    return names;
}

void TOb_FieldPropertyFrame::fillTree(const QList<TFieldPropertyItem> &items)
{
    QList<TFieldPropertyItem> shown = items;
    // Without an item list the tree is one flat level: one node per dataset field, captioned for
    // the language.
    if (shown.isEmpty())
        for (const QString &name : fieldNames())
            shown.append({TFieldPropertyItem::Field, name, CaptionForLanguage(settings_.ReadString(FieldSection(name), QStringLiteral("Caption"), QString()), language_), {}});
    QHash<QString, QTreeWidgetItem *> groups;
    QSet<QString> captions;
    // First pass: containers only; a container finds its parent in groups, so a parent listed
    // after its child leaves that child at top level.
    for (const TFieldPropertyItem &item : shown) {
        if (item.kind == TFieldPropertyItem::Field)
            continue;
        const QString prefix = item.kind == TFieldPropertyItem::GroupBox ? QStringLiteral("GroupBox-") : QStringLiteral("Panel-");
        // A caption in the settings section "GroupBox-"/"Panel-" + name wins over the item's own
        // caption.
        const QString caption = settings_.ReadString(prefix + item.name, QStringLiteral("Caption"), QString()).isEmpty()
                                    ? item.caption
                                    : settings_.ReadString(prefix + item.name, QStringLiteral("Caption"), QString());
        // Duplicate captions are compared case-insensitively and only reported (collected in
        // reports_ and traced); the node is still added, and empty captions are never reported.
        if (!caption.isEmpty() && captions.contains(caption.toUpper())) {
            reports_ << QStringLiteral("Doppelte GroupBox/Panel Caption -> Object:") + item.name;
            Trace(reports_.last(), QStringLiteral("TOb_FieldPropertyFrame"), TRACE_WARNING);
        }
        captions.insert(caption.toUpper());
        auto *node = new QTreeWidgetItem({item.name, caption});
        node->setData(0, Qt::UserRole, int(item.kind));
        QTreeWidgetItem *parent = groups.value(item.parent.toUpper());
        // An unknown or empty parent name puts the node at top level.
        parent ? parent->addChild(node) : ItemTree->addTopLevelItem(node);
        groups.insert(item.name.toUpper(), node);
    }
    // Fields come in a second pass, after every container exists, so a field may name any
    // container regardless of list order.
    for (const TFieldPropertyItem &item : shown) {
        if (item.kind != TFieldPropertyItem::Field)
            continue;
        // Multi-line captions show on one line in the tree.
        auto *node = new QTreeWidgetItem({item.name, QString(item.caption).replace('\n', ' ')});
        node->setData(0, Qt::UserRole, int(TFieldPropertyItem::Field));
        QTreeWidgetItem *parent = groups.value(item.parent.toUpper());
        parent ? parent->addChild(node) : ItemTree->addTopLevelItem(node);
    }
    ItemTree->expandAll();
    ItemTree->resizeColumnToContents(0);
}

// ---- binding ----

void TOb_FieldPropertyFrame::changed()
{
    // Runs after each edit so the preview and the dialog's buttons follow the pending state.
    updatePreview();
    emit pendingChanged(edits_.Pending());
}

void TOb_FieldPropertyFrame::bindBool(QCheckBox *box, const QString &key, bool defaultValue, bool inverted)
{
    // The box shows the stored value XOR inverted: for the inverted "Feld überspringen" box,
    // TabStop=1 means unchecked.
    loaders_.push_back([=, this] { box->setChecked(edits_.BoolValue(section(), key, defaultValue) != inverted); });
    connect(box, &QCheckBox::toggled, this, [=, this](bool on) {
        // loading_ stops loader-driven toggles from writing edits back; an empty field_ means no
        // section to write into.
        if (loading_ || field_.isEmpty())
            return;
        // Inverted example: checking "Feld überspringen" gives on != inverted == false, so TabStop
        // becomes "0" against its default true.
        edits_.SetBool(section(), key, on != inverted, defaultValue);
        changed();
    });
}

void TOb_FieldPropertyFrame::bindText(QLineEdit *edit, const QString &key)
{
    loaders_.push_back([=, this] { edit->setText(edits_.Value(section(), key)); });
    connect(edit, &QLineEdit::textChanged, this, [=, this](const QString &text) {
        if (loading_ || field_.isEmpty())
            return;
        // Trimmed text equal to the stored value drops the pending edit instead of storing a
        // duplicate.
        edits_.Set(section(), key, text.trimmed());
        changed();
    });
}

void TOb_FieldPropertyFrame::bindInteger(QSpinBox *spin, const QString &key)
{
    // 0 stands for "not set": the control keeps its design size.
    loaders_.push_back([=, this] { spin->setValue(TextToInt(edits_.Value(section(), key), 0)); });
    connect(spin, &QSpinBox::valueChanged, this, [=, this](int value) {
        if (loading_ || field_.isEmpty())
            return;
        // Turning the spin box back to 0 removes the key on save (or just drops the edit if it was
        // never stored).
        if (value == 0)
            edits_.Remove(section(), key);
        else
            edits_.Set(section(), key, QString::number(value));
        changed();
    });
}

void TOb_FieldPropertyFrame::bindLinkText(QLineEdit *edit, const QString &key)
{
    // Link controls read from the section named by the link itself, not from the field section.
    linkLoaders_.push_back([=, this] { edit->setText(edits_.Value(link_, key)); });
    connect(edit, &QLineEdit::textChanged, this, [=, this](const QString &text) {
        if (loading_ || link_.isEmpty())
            return;
        edits_.Set(link_, key, text.trimmed());
        changed();
    });
}

void TOb_FieldPropertyFrame::setFontStyleFlag(const QString &flag, bool on)
{
    // The list keeps other entries; the flag is switched on or off relative to the style.
    QStringList entries;
    for (const QString &entry : Items(edits_.Value(section(), QStringLiteral("FontStyle")), QStringLiteral(",")))
        if (!SameText(entry.trimmed(), flag) && !SameText(entry.trimmed(), '-' + flag))
            entries << entry.trimmed();
    // The flag is appended after any other entries: "ITALIC,-BOLD" with BOLD switched on becomes
    // "ITALIC,BOLD".
    entries << (on ? flag : '-' + flag);
    edits_.Set(section(), QStringLiteral("FontStyle"), entries.join(','));
    changed();
}

// ---- pages ----

QWidget *TOb_FieldPropertyFrame::buildStandardPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout;
    ED_Caption = new QLineEdit;
    ED_ListCaption = new QLineEdit;
    ED_Width = new QSpinBox;
    ED_Height = new QSpinBox;
    for (QSpinBox *spin : {ED_Width, ED_Height}) {
        // 0 is the lowest value and shows as "(Vorgabe)", the "not set" state that bindInteger
        // turns into a key removal.
        spin->setRange(0, 2000);
        spin->setSpecialValueText(QStringLiteral("(Vorgabe)"));
    }
    ED_PictureMask = new QLineEdit;
    auto *maskButton = new QPushButton(QStringLiteral("..."));
    maskButton->setToolTip(QStringLiteral("Eingabemaske wählen"));
    auto *maskRow = new QHBoxLayout;
    maskRow->addWidget(ED_PictureMask, 1);
    maskRow->addWidget(maskButton);
    form->addRow(QStringLiteral("Titel in der Maske:"), ED_Caption);
    form->addRow(QStringLiteral("Titel in der Liste:"), ED_ListCaption);
    form->addRow(QStringLiteral("Breite:"), ED_Width);
    form->addRow(QStringLiteral("Höhe:"), ED_Height);
    form->addRow(QStringLiteral("Eingabemaske:"), maskRow);

    auto *flags = new QGroupBox(QStringLiteral("Eigenschaften"));
    auto *flagLayout = new QGridLayout(flags);
    CB_ReadOnly = new QCheckBox(QStringLiteral("nur Lesen"));
    CB_Visible = new QCheckBox(QStringLiteral("Sichtbar"));
    CB_MemoVisible = new QCheckBox(QStringLiteral("Feld im Memo-Register anzeigen"));
    CB_ConfirmChange = new QCheckBox(QStringLiteral("Änderung bestätigen"));
    CB_SkipField = new QCheckBox(QStringLiteral("Feld überspringen"));
    CB_MemoScrollBar = new QCheckBox(QStringLiteral("Scrollbalken anzeigen"));
    const QList<QCheckBox *> boxes{CB_ReadOnly, CB_Visible, CB_MemoVisible, CB_ConfirmChange, CB_SkipField, CB_MemoScrollBar};
    for (int i = 0; i < boxes.size(); ++i)
        flagLayout->addWidget(boxes[i], i / 2, i % 2);

    auto *font = new QGroupBox(QStringLiteral("Schrift"));
    auto *fontLayout = new QHBoxLayout(font);
    BT_Color = new QPushButton(QStringLiteral("Farbe"));
    BT_Font = new QPushButton(QStringLiteral("Schrift"));
    CB_Bold = new QCheckBox(QStringLiteral("Fett"));
    CB_Italic = new QCheckBox(QStringLiteral("Kursiv"));
    fontLayout->addWidget(BT_Color);
    fontLayout->addWidget(BT_Font);
    fontLayout->addWidget(CB_Bold);
    fontLayout->addWidget(CB_Italic);
    fontLayout->addStretch(1);

    auto *preview = new QGroupBox(QStringLiteral("Vorschau"));
    auto *previewLayout = new QHBoxLayout(preview);
    PreviewLabel = new QLabel;
    PreviewEdit = new QLineEdit;
    PreviewEdit->setReadOnly(true);
    previewLayout->addWidget(PreviewLabel);
    previewLayout->addWidget(PreviewEdit, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(flags);
    layout->addWidget(font);
    layout->addWidget(preview);
    layout->addStretch(1);

    loaders_.push_back([this] {
        ED_Caption->setText(CaptionForLanguage(edits_.Value(section(), QStringLiteral("Caption")), language_));
        // The list caption lives in section "FIELDTITLES." + table name under the field name as
        // key, not in the field section.
        ED_ListCaption->setText(edits_.Value(QStringLiteral("FIELDTITLES.") + tableName_, field_));
        // Start values match the default FontStyle "BOLD,-ITALIC", over which the field's own list
        // is applied.
        bool bold = true, italic = false;
        ApplyFontStyle(edits_.Value(section(), QStringLiteral("FontStyle")), bold, italic);
        CB_Bold->setChecked(bold);
        CB_Italic->setChecked(italic);
    });
    connect(ED_Caption, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading_ || field_.isEmpty())
            return;
        // Only the entry for the current language is replaced; the other languages' captions in
        // the list are kept.
        edits_.Set(section(), QStringLiteral("Caption"),
                   TSettingsEdits::WithCaption(edits_.Value(section(), QStringLiteral("Caption")), language_, text));
        changed();
    });
    connect(ED_ListCaption, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading_ || field_.isEmpty())
            return;
        edits_.Set(QStringLiteral("FIELDTITLES.") + tableName_, field_, text.trimmed());
        changed();
    });
    bindInteger(ED_Width, QStringLiteral("Width"));
    bindInteger(ED_Height, QStringLiteral("Height"));
    bindText(ED_PictureMask, QStringLiteral("PictureMask"));
    bindBool(CB_ReadOnly, QStringLiteral("ReadOnly"), false);
    bindBool(CB_Visible, QStringLiteral("Visible"), true);
    bindBool(CB_MemoVisible, QStringLiteral("MemoVisible"), true);
    bindBool(CB_ConfirmChange, QStringLiteral("ConfirmChange"), false);
    bindBool(CB_SkipField, QStringLiteral("TabStop"), true, true);
    bindBool(CB_MemoScrollBar, QStringLiteral("MemoScrollBar"), false);
    connect(CB_Bold, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_ && !field_.isEmpty())
            setFontStyleFlag(QStringLiteral("BOLD"), on);
    });
    connect(CB_Italic, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_ && !field_.isEmpty())
            setFontStyleFlag(QStringLiteral("ITALIC"), on);
    });
    connect(maskButton, &QPushButton::clicked, this, [this] {
        QString mask = ED_PictureMask->text();
        // The mask is put into the line edit, whose own handler records the edit.
        if (EditPictureMask(this, mask))
            ED_PictureMask->setText(mask);
    });
    connect(BT_Color, &QPushButton::clicked, this, [this] {
        // The colour button edits FontColor, the text colour, starting from black when none is
        // set; a cancelled dialog writes nothing.
        QColor color = SettingColor(edits_.Value(section(), QStringLiteral("FontColor")), Qt::black);
        if (!UserInterface()->runDialog({QStringLiteral("Farbe"), this}, [&] {
                color = QColorDialog::getColor(color, this, QStringLiteral("Farbe"));
                return color.isValid();
            }))
            return;
        edits_.Set(section(), QStringLiteral("FontColor"), ColorSettingText(color));
        changed();
    });
    connect(BT_Font, &QPushButton::clicked, this, [this] {
        // The dialog starts from the preview font; only family and point size are kept, while bold
        // and italic stay with their check boxes.
        QFont chosen = PreviewEdit->font();
        if (!UserInterface()->runDialog({QStringLiteral("Schrift"), this}, [&] {
                bool ok = false;
                chosen = QFontDialog::getFont(&ok, chosen, this, QStringLiteral("Schrift"));
                return ok;
            }))
            return;
        edits_.Set(section(), QStringLiteral("FontName"), chosen.family());
        edits_.Set(section(), QStringLiteral("FontSize"), QString::number(chosen.pointSize()));
        changed();
    });
    return page;
}

QWidget *TOb_FieldPropertyFrame::buildExtendedPage()
{
    auto *page = new QWidget;
    ED_InputDefaults = new QPlainTextEdit;
    ED_InputDefaults->setPlaceholderText(QStringLiteral("ein Eintrag je Zeile, die Vorgabe in [eckigen Klammern]"));
    auto *choose = new QPushButton(QStringLiteral("Auswahl"));
    auto *sort = new QPushButton(QStringLiteral("Sortieren"));
    ED_Hint = new QPlainTextEdit;
    ED_Hint->setMaximumHeight(70);
    ED_CopyFieldNames = new QLineEdit;
    ED_ExceptedClear = new QLineEdit;
    ED_CopyFieldNames->setToolTip(QStringLiteral("Doppelklick: Feldliste"));
    ED_ExceptedClear->setToolTip(QStringLiteral("Doppelklick: Feldliste"));

    auto *defaults = new QGroupBox(QStringLiteral("Vorgabewerte"));
    auto *defaultsLayout = new QHBoxLayout(defaults);
    auto *defaultButtons = new QVBoxLayout;
    defaultButtons->addWidget(choose);
    defaultButtons->addWidget(sort);
    defaultButtons->addStretch(1);
    defaultsLayout->addWidget(ED_InputDefaults, 1);
    defaultsLayout->addLayout(defaultButtons);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Hinweistext:"), ED_Hint);
    form->addRow(QStringLiteral("Kopierfelder:"), ED_CopyFieldNames);
    form->addRow(QStringLiteral("Suchfelder behalten:"), ED_ExceptedClear);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(defaults, 1);
    layout->addLayout(form);

    loaders_.push_back([this] {
        // INPUTDEFAULTS holds one ','-list per field, keyed by the field name; it is shown one
        // entry per line.
        ED_InputDefaults->setPlainText(Items(edits_.Value(kInputDefaults, field_), QStringLiteral(",")).join('\n'));
        ED_Hint->setPlainText(edits_.Value(section(), QStringLiteral("Hint")));
        // These [SETTINGS] keys are table-wide, so their handlers do not require a field;
        // CopyFieldNames shows "*" when absent.
        ED_CopyFieldNames->setText(edits_.Value(kSettings, QStringLiteral("CopyFieldNames"), QStringLiteral("*")));
        ED_ExceptedClear->setText(edits_.Value(kSettings, QStringLiteral("ExceptedClearSearchMaskFields")));
    });
    connect(ED_InputDefaults, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_ || field_.isEmpty())
            return;
        QStringList entries;
        for (const QString &line : ED_InputDefaults->toPlainText().split('\n'))
            if (!line.trimmed().isEmpty())
                entries << line.trimmed().replace(',', ' ');
        edits_.Set(kInputDefaults, field_, entries.join(','));
        changed();
    });
    connect(ED_Hint, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_ || field_.isEmpty())
            return;
        // Hint lines are stored ','-separated, since the field properties treat each ','-part of
        // Hint as a line.
        edits_.Set(section(), QStringLiteral("Hint"), ED_Hint->toPlainText().trimmed().replace('\n', ','));
        changed();
    });
    connect(ED_CopyFieldNames, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading_)
            return;
        edits_.Set(kSettings, QStringLiteral("CopyFieldNames"), text.trimmed());
        changed();
    });
    connect(ED_ExceptedClear, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading_)
            return;
        edits_.Set(kSettings, QStringLiteral("ExceptedClearSearchMaskFields"), text.trimmed());
        changed();
    });
    // Double click replaces the text with a list chosen from this table's fields, without macros.
    ED_CopyFieldNames->installEventFilter(new TDoubleClickFilter(this, [this] { chooseFieldList(ED_CopyFieldNames, false, false); }));
    ED_ExceptedClear->installEventFilter(new TDoubleClickFilter(this, [this] { chooseFieldList(ED_ExceptedClear, false, false); }));
    connect(sort, &QPushButton::clicked, this, [this] {
        // Sorting drops empty lines; the new text goes through textChanged and so becomes a
        // pending edit.
        QStringList lines = ED_InputDefaults->toPlainText().split('\n', Qt::SkipEmptyParts);
        lines.sort(Qt::CaseInsensitive);
        ED_InputDefaults->setPlainText(lines.join('\n'));
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        // Offers the field's distinct database values; values already present as a line start
        // checked.
        const QStringList values = DistinctValues();
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Gefundene Elemente [%1]").arg(values.size()));
        auto *list = new QListWidget(&dialog);
        const QStringList present = ED_InputDefaults->toPlainText().split('\n', Qt::SkipEmptyParts);
        for (const QString &value : values) {
            auto *item = new QListWidgetItem(value, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(present.contains(value) ? Qt::Checked : Qt::Unchecked);
        }
        auto *ok = new QPushButton(QStringLiteral("Übernehmen"), &dialog);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        if (!ExecDialog(dialog))
            return;
        // Checked values are only appended: existing lines stay even if unchecked, and a line such
        // as "[C]" does not match the value "C".
        QStringList lines = present;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked && !lines.contains(list->item(i)->text()))
                lines << list->item(i)->text();
        ED_InputDefaults->setPlainText(lines.join('\n'));
    });
    return page;
}

QWidget *TOb_FieldPropertyFrame::buildDataLinkPage()
{
    auto *page = new QWidget;
    DataLinkList = new QListWidget;
    DataLinkList->setMaximumWidth(180);
    auto *newLink = new QPushButton(QStringLiteral("Neu"));
    auto *rename = new QPushButton(QStringLiteral("Umbenennen"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"));
    ED_SrcTable = new QComboBox;
    ED_SrcTable->setEditable(true);
    ED_LinkCaption = new QLineEdit;
    ED_SrcFields = new QLineEdit;
    ED_DstFields = new QLineEdit;
    ED_NextField = new QLineEdit;
    ED_Triggers = new QLineEdit;
    ED_LinkFilter = new QLineEdit;
    CB_ShowList = new QCheckBox(QStringLiteral("Liste immer anzeigen"));
    for (QLineEdit *edit : {ED_SrcFields, ED_DstFields, ED_NextField, ED_Triggers})
        edit->setToolTip(QStringLiteral("Doppelklick: Feldliste"));

    QStringList tables;
    // Without a database connection the table list is whatever ListTables gives for a null
    // database.
    ListTables(dataSet_ && dataSet_->hasDatabase() ? &dataSet_->database() : nullptr, tables, false, true);
    ED_SrcTable->addItems(tables);

    auto *left = new QVBoxLayout;
    left->addWidget(DataLinkList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(newLink);
    buttons->addWidget(rename);
    buttons->addWidget(remove);
    left->addLayout(buttons);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Quelltabelle:"), ED_SrcTable);
    form->addRow(QStringLiteral("Fenstertitel:"), ED_LinkCaption);
    form->addRow(QStringLiteral("Quellfelder:"), ED_SrcFields);
    form->addRow(QStringLiteral("Zielfelder:"), ED_DstFields);
    form->addRow(QStringLiteral("Nächstes Feld:"), ED_NextField);
    form->addRow(QStringLiteral("Auslösende Felder:"), ED_Triggers);
    form->addRow(QStringLiteral("Filter:"), ED_LinkFilter);
    form->addRow(QString(), CB_ShowList);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(form, 1);

    bindLinkText(ED_LinkCaption, QStringLiteral("Caption"));
    bindLinkText(ED_SrcFields, QStringLiteral("SRCFields"));
    bindLinkText(ED_DstFields, QStringLiteral("DSTFields"));
    bindLinkText(ED_NextField, QStringLiteral("NextInputField"));
    bindLinkText(ED_LinkFilter, QStringLiteral("Filter"));
    // Registered after the bindLinkText loaders, so ED_LinkFilter already holds the link's Filter
    // key when it is tested.
    linkLoaders_.push_back([this] {
        ED_SrcTable->setCurrentText(edits_.Value(link_, QStringLiteral("SRCTable")));
        const QString entry = edits_.Value(kDataLinksSection, link_);
        // The link's entry in the data link section holds the trigger fields before ':' and an
        // optional filter after it.
        ED_Triggers->setText(entry.section(':', 0, 0));
        CB_ShowList->setChecked(edits_.BoolValue(link_, QStringLiteral("ShowList"), false));
        // The filter after ':' fills the control only when the Filter key is empty; loading_ keeps
        // this from becoming an edit.
        if (ED_LinkFilter->text().isEmpty() && entry.contains(':'))
            ED_LinkFilter->setText(entry.section(':', 1));
    });
    connect(ED_SrcTable, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (loading_ || link_.isEmpty())
            return;
        edits_.Set(link_, QStringLiteral("SRCTable"), text.trimmed());
        changed();
    });
    connect(ED_Triggers, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (loading_ || link_.isEmpty())
            return;
        // The entry keeps a filter it holds after ':'.
        const QString entry = edits_.Value(kDataLinksSection, link_);
        // The tail after ':' is kept: entry "NAME,CITY:X=1" with triggers typed as "NAME" becomes
        // "NAME:X=1".
        const QString filter = entry.contains(':') ? ':' + entry.section(':', 1) : QString();
        edits_.Set(kDataLinksSection, link_, text.trimmed() + filter);
        changed();
    });
    connect(CB_ShowList, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_ || link_.isEmpty())
            return;
        edits_.SetBool(link_, QStringLiteral("ShowList"), on, false);
        changed();
    });
    connect(DataLinkList, &QListWidget::currentTextChanged, this, [this](const QString &name) { SelectDataLink(name); });
    connect(newLink, &QPushButton::clicked, this, [this] {
        QString name;
        if (UserInterface()->runDialog({QStringLiteral("Neu"), this}, [&] {
                bool ok = false;
                name = QInputDialog::getText(this, QStringLiteral("Neu"), QStringLiteral("Name der Datenverknüpfung:"),
                                             QLineEdit::Normal, QStringLiteral("DATALINK%1").arg(DataLinkNames().size() + 1), &ok);
                return ok;
            }))
            NewDataLink(name);
    });
    connect(rename, &QPushButton::clicked, this, [this] {
        QString name;
        if (!link_.isEmpty() && UserInterface()->runDialog({QStringLiteral("Umbenennen"), this}, [&] {
                bool ok = false;
                name = QInputDialog::getText(this, QStringLiteral("Umbenennen"), QStringLiteral("Neuer Name:"),
                                             QLineEdit::Normal, link_, &ok);
                return ok;
            }))
            RenameCurrentDataLink(name);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (!link_.isEmpty() && AskYesNo(0, QStringLiteral("Datenverknüpfung ") + link_ + QStringLiteral(" löschen?"), this) == TMsgButton::Yes)
            DeleteCurrentDataLink();
    });
    ED_SrcFields->installEventFilter(new TDoubleClickFilter(this, [this] { chooseFieldList(ED_SrcFields, true, false); }));
    ED_DstFields->installEventFilter(new TDoubleClickFilter(this, [this] { chooseFieldList(ED_DstFields, true, false); }));
    ED_Triggers->installEventFilter(new TDoubleClickFilter(this, [this] { chooseFieldList(ED_Triggers, false, false); }));
    // Only the first chosen field is kept, since a link has one next input field.
    ED_NextField->installEventFilter(new TDoubleClickFilter(this, [this] { chooseFieldList(ED_NextField, false, true); }));

    DataLinkList->addItems(DataLinkNames());
    // Selecting the first row loads that link's controls through the currentTextChanged
    // connection.
    if (DataLinkList->count() > 0)
        DataLinkList->setCurrentRow(0);
    return page;
}

QWidget *TOb_FieldPropertyFrame::buildResetPage()
{
    auto *page = new QWidget;
    ResetKeyList = new QListWidget;
    for (const TFieldPropertyKey &key : FieldPropertyKeys()) {
        auto *item = new QListWidgetItem(QString::fromLatin1(key.key), ResetKeyList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    RB_Global = new QRadioButton(QStringLiteral("Global"));
    RB_Local = new QRadioButton(QStringLiteral("nur lokal"));
    RB_Global->setChecked(true);
    RB_Local->setEnabled(false); // the table settings have no workstation file
    RB_Local->setToolTip(QStringLiteral("Die Tabelleneinstellungen gelten für alle Arbeitsplätze."));
    auto *reset = new QPushButton(QStringLiteral("Werte zurücksetzen"));
    auto *removeMissing = new QPushButton(QStringLiteral("nicht vorhandene Felder löschen"));
    auto *right = new QVBoxLayout;
    right->addWidget(RB_Global);
    right->addWidget(RB_Local);
    right->addWidget(reset);
    right->addWidget(removeMissing);
    right->addStretch(1);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(ResetKeyList, 1);
    layout->addLayout(right);
    connect(reset, &QPushButton::clicked, this, [this] {
        QStringList keys;
        // The checked keys are reset in every FIELD- section of the file, not only the current
        // field's.
        for (int i = 0; i < ResetKeyList->count(); ++i)
            if (ResetKeyList->item(i)->checkState() == Qt::Checked)
                keys << ResetKeyList->item(i)->text();
        ResetProperties(keys);
    });
    connect(removeMissing, &QPushButton::clicked, this, [this] { RemoveMissingFieldSections(); });
    return page;
}

QWidget *TOb_FieldPropertyFrame::buildFieldsPage()
{
    DatabaseFields = new QTableWidget;
    DatabaseFields->setColumnCount(3);
    DatabaseFields->setHorizontalHeaderLabels({QStringLiteral("Feld"), QStringLiteral("Typ"), QStringLiteral("Länge")});
    DatabaseFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DatabaseFields->verticalHeader()->hide();
    if (dataSet_) {
        // One row per dataset field: name, kind name, and the size only when it is above 0.
        DatabaseFields->setRowCount(int(dataSet_->fields().size()));
        for (int i = 0; i < dataSet_->fields().size(); ++i) {
            const Field *f = dataSet_->fields()[i];
            DatabaseFields->setItem(i, 0, new QTableWidgetItem(f->name()));
            DatabaseFields->setItem(i, 1, new QTableWidgetItem(KindName(f->kind())));
            DatabaseFields->setItem(i, 2, new QTableWidgetItem(f->size() > 0 ? QString::number(f->size()) : QString()));
        }
    }
    DatabaseFields->horizontalHeader()->setStretchLastSection(true);
    DatabaseFields->resizeColumnToContents(0);
    return DatabaseFields;
}

QWidget *TOb_FieldPropertyFrame::buildSecurityPage()
{
    auto *page = new QWidget;
    ED_ConfirmPW = new QLineEdit;
    TPasswordReveal::Install(ED_ConfirmPW);
    CB_FirstField = new QCheckBox(QStringLiteral("erstes Feld (Pfeil hoch verlässt es nicht)"));
    CB_LastField = new QCheckBox(QStringLiteral("letztes Feld (Pfeil runter verlässt es nicht)"));
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Passwort für bestätigte Änderungen:"), ED_ConfirmPW);
    form->addRow(QString(), CB_FirstField);
    form->addRow(QString(), CB_LastField);
    loaders_.push_back([this] {
        // The password is stored encoded in [SECURITY] ConfirmPW and decoded only for display; an
        // empty value stays empty.
        const QString stored = edits_.Value(kSecurity, QStringLiteral("ConfirmPW"));
        ED_ConfirmPW->setText(stored.isEmpty() ? QString() : DecodeSetting(stored));
    });
    // textEdited fires for user input only, not for the loader's setText, so no loading_ guard is
    // needed; the key is table-wide.
    connect(ED_ConfirmPW, &QLineEdit::textEdited, this, [this](const QString &text) {
        edits_.Set(kSecurity, QStringLiteral("ConfirmPW"), text.isEmpty() ? QString() : EncodeSetting(text));
        changed();
    });
    // FirstField and LastField are per field and belong to the field section.
    bindBool(CB_FirstField, QStringLiteral("FirstField"), false);
    bindBool(CB_LastField, QStringLiteral("LastField"), false);
    return page;
}

// ---- selection and saving ----

bool TOb_FieldPropertyFrame::SelectField(const QString &fieldName)
{
    const QStringList names = fieldNames();
    // Field names match case-insensitively; the dataset's spelling becomes field_.
    const qsizetype at = [&] {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (SameText(names[i], fieldName))
                return i;
        return qsizetype(-1);
    }();
    // An unknown name is refused when the dataset has fields; with none, any name is accepted.
    if (at < 0 && !names.isEmpty())
        return false;
    field_ = at >= 0 ? names[at] : fieldName;
    showField();
    // MatchFixedString compares column 0 case-insensitively; MatchRecursive also searches inside
    // group and panel nodes.
    const QList<QTreeWidgetItem *> found = ItemTree->findItems(field_, Qt::MatchFixedString | Qt::MatchRecursive);
    if (!found.isEmpty() && ItemTree->currentItem() != found.first()) {
        // Blocking the tree's signals keeps setCurrentItem from re-entering SelectField through
        // currentItemChanged.
        const QSignalBlocker block(ItemTree);
        ItemTree->setCurrentItem(found.first());
    }
    return true;
}

void TOb_FieldPropertyFrame::showField()
{
    // loading_ is on while the loaders set the controls, so the resulting signals record no edits.
    loading_ = true;
    for (const auto &load : loaders_)
        load();
    loading_ = false;
    updatePreview();
}

void TOb_FieldPropertyFrame::updatePreview()
{
    // Returns when the standard page has not created the preview yet.
    if (!PreviewLabel)
        return;
    // Read from the file, not the pending edits; only inUse is used, to show the field name as
    // sample text when the section exists.
    const TObFieldProperties props = ReadFieldProperties(settings_, field_, language_);
    QString caption = CaptionForLanguage(edits_.Value(section(), QStringLiteral("Caption")), language_);
    // The label shows the caption, or the field name when the caption is empty, on one line with a
    // trailing ':'.
    PreviewLabel->setText((caption.isEmpty() ? field_ : caption).replace('\n', ' ') + ':');
    QFont font = PreviewEdit->font();
    bool bold = true, italic = false;
    ApplyFontStyle(edits_.Value(section(), QStringLiteral("FontStyle")), bold, italic);
    font.setBold(bold);
    font.setItalic(italic);
    const QString family = edits_.Value(section(), QStringLiteral("FontName"));
    if (!family.isEmpty())
        font.setFamily(family);
    const int size = TextToInt(edits_.Value(section(), QStringLiteral("FontSize")), 0);
    if (size > 0)
        font.setPointSize(size);
    PreviewEdit->setFont(font);
    PreviewLabel->setFont(font);
    QPalette palette = PreviewEdit->palette();
    // Without a FontColor the palette's own text colour stays.
    palette.setColor(QPalette::Text, SettingColor(edits_.Value(section(), QStringLiteral("FontColor")), palette.color(QPalette::Text)));
    PreviewEdit->setPalette(palette);
    const QString mask = edits_.Value(section(), QStringLiteral("PictureMask"));
    PreviewEdit->setText(mask.isEmpty() ? (props.inUse ? field_ : QString()) : mask);
    const int width = TextToInt(edits_.Value(section(), QStringLiteral("Width")), 0);
    // A width of 0 shows 200 pixels; larger widths are capped, so 650 shows as 400.
    PreviewEdit->setFixedWidth(width > 0 ? std::min(width, 400) : 200);
    PreviewEdit->setEnabled(!edits_.BoolValue(section(), QStringLiteral("ReadOnly"), false));
}

QStringList TOb_FieldPropertyFrame::Save()
{
    // Writes pending edits only; data link changes were already written when made.
    const QStringList written = edits_.Save();
    if (!written.isEmpty())
        Trace(QStringLiteral("Feldeigenschaften ") + tableName_ + QStringLiteral(": ") + written.join(','),
              QStringLiteral("TOb_FieldPropertyFrame"), TRACE_INFO);
    // The raw file view and the controls are reloaded so both show what the file now holds.
    IniFrame->reload();
    showField();
    emit pendingChanged(false);
    return written;
}

void TOb_FieldPropertyFrame::Discard()
{
    edits_.Discard();
    showField();
    // Unlike Save, Discard also reloads the data link controls, which read pending edits too.
    showDataLink();
    emit pendingChanged(false);
}

// ---- data links ----

QStringList TOb_FieldPropertyFrame::DataLinkNames() const
{
    return settings_.ReadSection(kDataLinksSection);
}

bool TOb_FieldPropertyFrame::SelectDataLink(const QString &name)
{
    // An empty name is accepted and clears the link controls.
    if (!name.isEmpty() && !DataLinkNames().contains(name, Qt::CaseInsensitive))
        return false;
    link_ = name;
    showDataLink();
    const QList<QListWidgetItem *> found = DataLinkList->findItems(name, Qt::MatchFixedString);
    if (!found.isEmpty() && DataLinkList->currentItem() != found.first()) {
        // Blocked so selecting the row does not call SelectDataLink again through
        // currentTextChanged.
        const QSignalBlocker block(DataLinkList);
        DataLinkList->setCurrentItem(found.first());
    }
    return true;
}

void TOb_FieldPropertyFrame::showDataLink()
{
    loading_ = true;
    // With no link the controls are cleared directly; the link loaders would read the section
    // named "".
    if (link_.isEmpty()) {
        for (QLineEdit *edit : {ED_LinkCaption, ED_SrcFields, ED_DstFields, ED_NextField, ED_Triggers, ED_LinkFilter})
            edit->clear();
        ED_SrcTable->setCurrentText(QString());
        CB_ShowList->setChecked(false);
    } else {
        for (const auto &load : linkLoaders_)
            load();
    }
    loading_ = false;
}

bool TOb_FieldPropertyFrame::NewDataLink(const QString &name)
{
    const QString linkName = name.trimmed();
    // The name must be non-empty and new (case-insensitive), and may not contain '=', which would
    // end an ini key.
    if (linkName.isEmpty() || DataLinkNames().contains(linkName, Qt::CaseInsensitive) || linkName.contains('=')) {
        ShowWarningBox(0, QStringLiteral("Datenverknüpfung;Der Name ist leer oder schon vergeben."), this);
        return false;
    }
    TDataLink link;
    link.name = linkName;
    // A new link starts with the current field as its only trigger field.
    link.triggerFields << field_;
    // Written and saved at once, outside the pending edits.
    WriteDataLink(settings_, link);
    settings_.UpdateFile();
    DataLinkList->addItem(linkName);
    return SelectDataLink(linkName);
}

bool TOb_FieldPropertyFrame::RenameCurrentDataLink(const QString &newName)
{
    // RenameDataLink reports failure for a bad name; only the current link can be renamed.
    if (link_.isEmpty() || !RenameDataLink(settings_, link_, newName)) {
        ShowWarningBox(0, QStringLiteral("Datenverknüpfung;Der Name ist leer oder schon vergeben."), this);
        return false;
    }
    settings_.UpdateFile();
    // The list is rebuilt from the file, then the renamed link is selected under its trimmed name.
    DataLinkList->clear();
    DataLinkList->addItems(DataLinkNames());
    return SelectDataLink(newName.trimmed());
}

void TOb_FieldPropertyFrame::DeleteCurrentDataLink()
{
    if (link_.isEmpty())
        return;
    DeleteDataLink(settings_, link_);
    settings_.UpdateFile();
    DataLinkList->clear();
    DataLinkList->addItems(DataLinkNames());
    // Afterwards the first remaining link is selected, or none, which clears the controls.
    SelectDataLink(DataLinkList->count() > 0 ? DataLinkList->item(0)->text() : QString());
}

void TOb_FieldPropertyFrame::chooseFieldList(QLineEdit *edit, bool withMacros, bool firstOnly)
{
    QStringList fields = fieldNames();
    // For the source fields, a source table found by name replaces this table's fields in the
    // offered list.
    if (edit == ED_SrcFields) {
        // The source fields are those of the source table.
        orvo::db::Table *source = nullptr;
        if (FindDataSet(dataSet_ && dataSet_->hasDatabase() ? &dataSet_->database() : nullptr, ED_SrcTable->currentText(), source))
            fields.clear();
        if (source)
            for (const Field *f : source->fields())
                fields << f->name();
    }
    QString list = edit->text();
    if (!EditFieldList(this, tableName_, fields, list, withMacros ? kMacros.split(',') : QStringList(), 3))
        return;
    // firstOnly keeps the part before the first comma: "A,B" becomes "A".
    edit->setText(firstOnly ? list.section(',', 0, 0) : list);
}

// ---- maintenance ----

QStringList TOb_FieldPropertyFrame::DistinctValues()
{
    QStringList values;
    // Empty without a database connection or a selected field.
    if (!dataSet_ || !dataSet_->hasDatabase() || field_.isEmpty())
        return values;
    orvo::db::Query query(dataSet_->database());
    query.readOnlyExecution = true;
    const QString statement = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(QuoteIdent(field_), QuoteIdent(GetTableName(dataSet_)));
    query.setSqlText(statement);
    // The statement is also saved as FILTER.SQL in the log directory.
    query.saveSqlToFile(LogDirectory() + QStringLiteral("FILTER.SQL"));
    // A negative result means the query failed; no values are offered then.
    if (ExecSQL(query, statement, QString(), GetTableName(dataSet_)) < 0)
        return values;
    // The first column's display text is used trimmed; blanks and repeats after trimming are
    // skipped, then sorted case-insensitively.
    for (query.first(); !query.eof(); query.next()) {
        const QString text = query.fields().first()->displayText().trimmed();
        if (!text.isEmpty() && !values.contains(text))
            values << text;
    }
    values.sort(Qt::CaseInsensitive);
    return values;
}

void TOb_FieldPropertyFrame::ResetProperties(const QStringList &keys)
{
    // Sections that exist only in pending edits are not covered; for keys a section does not hold,
    // Remove only drops a pending value.
    for (const QString &sectionName : settings_.ReadSections())
        if (sectionName.startsWith(QStringLiteral("FIELD-"), Qt::CaseInsensitive))
            for (const QString &key : keys)
                edits_.Remove(sectionName, key);
    // The controls are reloaded so the current field shows its reset values.
    showField();
    changed();
}

QStringList TOb_FieldPropertyFrame::RemoveMissingFieldSections()
{
    QStringList removed;
    const QStringList names = fieldNames();
    for (const QString &sectionName : settings_.ReadSections()) {
        if (!sectionName.startsWith(QStringLiteral("FIELD-"), Qt::CaseInsensitive))
            continue;
        // mid(6) strips the six characters of "FIELD-": "FIELD-OLDNAME" is checked as "OLDNAME".
        // With no dataset every FIELD- section counts as missing.
        if (!names.contains(sectionName.mid(6), Qt::CaseInsensitive)) {
            // Erased and saved at once, outside the pending edits.
            settings_.EraseSection(sectionName);
            removed << sectionName;
        }
    }
    if (!removed.isEmpty()) {
        settings_.UpdateFile();
        IniFrame->reload();
    }
    return removed;
}

// ---- window ----

TFieldPropertiesForm::TFieldPropertiesForm(tOb_MemIniFile &tableSettings, DataSet *dataSet,
                                           const QList<TFieldPropertyItem> &items, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FieldPropertiesForm"));
    frame_ = new TOb_FieldPropertyFrame(tableSettings, dataSet, items, this);
    setWindowTitle(QStringLiteral("Feldeigenschaften - ") + frame_->TableName());
    auto *take = new QPushButton(QStringLiteral("Übernehmen"));
    auto *discard = new QPushButton(QStringLiteral("verwerfen"));
    auto *close = new QPushButton(QStringLiteral("Schließen"));
    // Both buttons stay disabled until the frame reports a pending edit.
    take->setEnabled(false);
    discard->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(take);
    buttons->addWidget(discard);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(buttons);
    connect(frame_, &TOb_FieldPropertyFrame::pendingChanged, this, [take, discard](bool pending) {
        take->setEnabled(pending);
        discard->setEnabled(pending);
    });
    connect(take, &QPushButton::clicked, frame_, &TOb_FieldPropertyFrame::Save);
    connect(discard, &QPushButton::clicked, frame_, &TOb_FieldPropertyFrame::Discard);
    // Closing goes through done(), where pending edits are asked about.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(980, 620);
}

void TFieldPropertiesForm::done(int result)
{
    // Any close, accept or reject, with pending edits asks first: Cancel keeps the dialog open,
    // Yes saves, No discards.
    if (frame_->Edits().Pending()) {
        const TMsgButton answer = AskYesNoCancel(0, QStringLiteral("Feldeigenschaften;Änderungen übernehmen?"), this);
        if (answer == TMsgButton::Cancel)
            return;
        if (answer == TMsgButton::Yes)
            frame_->Save();
        else
            frame_->Discard();
    }
    QDialog::done(result);
}

bool ShowFieldProperties(QWidget *owner, tOb_MemIniFile &tableSettings, DataSet *dataSet,
                         const QList<TFieldPropertyItem> &items, const QString &fieldName)
{
    // Without the function right nothing is shown and the result is false.
    if (!CheckFunctionAccess(FUNC_FIELDPROPERTIES))
        return false;
    TFieldPropertiesForm form(tableSettings, dataSet, items, owner);
    // An unknown field name is refused by SelectField, and the first field stays selected.
    if (!fieldName.isEmpty())
        form.Frame()->SelectField(fieldName);
    // Returns true whatever the dialog's result; the settings were written only through Save or
    // the immediate link and section operations.
    ExecDialog(form);
    return true;
}
