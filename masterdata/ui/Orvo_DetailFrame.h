#pragma once
// A list of the rows that belong to the current record of the window above it (the contact
// persons or special prices of an address): a record editing frame over the detail table with
// its grid, registered under the table's name so the table's events, the access check and the
// frame commands reach it. When the user comes into it, it tells its owning window
// (ACTIVEHANDLER with its own name).

#include "dataentry/Ob_DB_MaskEditMainFrame.h"

class QBoxLayout;

class TOrvo_DetailFrame : public TMaskEditMainFrame
{
    Q_OBJECT
public:
    TOrvo_DetailFrame(QWidget *parent, const QString &name, const QString &gridName, TInstanceCounter *counter);

    // source: the detail table's source (linked to the owner's list); ownerHandler: the handler
    // name of the owning window.
    bool InitDetail(orvo::db::DataSource *source, const QString &ownerHandler);
    TXDGridEditFrame *Grid() const { return grid_; }
    QString OwnerHandler() const { return owner_; }

    // CHECKACCESS: the frame's own answer; without a restriction the owning window's, and any
    // restriction of the owner as "0,0,0". A row needs the record it belongs to.
    QString GetAccessAnswer(orvo::db::DataSet *dataSet) override;

protected:
    // The user came into the frame.
    virtual void Activated();
    QBoxLayout *MainLayout() const { return layout_; }

private:
    void focusMoved(QWidget *old, QWidget *now);

    QBoxLayout *layout_ = nullptr;
    TXDGridEditFrame *grid_ = nullptr;
    QString owner_;
};

// An answer of CHECKACCESS ("add,edit,delete") that refuses something.
bool AccessRestricted(const QString &answer);
