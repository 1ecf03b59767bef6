#pragma once
// A list whose order the user changes with "Nach oben" / "Nach unten", optionally with a check
// box per entry (the tab orders of the settings).

#include <QWidget>

class QListWidget;
class QPushButton;

struct TOrderEntry
{
    QString text;
    QString value; // what is stored for the entry (the text when empty)
    bool checked = true;
};

class TOrderList : public QWidget
{
    Q_OBJECT
public:
    explicit TOrderList(bool checkable, QWidget *parent = nullptr);

    void setEntries(const QList<TOrderEntry> &entries);
    QList<TOrderEntry> entries() const;
    // The values of the checked entries (of all entries when not checkable), in list order.
    QStringList checkedValues() const;
    void moveCurrent(int step);

    QListWidget *list() const { return list_; }

signals:
    void changed();

private:
    bool checkable_;
    QListWidget *list_;
    QPushButton *up_;
    QPushButton *down_;
};
