/*
 * Fixed word lists for the demo generator, each held as a function-local static that is built on
 * the first call and returned by const reference. Callers index them with random picks bounded by
 * their sizes, so any list can grow or shrink without other changes. Suppliers is the exception:
 * the generator indexes it by position, so its order carries meaning.
 */
#include "app/demodata/Orvo_DemoNames.h"

namespace orvo::demo {

const QList<Place> &SwissPlaces()
{
    // The first two digits of each postal code choose the customer's language. For example, 1000
    // and 2500 give French, 6900 gives Italian and 8400 gives German. Zürich and Bern each appear
    // with two codes.
    static const QList<Place> places{
        {"8001", "Zürich"},      {"8004", "Zürich"},       {"8400", "Winterthur"},   {"8500", "Frauenfeld"},
        {"8200", "Schaffhausen"}, {"9000", "St. Gallen"},  {"9450", "Altstätten"},   {"7000", "Chur"},
        {"7500", "St. Moritz"},  {"6000", "Luzern"},       {"6300", "Zug"},          {"6430", "Schwyz"},
        {"6460", "Altdorf"},     {"6900", "Lugano"},       {"6500", "Bellinzona"},   {"6600", "Locarno"},
        {"3000", "Bern"},        {"3011", "Bern"},         {"3600", "Thun"},         {"3800", "Interlaken"},
        {"2500", "Biel/Bienne"}, {"4001", "Basel"},        {"4410", "Liestal"},      {"4500", "Solothurn"},
        {"4600", "Olten"},       {"5000", "Aarau"},        {"5400", "Baden"},        {"1000", "Lausanne"},
        {"1200", "Genève"},      {"1700", "Fribourg"},     {"1950", "Sion"},         {"3920", "Zermatt"},
        {"2000", "Neuchâtel"},   {"2300", "La Chaux-de-Fonds"}, {"1820", "Montreux"}, {"8640", "Rapperswil-Jona"},
        {"8808", "Pfäffikon SZ"}, {"8953", "Dietikon"},    {"8610", "Uster"},        {"9100", "Herisau"},
    };
    return places;
}

const QStringList &FirstNames()
{
    // First names are used for private customers and for the contact person of firms; they also
    // form the first part of generated mail names.
    static const QStringList names{"Anna", "Beat", "Claudia", "Daniel", "Erika", "Fritz", "Gabriela", "Hans", "Irène",
                                   "Jürg", "Käthi", "Lukas", "Marianne", "Niklaus", "Ottilie", "Peter", "Regula", "Sandro",
                                   "Theres", "Urs", "Verena", "Walter", "Yvonne", "Zoé", "Ruedi", "Françoise", "Luca",
                                   "Chiara", "Reto", "Martina"};
    return names;
}

const QStringList &LastNames()
{
    // Last names form the name of private customers and follow the firm word for firms;
    // apostrophes are removed when the mail name is built.
    static const QStringList names{"Müller", "Meier", "Schmid", "Keller", "Weber", "Huber", "Schneider", "Meyer",
                                   "Steiner", "Fischer", "Gerber", "Brunner", "Baumann", "Frei", "Zimmermann", "Moser",
                                   "Widmer", "Wyss", "Graf", "Roth", "Bühler", "Studer", "Bachmann", "Lüthi", "Bärtschi",
                                   "Rossi", "Favre", "Bernasconi", "Égger", "Schürch", "Näf", "Bösch", "Kälin", "O'Neill"};
    return names;
}

const QStringList &Streets()
{
    // Each street is combined with a random house number from 1 to 120.
    static const QStringList streets{"Bahnhofstrasse", "Hauptstrasse", "Dorfstrasse", "Seestrasse", "Kirchweg",
                                     "Schulhausstrasse", "Rosenweg", "Lindenstrasse", "Gartenstrasse", "Bergstrasse",
                                     "Mühlegasse", "Rue du Lac", "Via Cantonale", "Spitalgasse", "Marktgasse",
                                     "Zürcherstrasse", "Bernstrasse", "Alpenblick", "Sonnenrain", "Industriestrasse"};
    return streets;
}

const QStringList &Firms()
{
    // A firm word is placed before a last name to build a firm's name.
    static const QStringList firms{"Teestube", "Café", "Hotel", "Drogerie", "Bioladen", "Reformhaus", "Confiserie",
                                   "Restaurant", "Apotheke", "Feinkost"};
    return firms;
}

const QList<Tea> &Teas()
{
    // Prices are per 100 g including VAT. Every tea gives one loose article priced per gram and
    // one 100 g tin. Teas whose origin is exactly "Schweiz" go to supplier index 1, all others to
    // index 0.
    static const QList<Tea> teas{
        {"Darjeeling First Flush Castleton", "Schwarztee", "Indien", 14.80},
        {"Darjeeling Second Flush Margaret's Hope", "Schwarztee", "Indien", 12.50},
        {"Assam Mokalbari GFOP", "Schwarztee", "Indien", 6.90},
        {"Ceylon Uva Highlands", "Schwarztee", "Sri Lanka", 6.20},
        {"Earl Grey Bergamotte", "Aromatee", "China", 7.40},
        {"English Breakfast", "Schwarztee", "Mischung", 5.80},
        {"Keemun Congou", "Schwarztee", "China", 8.30},
        {"Lapsang Souchong", "Schwarztee", "China", 8.90},
        {"Yunnan Golden Tips", "Schwarztee", "China", 13.40},
        {"Sencha Kagoshima", "Grüntee", "Japan", 11.60},
        {"Gyokuro Yame", "Grüntee", "Japan", 29.50},
        {"Genmaicha", "Grüntee", "Japan", 6.40},
        {"Matcha Uji Ceremonial", "Grüntee", "Japan", 39.00},
        {"Gunpowder Temple of Heaven", "Grüntee", "China", 4.90},
        {"Lung Ching Drachenbrunnen", "Grüntee", "China", 18.20},
        {"Jasmin Chung Hao", "Aromatee", "China", 9.70},
        {"Pai Mu Tan", "Weisser Tee", "China", 16.40},
        {"Silver Needle", "Weisser Tee", "China", 32.00},
        {"Oolong Milky", "Oolong", "Taiwan", 15.30},
        {"Tie Guan Yin", "Oolong", "China", 17.80},
        {"Pu-Erh Yunnan 2015", "Pu-Erh", "China", 12.90},
        {"Rooibos Natur", "Kräutertee", "Südafrika", 4.20},
        {"Rooibos Vanille", "Kräutertee", "Südafrika", 4.80},
        {"Pfefferminze Schweizer Bio", "Kräutertee", "Schweiz", 5.60},
        {"Alpenkräuter Bergsommer", "Kräutertee", "Schweiz", 6.10},
        {"Kamille Blüten", "Kräutertee", "Ägypten", 4.40},
        {"Masala Chai", "Gewürztee", "Indien", 6.70},
        {"Früchtezauber Beeren", "Früchtetee", "Mischung", 4.60},
        {"Mate Verde", "Mate", "Brasilien", 3.90},
        {"Hausmischung Zelmar", "Teemischung", "Mischung", 7.90},
    };
    return teas;
}

const QList<Accessory> &Accessories()
{
    // Prices per piece including VAT. Each accessory becomes one piece article from supplier index
    // 2, bought at 42 % of this price.
    static const QList<Accessory> items{
        {"Teekanne Glas 1 l", 39.00},     {"Teesieb Edelstahl", 12.50},  {"Filterbeutel Gr. M, 100 Stk", 4.90},
        {"Teeschale Porzellan", 18.00},   {"Geschenkkarton Zelmar", 6.50}, {"Teedose Weissblech 250 g", 9.80},
    };
    return items;
}

const QList<Supplier> &Suppliers()
{
    // Indexes are fixed by the article code: 0 is the foreign tea supplier, 1 takes Swiss teas, 2
    // takes accessories and shipping. Currency is CHF only for landesCode "CH".
    static const QList<Supplier> suppliers{
        {"Teekontor Hamburg GmbH", "Sandtorkai 32", "20457", "Hamburg", "DE"},
        {"Kräuterhof Entlebuch AG", "Dorfstrasse 4", "6162", "Entlebuch", "CH"},
        {"Porzellan & Glas AG", "Industriestrasse 18", "8953", "Dietikon", "CH"},
    };
    return suppliers;
}

const QStringList &Harvests()
{
    // One harvest is picked per tea and shared by its loose and tin articles.
    static const QStringList harvests{"Frühling 2023", "Sommer 2023", "Herbst 2023", "Frühling 2024", "Sommer 2024", "2024"};
    return harvests;
}

} // namespace orvo::demo
