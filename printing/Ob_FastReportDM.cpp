/*
 * Constructs the report module and registers it under the handler name FASTREPORT.
 */
#include "printing/Ob_FastReportDM.h"

TFR3_DM::TFR3_DM(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TFR3_DM"), parent)
{
    RegisterHandler(QStringLiteral("FASTREPORT"));
}
