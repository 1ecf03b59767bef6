#pragma once
// The fields of one record, wherever it is held: a row read for a booking or the current record
// of a table a window shows. Names are compared without regard to case ("Bestandmenge" and
// "BestandMenge" are one field); a field the record lacks reads as invalid and is not written.

#include <QString>
#include <QVariant>

namespace orvo::db {
class DataSet;
}

namespace orvo::masterdata {

class IFelder
{
public:
    virtual ~IFelder() = default;
    virtual QVariant Wert(const QString &feld) const = 0;
    // Writes only a value that differs from the one held.
    virtual void Setze(const QString &feld, const QVariant &wert) = 0;

    QString Text(const QString &feld) const { return Wert(feld).toString().trimmed(); }
    double Zahl(const QString &feld) const { return Wert(feld).toDouble(); }
    bool Flag(const QString &feld) const { return Wert(feld).toBool(); }
};

// Two values of a field are the same: numbers closer than a billionth, an empty text and no
// value, texts as written.
bool GleicherWert(const QVariant &a, const QVariant &b);

// The current record of a data set (being edited or inserted when anything is set).
class DataSetFelder : public IFelder
{
public:
    explicit DataSetFelder(orvo::db::DataSet &dataSet) : m_dataSet(dataSet) {}
    QVariant Wert(const QString &feld) const override;
    void Setze(const QString &feld, const QVariant &wert) override;

private:
    orvo::db::DataSet &m_dataSet;
};

} // namespace orvo::masterdata
