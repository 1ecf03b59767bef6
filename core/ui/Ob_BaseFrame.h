#pragma once
// Base of every embedded frame: registers as command handler under its instance name and
// is initialised and laid out by its window.

#include "core/Ob_CommandHandler.h"
#include "core/Ob_LogCategories.h"

#include <QFrame>

// The instance count of a frame class that can exist several times (one static per class).
class TInstanceCounter
{
public:
    int change(int increment)
    {
        count_ += increment;
        return count_;
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

class TObBaseFrame : public QFrame, public ICommandHandler
{
    Q_OBJECT
public:
    // counter: the class's instance counter when the frame can exist several times. The base
    // counts with it at construction, before a subclass could (its overrides are not reachable
    // from a base constructor), so a frame class declares its counter here instead of overriding.
    explicit TObBaseFrame(QWidget *parent = nullptr, const QString &name = QString(),
                          TInstanceCounter *counter = nullptr);
    ~TObBaseFrame() override;

    tTraceLevel TraceLevel = TRACE_INFO;

    // Frames do not skip names registered before.
    void RegisterNames(const QString &names) { names_.registerNames(this, names, false); }
    const QString &HandlerName() const { return names_.handlerName(); }
    const QString &FirstHandlerName() const { return names_.firstHandlerName(); }
    // name, followed by "_" + instance number when more than one instance exists.
    virtual QString InstanceName(const QString &name) const;
    // Changes and returns the instance count of the frame class; a class without a counter
    // traces "no refcount for this class" (DEBUG) and answers 0.
    int GetRefCount(int increment);
    // From GetRefCount(1) at construction; 0 for a class that keeps no count.
    int instanceNumber() const { return instanceNumber_; }
    bool initialising() const { return initialising_; }

    virtual void initBaseFrame();
    // Returns the previous layout-done flag.
    virtual bool SetFrameLayout();

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override;

    void trace(const QString &text, tTraceLevel level = TRACE_INFO) const;
    // Captions are translated the first time the frame is shown (once).
    bool takeTranslateOnFirstShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    THandlerNames names_;
    TInstanceCounter *counter_ = nullptr;
    int instanceNumber_ = 0;
    bool initialising_ = true;
    bool translateOnFirstShow_ = true;
    bool layoutDone_ = false;
};
