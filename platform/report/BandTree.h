#pragma once
// How the bands of a page belong together: data bands with their headers, footers, groups
// and detail bands. Links not given by name go to the nearest fitting band in page order.

#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace orvo::report {

class ReportBand;
class ReportPage;

struct GroupNode
{
    ReportBand *header = nullptr;
    QList<ReportBand *> footers;
};

struct DataNode
{
    ReportBand *band = nullptr;
    DataNode *master = nullptr;
    QList<ReportBand *> headers, footers;
    QList<GroupNode> groups; // outermost first
    QList<DataNode *> details;
    QStringList linkFields, masterFields; // from "DetailField=MasterField;…"
};

struct PageTree
{
    QList<ReportBand *> titles, summaries, pageHeaders, pageFooters, columnHeaders, columnFooters;
    QList<DataNode *> roots;
    std::vector<std::unique_ptr<DataNode>> nodes;

    DataNode *nodeOf(const ReportBand *band) const;
    // The group a group header or footer belongs to, with its data node.
    GroupNode *groupOf(const ReportBand *band, DataNode **node = nullptr) const;
};

// False with a message naming the band whose link cannot be resolved.
bool BuildPageTree(ReportPage &page, PageTree &tree, QString &error);

} // namespace orvo::report
