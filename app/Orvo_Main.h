#pragma once
// This edition's main window: the database server in the caption, its scroll ranges, the
// settings dialog of the edition and the backup on exit.

#include "core/ui/Ob_MainForm.h"

class TOrvo_Main : public TMainForm
{
    Q_OBJECT
public:
    explicit TOrvo_Main(QWidget *parent = nullptr);

    void setScrollBars() override;

protected:
    QString databaseServerName() const override;
    void closeDatabase() override;
    void openSetupDialog() override;
};
