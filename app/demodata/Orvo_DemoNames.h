#pragma once
// Word lists for the demo data: Swiss places, names, streets, teas, accessories and suppliers.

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

struct Accessory
{
    const char *name;
    double price; // CHF a piece, VAT included
};

const QList<Accessory> &Accessories();

struct Supplier
{
    const char *name;
    const char *strasse;
    const char *plz;
    const char *ort;
    const char *landesCode;
};

// Tea suppliers first, then the supplier of the accessories.
const QList<Supplier> &Suppliers();

// Harvests as the suppliers name them.
const QStringList &Harvests();

} // namespace orvo::demo
