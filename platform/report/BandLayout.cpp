/*
 * Lays out one band's objects once they have been sized. ArrangeBand sorts them by design top and
 * moves each object that shifts with growth by the size change of the nearest objects above it,
 * then derives the band height from the result. SplitBand cuts a laid band at a given height into
 * a head that keeps the objects above the cut and a tail whose objects are moved up by the cut.
 * emitItems passes every object with the band's offset to EmitItems.
 */
#include "platform/report/BandLayout.h"

#include "platform/report/ReportBand.h"

#include <algorithm>

namespace orvo::report {

namespace {

// Tolerance for edge comparisons, so rounding does not separate objects that touch.
constexpr double kEps = 0.001;

bool overlapsHorizontally(const QRectF &a, const QRectF &b)
{
    // Rectangles that only touch at an edge, within kEps, do not count as overlapping.
    return a.left() < b.right() - kEps && b.left() < a.right() - kEps;
}

} // namespace

void LaidBand::emitItems(const QPointF &offset, QList<PageItem> &items) const
{
    for (const LaidObject &o : objects)
        EmitItems(o, offset, items);
}

LaidBand ArrangeBand(ReportBand &band, QList<LaidObject> objects)
{
    // Stable, so objects with equal tops keep their order; the shift loop needs every object above
    // to come earlier in the list.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const LaidObject &a, const LaidObject &b) { return a.designRect.top() < b.designRect.top(); });
    QList<double> shift(objects.size(), 0.0);
    double designBottom = 0, bottom = 0;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        LaidObject &o = objects[i];
        // An object moves with the nearest objects above it (a shrunk empty line lets the
        // next one move up; a grown text pushes everything under it down).
        if (o.object->shiftWithGrowth) {
            // The lowest bottom among earlier objects that end above this one and share horizontal
            // room; -1 if there is none.
            double nearest = -1;
            for (qsizetype j = 0; j < i; ++j) {
                const LaidObject &g = objects[j];
                if (g.designRect.bottom() <= o.designRect.top() + kEps && overlapsHorizontally(g.designRect, o.designRect))
                    nearest = std::max(nearest, g.designRect.bottom());
            }
            bool found = false;
            for (qsizetype j = 0; j < i && nearest >= 0; ++j) {
                const LaidObject &g = objects[j];
                if (std::abs(g.designRect.bottom() - nearest) > kEps || !overlapsHorizontally(g.designRect, o.designRect))
                    continue;
                // Example: an object above designed 10 high that grew to 25 and was itself shifted
                // 0 moves this one down 15; several above at the same bottom give the largest
                // shift.
                const double moved = shift[j] + g.rect.height() - g.designRect.height();
                shift[i] = found ? std::max(shift[i], moved) : moved;
                found = true;
            }
        }
        o.rect.moveTop(o.designRect.top() + shift[i]);
        designBottom = std::max(designBottom, o.designRect.bottom());
        bottom = std::max(bottom, o.rect.bottom());
    }
    LaidBand laid;
    laid.band = &band;
    // The band changes by the difference between the lowest final bottom and the lowest design
    // bottom: band 30 high, designs ending at 20, objects ending at 35 gives 45. The height never
    // drops below 0.
    laid.height = std::max(0.0, band.height + (objects.isEmpty() ? 0 : bottom - designBottom));
    for (LaidObject &o : objects)
        if (o.object->stretchToBand)
            o.rect.setBottom(std::max(o.rect.top(), laid.height));
    laid.objects = std::move(objects);
    return laid;
}

void SplitBand(const LaidBand &band, double cut, LaidBand &head, LaidBand &tail)
{
    head = LaidBand{band.band, cut, {}};
    tail = LaidBand{band.band, 0, {}};
    for (const LaidObject &o : band.objects) {
        // Objects ending at the cut, within kEps, stay whole in head.
        if (o.rect.bottom() <= cut + kEps) {
            head.objects.append(o);
            continue;
        }
        LaidObject top, rest;
        // Only objects that reach across the cut and that SplitMemo can divide are split; all
        // others move whole into tail.
        if (o.rect.top() < cut && SplitMemo(o, cut, top, rest)) {
            head.objects.append(top);
            tail.objects.append(rest);
            continue;
        }
        LaidObject moved = o;
        // Example: with cut 60, an object at 70..90 becomes 10..30. An object that starts above
        // the cut and cannot be split starts at 0.
        moved.rect.moveTop(std::max(0.0, o.rect.top() - cut));
        tail.objects.append(moved);
    }
    for (const LaidObject &o : tail.objects)
        tail.height = std::max(tail.height, o.rect.bottom());
    // Tail is at least as high as the rest of the band: a band 100 high cut at 60 leaves at least
    // 40.
    tail.height = std::max(tail.height, band.height - cut);
}

} // namespace orvo::report
