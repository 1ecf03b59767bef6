/*
 * Only passes its class name to the base data module.
 */
#include "core/Ob_UDPDM.h"

TOb_UDP_DataModul::TOb_UDP_DataModul(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOb_UDP_DataModul"), parent)
{
}
