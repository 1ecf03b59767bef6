#pragma once
// A list of the rows that belong to the current record of the window above it (the contact
// persons or special prices of an address): a grid over the detail table, registered under the
// table's name so the table's events and the access check reach it. When the user activates
// it, it tells its owning window (ACTIVEHANDLER with its own name).

#include "core/ui/Ob_BaseFrame.h"

class QBoxLayout;
class TXDGridEditFrame;

namespace orvo::db {
class DataSet;
class DataSource;
}

class TOrvo_DetailFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    TOrvo_DetailFrame(QWidget *parent, const QString &name, const QString &gridName, TInstanceCounter *counter);
    ~TOrvo_DetailFrame() override;

    // source: the detail table's source (linked to the owner's list); ownerHandler: the handler
    // name of the owning window. Registers under the table's name.
    bool InitFrame(orvo::db::DataSource *source, const QString &ownerHandler);
    TXDGridEditFrame *Grid() const { return grid_; }
    orvo::db::DataSource *DetailSource() const { return source_; }
    QString OwnerHandler() const { return owner_; }

    // CHECKACCESS: the frame's own answer; without a restriction the owning window's, and any
    // restriction of the owner as "0,0,0".
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

protected:
    // The user came into the frame.
    virtual void Activated();
    // The restriction of the frame itself ("" none).
    virtual QString OwnAccessAnswer() const;
    // Called after InitFrame bound the grid.
    virtual void DetailReady() {}
    bool eventFilter(QObject *watched, QEvent *event) override;

    QBoxLayout *MainLayout() const { return layout_; }

private:
    QBoxLayout *layout_ = nullptr;
    TXDGridEditFrame *grid_ = nullptr;
    orvo::db::DataSource *source_ = nullptr;
    QString owner_;
    bool inside_ = false;
};

// An answer of CHECKACCESS ("add,edit,delete") that refuses something.
bool AccessRestricted(const QString &answer);
