#pragma once
// The preparation methods of a tea: one box per name of [Lager] ZubereitungsNames with the rank
// "<none>", "1", "2" or "3"; a rank is given once, and the field Zubereitung holds the names
// ranked 1 to 3 joined by "~". The boxes take input only while the article is edited.

#include <QStringList>
#include <QWidget>

class QComboBox;

class TOrvo_ZeLagerZubereitungsFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TOrvo_ZeLagerZubereitungsFrame(QWidget *parent = nullptr);

    // Shows a stored preparation text.
    void Anzeigen(const QString &zubereitung);
    void SetEditing(bool editing);
    // The text of the ranks now chosen.
    QString Text() const;
    QComboBox *Box(int index) const;
    QStringList Namen() const { return namen_; }

signals:
    // A rank was chosen while editing: the field gets the new text.
    void geaendert(const QString &zubereitung);

private:
    void rangGewaehlt(int index);

    QStringList namen_;
    QList<QComboBox *> boxen_;
    bool editing_ = false;
};
