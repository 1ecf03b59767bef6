#pragma once
// Base of everything a report is made of (report, pages, bands, objects). Properties are
// Qt properties, so the file format, the designer's property grid and the scripts all see the
// same names; children are owned in order.

#include <QList>
#include <QObject>
#include <memory>
#include <vector>

namespace orvo::report {

class ReportItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(int Tag MEMBER tag)
    Q_PROPERTY(bool Visible MEMBER visible)
    Q_PROPERTY(bool Printable MEMBER printable)
    Q_PROPERTY(QString OnBeforePrint MEMBER onBeforePrint)
    Q_PROPERTY(QString OnAfterPrint MEMBER onAfterPrint)
public:
    ReportItem() = default;
    ~ReportItem() override;

    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    // Element name in the file and the designer's type caption.
    virtual QString typeName() const = 0;

    int tag = 0;
    bool visible = true;
    bool printable = true;   // false: shown in the preview, left out of print and export
    QString onBeforePrint;   // script function names
    QString onAfterPrint;

    ReportItem *parentItem() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    ReportItem *child(int index) const { return m_children.at(size_t(index)).get(); }
    int indexOf(const ReportItem *item) const;
    virtual bool acceptsChild(const ReportItem &item) const;
    // Appends (index < 0) or inserts; returns the child, now owned here.
    ReportItem *addChild(std::unique_ptr<ReportItem> item, int index = -1);
    std::unique_ptr<ReportItem> takeChild(ReportItem *item);

    template <class T> QList<T *> childrenOf() const
    {
        QList<T *> out;
        for (const auto &c : m_children)
            if (auto *t = qobject_cast<T *>(c.get()))
                out.append(t);
        return out;
    }
    // This item and all below it, depth first.
    QList<ReportItem *> allItems();
    // Without regard to case, in this item and below it.
    ReportItem *findItem(const QString &name);

    // A deep copy with the same properties and children.
    std::unique_ptr<ReportItem> clone() const;
    void copyPropertiesFrom(const ReportItem &other);

private:
    ReportItem *m_parent = nullptr;
    std::vector<std::unique_ptr<ReportItem>> m_children;
};

// Creates an empty item of a type by its element name; null for an unknown name.
std::unique_ptr<ReportItem> CreateItem(const QString &typeName);

} // namespace orvo::report
