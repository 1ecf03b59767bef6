/*
 * Builds a PageTree from a page's bands in page order. Each data band gets a DataNode, which is
 * linked to its master or listed as a root. Headers, footers, groups and group footers attach to
 * the node they name, or else to the nearest fitting data band. The tree owns the nodes through
 * unique pointers; roots, details and master links are plain pointers into them. Resolution stops
 * at the first link that fails, leaves the tree partly built and writes the message into error.
 */
#include "platform/report/BandTree.h"

#include "platform/report/ReportPage.h"

namespace orvo::report {

namespace {

QString linkError(const ReportBand &band, const QString &what)
{
    return QStringLiteral("Band \"%1\": %2").arg(band.name(), what);
}

} // namespace

DataNode *PageTree::nodeOf(const ReportBand *band) const
{
    // Linear search; returns null for a band that is not one of the tree's data bands.
    for (const auto &n : nodes)
        if (n->band == band)
            return n.get();
    return nullptr;
}

GroupNode *PageTree::groupOf(const ReportBand *band, DataNode **node) const
{
    for (const auto &n : nodes)
        for (GroupNode &g : n->groups)
            if (g.header == band || g.footers.contains(const_cast<ReportBand *>(band))) {
                if (node)
                    *node = n.get();
                // The result points into the node's group list, so it is valid only until that
                // list grows.
                return &g;
            }
    return nullptr;
}

bool BuildPageTree(ReportPage &page, PageTree &tree, QString &error)
{
    const QList<ReportBand *> bands = page.bands();
    // The name comparison ignores case, and the first data band with that name wins.
    auto byName = [&](const QString &name) -> DataNode * {
        for (const auto &n : tree.nodes)
            if (n->band->name().compare(name, Qt::CaseInsensitive) == 0)
                return n.get();
        return nullptr;
    };
    // Data bands first, so headers and footers can name any of them.
    for (ReportBand *b : bands)
        if (b->isDataBand()) {
            // Every data band becomes a node before any link is resolved, so a master, header or
            // footer may name a data band further down the page.
            tree.nodes.push_back(std::make_unique<DataNode>());
            tree.nodes.back()->band = b;
        }
    // Walks from index from by step (-1 toward the top, +1 toward the bottom) and returns the
    // first data band met, of either kind; null once it passes either end.
    auto nearest = [&](int from, int step) -> DataNode * {
        for (int i = from; i >= 0 && i < bands.size(); i += step)
            if (bands[i]->isDataBand())
                return tree.nodeOf(bands[i]);
        return nullptr;
    };
    QList<ReportBand *> unmatchedGroups;
    for (int i = 0; i < bands.size(); ++i) {
        ReportBand *b = bands[i];
        // Band kinds not named in this switch are left out of the tree.
        switch (b->kind) {
        case ReportBand::ReportTitle: tree.titles << b; break;
        case ReportBand::ReportSummary: tree.summaries << b; break;
        case ReportBand::PageHeader: tree.pageHeaders << b; break;
        case ReportBand::PageFooter: tree.pageFooters << b; break;
        case ReportBand::ColumnHeader: tree.columnHeaders << b; break;
        case ReportBand::ColumnFooter: tree.columnFooters << b; break;
        case ReportBand::MasterData:
        case ReportBand::DetailData: {
            DataNode *node = tree.nodeOf(b);
            DataNode *master = nullptr;
            if (!b->masterBand.isEmpty()) {
                master = byName(b->masterBand);
                // A band that names itself as master is refused in the same way as a missing
                // master.
                if (!master || master == node) {
                    error = linkError(*b, QStringLiteral("Stammband \"%1\" fehlt").arg(b->masterBand));
                    return false;
                }
            } else if (b->kind == ReportBand::DetailData) {
                // An unnamed detail takes the closest data band above it as master, whether that
                // band is a master or another detail; a master band without a name becomes a root.
                master = nearest(i - 1, -1);
            }
            node->master = master;
            (master ? master->details : tree.roots).append(node);
            // Example: "Nr=KundeNr;Ort" gives link fields Nr and Ort and master fields KundeNr and
            // Ort. A pair without '=' uses the same name on both sides, and empty pieces are
            // skipped.
            for (const QString &pair : b->masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString detail = pair.section(QLatin1Char('='), 0, 0).trimmed();
                const QString masterField = pair.section(QLatin1Char('='), 1).trimmed();
                node->linkFields << detail;
                node->masterFields << (masterField.isEmpty() ? detail : masterField);
            }
            if (!node->linkFields.isEmpty() && !master) {
                error = linkError(*b, QStringLiteral("Verknüpfungsfelder ohne Stammband"));
                return false;
            }
            break;
        }
        case ReportBand::DataHeader:
        case ReportBand::DataFooter:
        case ReportBand::GroupHeader: {
            const bool header = b->kind != ReportBand::DataFooter;
            // Without a name, data headers and group headers bind to the next data band below
            // them, and data footers to the previous one above.
            DataNode *node = b->dataBand.isEmpty() ? nearest(header ? i + 1 : i - 1, header ? 1 : -1) : byName(b->dataBand);
            if (!node) {
                error = linkError(*b, QStringLiteral("kein Datenband gefunden"));
                return false;
            }
            if (b->kind == ReportBand::DataHeader)
                node->headers << b;
            else if (b->kind == ReportBand::DataFooter)
                node->footers << b;
            else {
                // Groups are appended in page order, so headers placed outer above inner give the
                // outermost-first order.
                node->groups.append(GroupNode{b, {}});
                unmatchedGroups << b;
            }
            break;
        }
        case ReportBand::GroupFooter: {
            ReportBand *header = nullptr;
            if (!b->groupHeader.isEmpty()) {
                // When several group headers share the name, the last one in page order wins,
                // because the loop does not stop at a match.
                for (ReportBand *g : bands)
                    if (g->kind == ReportBand::GroupHeader && g->name().compare(b->groupHeader, Qt::CaseInsensitive) == 0)
                        header = g;
            } else if (!unmatchedGroups.isEmpty()) {
                // An unnamed footer closes the most recent open group header, so nested groups
                // pair from the inside out.
                header = unmatchedGroups.takeLast();
            }
            GroupNode *group = header ? tree.groupOf(header) : nullptr;
            if (!group) {
                error = linkError(*b, QStringLiteral("kein Gruppenkopf gefunden"));
                return false;
            }
            group->footers << b;
            // Removing the header also covers a footer that named it, so a later unnamed footer
            // will not close it again.
            unmatchedGroups.removeAll(header);
            break;
        }
        }
    }
    return true;
}

} // namespace orvo::report
