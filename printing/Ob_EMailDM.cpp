/*
 * Constructs the e-mail data module and reports its startup status.
 */
#include "printing/Ob_EMailDM.h"

TOb_EMail::TOb_EMail(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOb_EMail"), parent)
{
    StartupStatus(QStringLiteral("Init EMail Module..."));
}
