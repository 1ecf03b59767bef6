#pragma once
// The web-shop module ("WEBSHOP").

#include "core/Ob_BaseDatamodul.h"

class TZe_WebExportDM : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TZe_WebExportDM(QObject *parent = nullptr);
};
