#pragma once
// The settings page of one table's data security: the stations and users for which adding,
// changing and deleting records is blocked, and the password that unlocks a blocked action
// ([SECURITY] AddStations, EditStations, DeleteStations, ActionPW, all stored encoded).

#include "core/Ob_Rights.h" // WithAllStations
#include "core/ui/Ob_SetupFrame.h"

#include <array>

class QCheckBox;
class QLineEdit;
class tOb_MemIniFile;

class TOb_SetupDataSecurityFrame : public TSetupFrame
{
    Q_OBJECT
public:
    explicit TOb_SetupDataSecurityFrame(tOb_MemIniFile &tableSettings, QWidget *parent = nullptr);

    // Decodes the four values; a box is ticked when its list holds "0".
    void SetValues() override;
    // Encodes the four values and writes them into the table's settings file.
    void GetValues(bool closing) override;

    QLineEdit *ED_AddStations;
    QLineEdit *ED_EditStations;
    QLineEdit *ED_DeleteStations;
    QLineEdit *ED_ActionPassword;
    // "für alle sperren" of add, edit and delete (tags 1 to 3).
    std::array<QCheckBox *, 3> allBoxes{};

private:
    tOb_MemIniFile &settings_;
};
