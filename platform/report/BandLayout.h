#pragma once
// A band laid out for one print: objects that grew push the objects below them down,
// the band takes the height its objects need, and a band taller than the rest of a page
// can be cut in two.

#include "platform/report/ObjectLayout.h"

namespace orvo::report {

class ReportBand;

struct LaidBand
{
    ReportBand *band = nullptr;
    double height = 0;
    QList<LaidObject> objects;

    void emitItems(const QPointF &offset, QList<PageItem> &items) const;
};

// Shifts objects below grown or shrunk ones and finds the band's height.
LaidBand ArrangeBand(ReportBand &band, QList<LaidObject> objects);
// Cuts at a height: what fits above stays in head, the rest moves up into tail.
void SplitBand(const LaidBand &band, double cut, LaidBand &head, LaidBand &tail);

} // namespace orvo::report
