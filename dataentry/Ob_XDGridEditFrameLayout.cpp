// The grid frame: column layouts, columns and their formats.
#include "dataentry/Ob_XDGridEditFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_DateSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "dataentry/Ob_FieldCaption.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_GridColumnFormat.h"
#include "dataentry/Ob_GridLayout.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QHeaderView>
#include <QSignalBlocker>

using orvo::db::DataSet;
using orvo::db::Field;
using orvo::db::FieldKind;

namespace {

// Name used when no layout name is stored and as the fallback for the list of layout names; each
// named layout's column text lives under its own key in reviewSection_.
const QString kDefaultLayout = QStringLiteral("Default");

// Returns null when there is no variable file, and every caller tests for null, so the frame can
// still show columns without stored layouts. The value is kept as comma text.
std::unique_ptr<tIniVar> LayoutVariable(tIniVarFile *file, const QString &key, const QString &defaultText, const QString &section)
{
    if (!file)
        return nullptr;
    return std::make_unique<tASCII>(file, false, true, true, QStringLiteral(","), defaultText, key, section);
}

// A missing variable yields the fallback, which is an empty string unless one is given.
QString Text(const std::unique_ptr<tIniVar> &var, const QString &fallback = QString())
{
    return var ? var->GetCommaText() : fallback;
}

// A width that shows a typical value of the field and its title.
int DefaultWidth(const Field &field, const QString &title, const QFontMetrics &metrics)
{
    // The width is measured from a sample string of the field's kind, not from real data.
    QString sample;
    switch (field.kind()) {
    case FieldKind::Text:
        // Field size is held to 4..30 characters: a size of 2 gives "nnnn", a size of 100 gives 30
        // n's.
        sample = QString(std::clamp(field.size(), 4, 30), QLatin1Char('n'));
        break;
    case FieldKind::Memo:
        sample = QString(30, QLatin1Char('n'));
        break;
    case FieldKind::Boolean:
        sample = QStringLiteral("nn");
        break;
    case FieldKind::Date:
        sample = QStringLiteral("00.00.0000");
        break;
    case FieldKind::DateTime:
        sample = QStringLiteral("00.00.0000 00:00");
        break;
    case FieldKind::Time:
        sample = QStringLiteral("00:00:00");
        break;
    case FieldKind::Float:
    case FieldKind::Currency:
        sample = QStringLiteral("000'000.00");
        break;
    default:
        sample = QStringLiteral("0000000");
        break;
    }
    // A title can span several lines, and only its widest line counts. With a 70 px sample and a
    // 90 px widest title line the result is 90 + 16 = 106 px.
    int titleWidth = 0;
    for (const QString &line : title.split('\n'))
        titleWidth = std::max(titleWidth, metrics.horizontalAdvance(line));
    return std::max(metrics.horizontalAdvance(sample), titleWidth) + 16;
}

// A column without a width of its own: fitted to its title and a typical value while the
// program adjusts columns automatically, else the grid's plain default width.
int FreeColumnWidth(const Field &field, const QString &title, const QFontMetrics &metrics)
{
    constexpr int kPlainWidth = 64;
    return CoreSettings().autoGridLayout ? DefaultWidth(field, title, metrics) : kPlainWidth;
}

} // namespace

void TXDGridEditFrame::initLayouts(const QString &layoutName)
{
    // Columns given by the caller are built directly and the layout variables stay null, so
    // LayoutNames gives only the default name and SaveLayout stores nothing.
    if (!options_.columns.isEmpty()) {
        buildColumns(options_.columns, false); // shown for this use only: no layout variables
        return;
    }
    lineNamesVar_ = LayoutVariable(varFile_, QStringLiteral("LINENAMES"), kDefaultLayout, reviewSection_);
    defaultLineVar_ = LayoutVariable(varFile_, QStringLiteral("DEFAULTLINE"), kDefaultLayout, reviewSection_);
    if (defaultLineVar_ && lineNamesVar_) {
        QString defaultLine = Text(defaultLineVar_), names = Text(lineNamesVar_);
        // The stored current name and name list are written back only when MigrateDefaultLine
        // reports that it changed them.
        if (MigrateDefaultLine(defaultLine, names)) {
            defaultLineVar_->SetCommaText(defaultLine);
            lineNamesVar_->SetCommaText(names);
        }
    }
    // The key is the current layout's name. An empty stored value makes buildColumns list all
    // visible fields.
    layoutVar_ = LayoutVariable(varFile_, Text(defaultLineVar_, kDefaultLayout), QString(), reviewSection_);
    // A requested name goes through SelectLayout, which also adds it to the name list and stores
    // it as current.
    if (!layoutName.isEmpty())
        SelectLayout(layoutName);
    else
        buildColumns(Text(layoutVar_), false);
}

