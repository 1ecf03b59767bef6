// The topic lines of the settings tree and the main window's page list: any text parses, and
// what comes out keeps the grammar's bounds.
#include "FuzzTarget.h"
#include "core/Ob_PageOrder.h"
#include "core/Ob_SetupItems.h"

namespace {

void FuzzSetupItems(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const TSetupItem &item : ParseSetupItemLine(text)) {
        if (item.depth < 0 || item.depth > 100)
            FuzzFailed("depth outside 0..100");
        if (item.caption != item.caption.trimmed() || item.caption.contains('(') || item.caption.contains('{'))
            FuzzFailed("caption not cut before the numbers");
    }
    const QList<TPageOrderItem> pages = ParsePageOrder(text);
    if (ParsePageOrder(PageOrderText(pages)).size() != pages.size())
        FuzzFailed("a written page list reads back with other items");
}

} // namespace

ORVO_FUZZ_TARGET(setupitems, FuzzSetupItems)
