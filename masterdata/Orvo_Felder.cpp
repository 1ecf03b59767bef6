/*
 * Compares field values and reads and writes the current record of a DataSet by field name. Setze
 * writes only when the field exists and the normalized new value differs from the held one, so an
 * unchanged value is never written.
 */
#include "masterdata/Orvo_Felder.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <cmath>

namespace orvo::masterdata {

namespace {

bool IstZahl(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong
           || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

bool IstLeererText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

} // namespace

bool GleicherWert(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal, and a null equals an empty string on the other side; a null against any
    // other value is unequal.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() || IstLeererText(a) || IstLeererText(b);
    if (IstZahl(a) && IstZahl(b))
        return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
    return a == b;
}

QVariant DataSetFelder::Wert(const QString &feld) const
{
    const orvo::db::Field *f = m_dataSet.findField(feld);
    return f ? f->value() : QVariant();
}

void DataSetFelder::Setze(const QString &feld, const QVariant &wert)
{
    orvo::db::Field *f = m_dataSet.findField(feld);
    // The held value is compared with the field's normalized form of the new value; an unknown
    // field is ignored.
    if (f && !GleicherWert(f->value(), f->normalized(wert)))
        f->setValue(wert);
}

} // namespace orvo::masterdata