QStringList TXDGridEditFrame::LayoutNames() const
{
    return Items(Text(lineNamesVar_, kDefaultLayout), QStringLiteral(","));
}

QString TXDGridEditFrame::CurrentLayoutName() const
{
    return Text(defaultLineVar_, kDefaultLayout);
}

void TXDGridEditFrame::SelectLayout(const QString &name)
{
    // A blank name means the default layout. The case-insensitive check keeps "Wide" and "wide"
    // from both being listed.
    const QString layout = name.trimmed().isEmpty() ? kDefaultLayout : name.trimmed();
    if (lineNamesVar_ && !LayoutNames().contains(layout, Qt::CaseInsensitive))
        lineNamesVar_->SetCommaText(Text(lineNamesVar_) + ',' + layout);
    if (defaultLineVar_)
        defaultLineVar_->SetCommaText(layout);
    // Reassign moves the variable onto the new name's key, so later saves go to that layout. The
    // columns are then built from that layout's text with the current sort direction.
    if (layoutVar_)
        layoutVar_->Reassign(reviewSection_, layout);
    buildColumns(Text(layoutVar_), sortDescending_);
}

void TXDGridEditFrame::DeleteLayout(const QString &name)
{
    QStringList names = LayoutNames();
    // Every entry matching the name in any case is removed. When none is left, the list falls back
    // to the default name.
    names.removeIf([&](const QString &n) { return SameText(n, name); });
    if (names.isEmpty())
        names << kDefaultLayout;
    if (lineNamesVar_)
        lineNamesVar_->SetCommaText(names.join(','));
    // The layout's stored column text is deleted as well.
    if (varFile_ && varFile_->MainFile())
        varFile_->MainFile()->DeleteKey(reviewSection_, name);
    // Deleting the current layout switches to the first remaining one. Deleting the only layout
    // "Default" brings back the default name with no stored text, which shows all visible fields.
    if (SameText(CurrentLayoutName(), name))
        SelectLayout(names.first());
}

void TXDGridEditFrame::ApplyLayout(const QString &text, bool descending, bool save)
{
    sortDescending_ = descending;
    // If the text is what is already shown, only the formats and sort marks are renewed, so widths
    // and moves made by hand stay.
    if (text == shownLayout_ && !model_->columns().isEmpty()) {
        renewColumnFormats();
        markSortColumns(descending);
    } else {
        buildColumns(text, descending);
    }
    // Nothing is stored while a read-only result is shown.
    if (save && layoutVar_ && mode_ != TGridMode::ReadOnlyResult)
        layoutVar_->SetCommaText(text);
}

QString TXDGridEditFrame::GetLayoutText(bool withWidths) const
{
    QList<TGridLayoutColumn> columns;
    const QHeaderView *header = grid_->horizontalHeader();
    // The loop runs in visual order, so the text records the columns as they appear on screen.
    // Hidden sections and sections with no model column are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || logical >= model_->columns().size() || header->isSectionHidden(logical))
            continue;
        columns.append({model_->columns()[logical].field, header->sectionSize(logical)});
    }
    return GridLayoutText(columns, withWidths);
}

void TXDGridEditFrame::SaveLayout(bool withWidths)
{
    if (mode_ == TGridMode::ReadOnlyResult || model_->columns().isEmpty())
        return;
    // shownLayout_ is updated too, so a later ApplyLayout with this text does not rebuild the
    // columns.
    shownLayout_ = GetLayoutText(withWidths);
    if (layoutVar_)
        layoutVar_->SetCommaText(shownLayout_);
}

