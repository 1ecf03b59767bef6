#pragma once
// Amounts are kept as doubles; every stored amount is rounded to its decimals, and amounts
// are compared only after rounding.

// Rounds to the given decimals (0 to 15), halves away from zero. The value is first moved
// 0.0000001 away from zero, so 2.675 (held as 2.67499…) rounds to 2.68 as written.
double RundeStellen(int decimals, double value);

// Both values are equal once rounded to the decimals.
bool GleicherBetrag(double a, double b, int decimals = 2);
