#pragma once
// Word lists for the demo data: Swiss places, names, streets and teas.

#include <QStringList>

namespace orvo::demo {

struct Place
{
    const char *plz;
    const char *ort;
};

const QList<Place> &SwissPlaces();
const QStringList &FirstNames();
const QStringList &LastNames();
const QStringList &Streets();
const QStringList &Firms();

struct Tea
{
    const char *name;
    const char *kategorie;
    const char *herkunft;
    double pricePer100g; // CHF, VAT included
};

const QList<Tea> &Teas();

} // namespace orvo::demo