void TXDGridEditFrame::columnsMovedOrResized(bool moved)
{
    if (mode_ == TGridMode::ReadOnlyResult || model_->columns().isEmpty())
        return;
    // A move is stored at once, with widths. A resize only marks the variable changed.
    if (moved)
        SaveLayout(true);
    else if (layoutVar_)
        layoutVar_->SetChanged(true); // stored when the frame is released
}

void TXDGridEditFrame::buildColumns(const QString &layoutText, bool descending)
{
    // shownLayout_ is set even when the dataset is closed and the columns are cleared.
    shownLayout_ = layoutText;
    DataSet *shown = ShownDataSet();
    if (!shown || !shown->isActive()) {
        model_->setColumns({});
        return;
    }
    QList<TGridLayoutColumn> entries = ParseGridLayout(layoutText);
    // An empty or unreadable layout lists every visible field in dataset order, with width -1,
    // meaning no width of its own.
    if (entries.isEmpty())
        for (const Field *f : shown->fields())
            if (f->visible)
                entries.append({f->name(), -1});
    const QString table = GetTableName(baseTable_);
    const QString titles = QStringLiteral("FIELDTITLES.") + table;
    const QFontMetrics metrics(grid_->font());
    QList<TDBGridColumn> columns;
    QList<int> widths;
    for (const TGridLayoutColumn &entry : std::as_const(entries)) {
        Field *field = shown->findField(entry.field);
        // Layout entries naming fields the dataset no longer has are skipped, so an old layout
        // still loads.
        if (!field)
            continue;
        TDBGridColumn column;
        column.field = field->name();
        TObFieldProperties properties;
        if (tableSettings_) {
            column.headerLine = tableSettings_->ReadString(titles, field->name(), QString());
            // An empty title entry is written for each field that has none, so the settings file
            // lists every shown field.
            if (!tableSettings_->ValueExists(titles, field->name()))
                tableSettings_->WriteString(titles, field->name(), QString());
            properties = ReadFieldProperties(*tableSettings_, field->name(), options_.language);
        }
        // Any one of the three conditions makes the column read-only.
        column.readOnly = properties.readOnly || properties.confirmChange || IsStationListed(properties.readOnlyStations);
        column.title = tableSettings_ ? GetFieldCaption(field, options_.language, false, QString()) : field->name();
        column.checkBox = field->kind() == FieldKind::Boolean;
        column.buttonFaceTitle = column.title.contains('?');
        // Pick-list values come from the table's settings first, then from the main configuration.
        QString defaults = tableSettings_ ? tableSettings_->ReadString(QStringLiteral("INPUTDEFAULTS"), field->name(), QString()) : QString();
        if (defaults.isEmpty() && MainConfiguration())
            defaults = MainConfiguration()->ReadString(QStringLiteral("INPUTDEFAULTS"), field->name(), QString());
        column.pickList = ParseInputDefaults(defaults).entries;
        columns.append(column);
        // Width precedence: layout width, then the field properties' width, then the free width. A
        // layout width of -1 with a properties width of 120 gives 120.
        widths.append(entry.width > 0 ? entry.width : properties.width > 0 ? properties.width : FreeColumnWidth(*field, column.title, metrics));
    }
    // A header text of the caller stands for all; with any header line each shows its first line.
    for (TDBGridColumn &column : columns) {
        if (!options_.headerText.isEmpty())
            column.headerLine = options_.headerText;
        // Only the first line is kept: "Net\nGross" becomes "Net".
        column.headerLine = column.headerLine.section('\n', 0, 0);
    }
    model_->setColumns(columns);
    renewColumnFormats();
    {
        // The layout's order: columns moved by hand before do not stay where they were.
        QHeaderView *header = grid_->horizontalHeader();
        // Blocking the header's signals keeps these moves and widths from reaching
        // columnsMovedOrResized and being saved as if the user had made them.
        const QSignalBlocker blocker(header);
        // Each logical section i is moved back to visual position i, so the screen order again
        // matches the layout's order.
        for (int i = 0; i < header->count(); ++i)
            if (header->visualIndex(i) != i)
                header->moveSection(header->visualIndex(i), i);
        // Width i belongs to column i, because both lists were filled in the same loop.
        for (int i = 0; i < widths.size(); ++i)
            grid_->setColumnWidth(i, widths[i]);
    }
    const bool headerLines = std::any_of(columns.begin(), columns.end(), [](const TDBGridColumn &c) { return !c.headerLine.isEmpty(); });
    // Two header rows are used only when some column has a header line.
    grid_->applyFont(grid_->font(), headerLines ? 2 : 1);
    markSortColumns(descending);
    grid_->followCurrentRecord();
}

