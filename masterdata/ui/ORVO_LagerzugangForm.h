#pragma once
// The window of the stock receipt ("Lagerzugang"): one at a time; a further call refills it and
// brings it to the front; closing frees it. The opener is created at start under the window's
// name, so a command line or another station opens it as the article window does.

#include "core/Ob_BaseDatamodul.h"
#include "core/ui/Ob_BaseForm.h"
#include "masterdata/ui/ORVO_LagerzugangFrameUnit.h"

class TORVO_LagerzugangForm : public TBaseForm
{
    Q_OBJECT
public:
    // The open window, or none.
    static TORVO_LagerzugangForm *Instance();
    // Opens the window (or refills the open one) and brings it to the front.
    static TORVO_LagerzugangForm *Zeige(orvo::db::Database &database, const TZugangsAufruf &aufruf,
                                        TXDGridEditFrame *artikelGrid = nullptr, TXDGridEditFrame *detailGrid = nullptr);

    ~TORVO_LagerzugangForm() override;
    TOrvo_LagerzugangFrame *Frame() const { return frame_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit TORVO_LagerzugangForm(orvo::db::Database &database);

    TOrvo_LagerzugangFrame *frame_;
};

class TOrvo_LagerzugangOeffner : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOrvo_LagerzugangOeffner(orvo::db::Database &database);
    ~TOrvo_LagerzugangOeffner() override;

    // ZUGANG article;count;weight;unit;slot;own order;remark opens or refills the window.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // The call the command stands for.
    static TZugangsAufruf Aufruf(const QString &params);

private:
    orvo::db::Database &db_;
};
