#pragma once
// Every command-aware module implements ICommandHandler and registers with the message controller.
// Owners own their handlers; the registry holds plain pointers and never keeps a handler alive.

#include <QString>
#include <QStringList>

class ICommandHandler
{
public:
    virtual ~ICommandHandler() = default;
    // True means handled: delivery stops. result is an optional answer text.
    virtual bool ExecCommand(const QString &command, const QString &params, QString &result) = 0;
    virtual QString GetHandlerClassName() const = 0;
    // Lines separated by '|'.
    virtual QString GetHelpText() const { return QStringLiteral("no help available"); }
};

// Names a handler registered under, shared by all base classes. The handler leaves the
// registry when its names go (in its base class's destruction).
class THandlerNames
{
public:
    THandlerNames() = default;
    ~THandlerNames();
    THandlerNames(const THandlerNames &) = delete;
    THandlerNames &operator=(const THandlerNames &) = delete;

    // Registers each name of the list (split at ',', ';' and ' ') in list order.
    // skipKnown: names this handler registered before are skipped (windows do, frames do not).
    void registerNames(ICommandHandler *handler, const QString &names, bool skipKnown);
    const QString &handlerName() const { return handlerName_; }
    const QString &firstHandlerName() const { return firstHandlerName_; }
    const QStringList &registeredNames() const { return names_; }

private:
    ICommandHandler *handler_ = nullptr;
    QString handlerName_;
    QString firstHandlerName_;
    QStringList names_;
};

// Base of non-visual helpers: not handled, "no help available"; leaves the registry on destruction.
class TAbstractHandler : public ICommandHandler
{
public:
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override { return QStringLiteral("TAbstractHandler"); }

    void RegisterNames(const QString &names) { names_.registerNames(this, names, true); }
    const QString &HandlerName() const { return names_.handlerName(); }
    const QString &FirstHandlerName() const { return names_.firstHandlerName(); }

protected:
    THandlerNames names_;
};
