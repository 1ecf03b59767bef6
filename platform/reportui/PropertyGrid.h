#pragma once
// The properties of the selected item, each with an editor that fits its type: text, number,
// yes/no, a choice, frame lines, a colour or a picture. A change is written at once.

#include <QHash>
#include <QTableWidget>

namespace orvo::report {

class ReportItem;

class PropertyGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget *parent = nullptr);

    void setTarget(ReportItem *item);
    ReportItem *target() const { return m_item; }
    // Shows the item's current values again (after a move on the canvas).
    void refresh();
    QWidget *editor(const QString &property) const { return m_editors.value(property); }

signals:
    void aboutToChange();
    void changed(const QString &property);

private:
    QWidget *makeEditor(int propertyIndex);
    void write(const QString &property, const QVariant &value);
    void show(QWidget *editor, const QVariant &value) const;

    ReportItem *m_item = nullptr;
    QHash<QString, QWidget *> m_editors;
    bool m_showing = false;
};

} // namespace orvo::report