void TXDGridEditFrame::renewColumnFormats()
{
    // The columns are edited as a copy and set back in one call at the end.
    QList<TDBGridColumn> columns = model_->columns();
    const TObDateSettings &dates = DateSettings();
    for (int i = 0; i < columns.size(); ++i) {
        Field *field = model_->fieldOf(i);
        if (!field)
            continue;
        TColumnFormatDefaults defaults;
        // Amounts of money show their cents, grouped, unless something else is configured.
        defaults.numberFormat = field->displayFormat.isEmpty() && field->kind() == FieldKind::Currency ? QStringLiteral("#,##0.00")
                                                                                                       : field->displayFormat;
        defaults.shortDate = dates.shortDateFormat;
        defaults.shortTime = dates.shortTimeFormat;
        defaults.dateTime = dates.dateTimeFormat;
        defaults.currency = CoreSettings().currency;
        if (tableSettings_)
            defaults.pictureMask = ReadFieldProperties(*tableSettings_, field->name(), options_.language).pictureMask;
        const QString value = ColumnFormatValue(field->name(), tableSettings_, MainConfiguration());
        columns[i].format = ResolveColumnFormat(value, field->kind(), field->kind() == FieldKind::Currency, defaults);
        // The resolved format is written onto the field itself, and only when it is not empty, so
        // the field's own format is otherwise left alone.
        if (!columns[i].format.displayFormat.isEmpty()) {
            field->displayFormat = columns[i].format.displayFormat;
            field->editFormat = columns[i].format.editFormat;
        }
        if (columns[i].format.alignmentGiven)
            field->alignment = columns[i].format.alignment;
    }
    // Widths are read before setColumns and put back after it, with header signals blocked, so
    // renewing formats neither changes the widths nor saves a layout.
    const QSignalBlocker blocker(grid_->horizontalHeader());
    QList<int> widths;
    for (int i = 0; i < columns.size(); ++i)
        widths.append(grid_->columnWidth(i));
    model_->setColumns(columns);
    for (int i = 0; i < widths.size(); ++i)
        grid_->setColumnWidth(i, widths[i]);
}

void TXDGridEditFrame::markSortColumns(bool descending)
{
    QStringList fields;
    // In table mode the base table's current index gives the sort fields.
    if (mode_ == TGridMode::Table && baseTable_)
        fields = baseTable_->currentIndexFields(); // an index name need not be a field's
    else
        for (const QString &element : Items(sortDescription_, QStringLiteral(",;")))
            fields << RemoveChars(FirstWord(element.trimmed()), QStringLiteral("\""));
    // The model gets the sort fields only when paintCounts is set.
    model_->setSortFields(options_.paintCounts ? fields : QStringList());
    QHeaderView *header = grid_->horizontalHeader();
    int sortColumn = -1;
    // Only the first sort field is marked. The loop does not stop at a match, so if that field is
    // in several columns, the last one gets the indicator.
    for (int i = 0; i < model_->columns().size() && !fields.isEmpty(); ++i)
        if (SameText(model_->columns()[i].field, fields.first()))
            sortColumn = i;
    header->setSortIndicatorShown(sortColumn >= 0);
    if (sortColumn >= 0)
        header->setSortIndicator(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
