#pragma once
// Base of the long-lived non-visual modules (database, backup, messaging, e-mail, web shop).

#include "core/Ob_CommandHandler.h"
#include "core/Ob_LogCategories.h"

#include <QObject>

class TOb_BaseDatamodul : public QObject, public ICommandHandler
{
    Q_OBJECT
public:
    // className is the name written in the create and destroy lines of the program log.
    explicit TOb_BaseDatamodul(const QString &className, QObject *parent = nullptr);
    ~TOb_BaseDatamodul() override;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override { return className_; }

    void RegisterHandler(const QString &name) { names_.registerNames(this, name, true); }
    void RegisterNames(const QString &names) { names_.registerNames(this, names, true); }
    const QString &HandlerName() const { return names_.handlerName(); }
    const QString &FirstHandlerName() const { return names_.firstHandlerName(); }

    void trace(const QString &text, tTraceLevel level = TRACE_INFO) const;
    // Reports progress to the start-up window.
    static void StartupStatus(const QString &text);

private:
    QString className_;
    THandlerNames names_;
};
