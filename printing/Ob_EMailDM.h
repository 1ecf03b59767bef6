/*
 * Declares the e-mail module as a data module with only a constructor.
 */
#pragma once
// The e-mail module.

#include "core/Ob_BaseDatamodul.h"

class TOb_EMail : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOb_EMail(QObject *parent = nullptr);
};
