#pragma once
// Report data from JSON: {"Verkauf": [{"AuftragNummer": "1001", …}, …], "Verkauf-Artikel": […]}.
// Texts in ISO form ("2024-03-05", "2024-03-05T10:15:00") become dates.

#include "platform/report/ReportDataSet.h"

#include <memory>
#include <vector>

namespace orvo::report {

bool LoadJsonDataSets(const QByteArray &json, std::vector<std::unique_ptr<MemoryDataSet>> &dataSets, QString &error);

} // namespace orvo::report
