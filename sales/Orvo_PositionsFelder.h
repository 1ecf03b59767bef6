#pragma once
// An order position as the current record of the positions table holds it.

#include "sales/Orvo_Position.h"

namespace orvo::db {
class DataSet;
}

namespace orvo::sales {

// The fields of table Verkauf-Artikel the pricing and the order sums read.
Position LiesPosition(const orvo::db::DataSet *positionen);

} // namespace orvo::sales
