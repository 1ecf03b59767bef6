#pragma once
// The designer's lists of what a report can use: data sets with their fields, variables by
// category, and the program's functions and classes by category. Fields and variables can be
// dragged onto a band.

#include <QTreeWidget>

namespace orvo::report {

class Report;

class DesignerTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum class Content { DataSets, Variables, Functions };

    DesignerTree(Content content, QWidget *parent = nullptr);
    void fill(const Report &report);

signals:
    // A field or variable was double-clicked: the text to insert, e.g. [<Verkauf."Brutto">].
    void insertRequested(const QString &text);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;

private:
    Content m_content;
};

} // namespace orvo::report
