#pragma once
// A history of entered lines (commands, filters) with a cursor, kept in a text file.

#include <QString>
#include <QStringList>

class TLineHistory
{
public:
    explicit TLineHistory(int capacity = 100) : capacity_(capacity) {}

    void push(const QString &line);      // moves an existing entry to the end
    QString older();                     // Up: walks towards the first entry
    QString newer();                     // Down: walks towards the last entry
    QString find(const QString &text);   // the newest entry containing text (ignoring case)
    const QStringList &lines() const { return lines_; }

    bool load(const QString &fileName);
    bool save(const QString &fileName) const;

private:
    QStringList lines_;
    int cursor_ = 0;
    int capacity_;
};
