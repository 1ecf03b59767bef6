/*
 * Keeps the tree of report items: each item owns its children in order through unique_ptr and
 * records its parent. Searches walk the tree depth first, and clone rebuilds a deep copy from
 * CreateItem and the Qt property system.
 */
#include "platform/report/ReportItem.h"

#include <QMetaProperty>

namespace orvo::report {

ReportItem::~ReportItem() = default;

// Compares pointers, so only a direct child is found.
int ReportItem::indexOf(const ReportItem *item) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == item)
            return int(i);
    return -1;
}

bool ReportItem::acceptsChild(const ReportItem &) const
{
    return false;
}

// Any index outside 0..childCount appends, e.g. with 3 children both 3 and 5 append. acceptsChild
// is not consulted here.
ReportItem *ReportItem::addChild(std::unique_ptr<ReportItem> item, int index)
{
    ReportItem *raw = item.get();
    raw->m_parent = this;
    if (index < 0 || index > childCount())
        m_children.push_back(std::move(item));
    else
        m_children.insert(m_children.begin() + index, std::move(item));
    return raw;
}

// Hands ownership back to the caller and clears the parent; an item that is not a direct child
// gives null.
std::unique_ptr<ReportItem> ReportItem::takeChild(ReportItem *item)
{
    const int i = indexOf(item);
    if (i < 0)
        return nullptr;
    std::unique_ptr<ReportItem> out = std::move(m_children[size_t(i)]);
    m_children.erase(m_children.begin() + i);
    out->m_parent = nullptr;
    return out;
}

QList<ReportItem *> ReportItem::allItems()
{
    QList<ReportItem *> out{this};
    for (const auto &c : m_children)
        out += c->allItems();
    return out;
}

// Returns the first match in depth-first order, with this item checked before its children.
ReportItem *ReportItem::findItem(const QString &name)
{
    if (name.compare(objectName(), Qt::CaseInsensitive) == 0)
        return this;
    for (const auto &c : m_children)
        if (ReportItem *found = c->findItem(name))
            return found;
    return nullptr;
}

// Walks the other item's meta object, inherited properties included, so Name copies objectName
// too. Read-only properties are skipped.
void ReportItem::copyPropertiesFrom(const ReportItem &other)
{
    const QMetaObject *meta = other.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isWritable())
            p.write(this, p.read(&other));
    }
}

// Children are cloned recursively and appended in their original order.
std::unique_ptr<ReportItem> ReportItem::clone() const
{
    std::unique_ptr<ReportItem> copy = CreateItem(typeName());
    copy->copyPropertiesFrom(*this);
    for (const auto &c : m_children)
        copy->addChild(c->clone());
    return copy;
}

} // namespace orvo::report
