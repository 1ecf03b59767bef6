/*
 * Fills a tree widget with what a report offers the designer, picked once by the Content given to
 * the constructor: enabled data sets with their fields, variables by category, or functions and
 * classes by category. Each leaf that can be inserted stores its insertion text under kInsertRole.
 * A double-click emits that text through insertRequested, and a drag carries it as plain MIME
 * text. Rows without it, such as group rows, functions and class members, insert nothing. fill
 * rebuilds everything from scratch, so it has to be called again after the report's data sets,
 * variables or functions change.
 */
#include "platform/reportui/DesignerTrees.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"

#include <QHeaderView>
#include <QMimeData>

namespace orvo::report {

namespace {

constexpr int kInsertRole = Qt::UserRole + 1; // the text a drag or double-click inserts

// Adds a bold top-level row. Its flags are only ItemIsEnabled, so it cannot be selected or
// dragged, and it stores no insertion text.
QTreeWidgetItem *group(QTreeWidget *tree, const QString &caption)
{
    auto *item = new QTreeWidgetItem(tree, {caption});
    QFont f = item->font(0);
    f.setBold(true);
    item->setFont(0, f);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

DesignerTree::DesignerTree(Content content, QWidget *parent) : QTreeWidget(parent), m_content(content)
{
    setHeaderHidden(true);
    // Function rows never carry insertion text, so dragging is switched off for the function tree
    // alone.
    setDragEnabled(content != Content::Functions);
    setDragDropMode(QAbstractItemView::DragOnly);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QString text = item->data(0, kInsertRole).toString();
        if (!text.isEmpty())
            emit insertRequested(text);
    });
}

void DesignerTree::fill(const Report &report)
{
    // Clearing first means a second call to fill never duplicates rows.
    clear();
    switch (m_content) {
    case Content::DataSets:
        for (ReportDataSet *ds : report.dataSets()) {
            if (!ds->enabled)
                continue;
            QTreeWidgetItem *set = group(this, ds->userName);
            // The data set is opened before its field names are read.
            ds->open();
            for (const QString &field : ds->fieldNames()) {
                auto *item = new QTreeWidgetItem(set, {field});
                // For data set Verkauf and field Brutto this stores [<Verkauf."Brutto">]. The
                // tooltip shows the same text.
                item->setData(0, kInsertRole, QStringLiteral("[<%1.\"%2\">]").arg(ds->userName, field));
                item->setToolTip(0, item->data(0, kInsertRole).toString());
            }
        }
        // Names listed on the report that no connected data set answers to still get a greyed
        // group row. That row has no children, so nothing can be inserted from it.
        for (const QString &name : report.dataSetNames)
            if (!report.findDataSet(name))
                group(this, name + QStringLiteral(" (nicht verbunden)"))->setForeground(0, Qt::gray);
        break;
    case Content::Variables: {
        QTreeWidgetItem *builtins = group(this, QStringLiteral("Systemvariablen"));
        for (const char *name : {"Date", "Time", "Page#", "TotalPages#", "Line#"}) {
            auto *item = new QTreeWidgetItem(builtins, {QString::fromLatin1(name)});
            // Built-in variables are inserted without angle brackets, e.g. [Page#], unlike report
            // variables, which become [<name>].
            item->setData(0, kInsertRole, QStringLiteral("[%1]").arg(QString::fromLatin1(name)));
        }
        for (const VariableCategory &c : report.variables.categories()) {
            // A category whose name is blank or only whitespace is shown as "Variablen".
            QTreeWidgetItem *category = group(this, c.name.trimmed().isEmpty() ? QStringLiteral("Variablen") : c.name.trimmed());
            for (const ReportVariable &v : c.variables) {
                auto *item = new QTreeWidgetItem(category, {v.name});
                item->setData(0, kInsertRole, QStringLiteral("[<%1>]").arg(v.name));
                item->setToolTip(0, v.value.toString());
            }
        }
        break;
    }
    case Content::Functions:
        for (const QString &category : report.functions->categories()) {
            QTreeWidgetItem *node = group(this, category);
            for (const ReportFunction &f : report.functions->functions())
                if (f.category == category) {
                    // The signature is shown when it is set, otherwise the bare name. No insertion
                    // text is stored, so function rows are for reading only.
                    auto *item = new QTreeWidgetItem(node, {f.signature.isEmpty() ? f.name : f.signature});
                    item->setToolTip(0, f.description);
                }
            for (const ReportClass &c : report.functions->classes())
                if (c.category == category) {
                    auto *item = new QTreeWidgetItem(node, {QStringLiteral("Klasse ") + c.name});
                    for (const QString &member : c.members)
                        new QTreeWidgetItem(item, {member});
                }
        }
        break;
    }
    // Every group is expanded after each fill.
    expandAll();
}

QMimeData *DesignerTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first dragged item counts. Returning nullptr for a row without insertion text means
    // no drag data is produced for group rows.
    if (items.isEmpty() || items.first()->data(0, kInsertRole).toString().isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setText(items.first()->data(0, kInsertRole).toString());
    return data;
}

} // namespace orvo::report
