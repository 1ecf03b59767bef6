#pragma once
// An order position as the current record of the positions table holds it.

#include "sales/Orvo_PositionsBuchung.h"

class TDBRecordData;

namespace orvo::db {
class DataSet;
}

namespace orvo::sales {

// The fields of table Verkauf-Artikel the pricing and the order sums read.
Position LiesPosition(const orvo::db::DataSet *positionen);

// What the position books: from the record, or from its values at edit begin.
PositionsBuchung LiesBuchung(const orvo::db::DataSet *positionen);
PositionsBuchung LiesBuchung(const TDBRecordData &vorher);

// The priced values and the order's data back into the record being edited; fields whose value
// did not change are not written.
void SchreibePosition(orvo::db::DataSet *positionen, const Position &position);

} // namespace orvo::sales
