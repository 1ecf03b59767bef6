#pragma once
// Base of every embedded frame: registers as command handler under its instance name and
// is initialised and laid out by its window.

#include "core/Ob_CommandHandler.h"
#include "core/Ob_LogCategories.h"

#include <QFrame>

class TObBaseFrame : public QFrame, public ICommandHandler
{
    Q_OBJECT
public:
    explicit TObBaseFrame(QWidget *parent = nullptr, const QString &name = QString());
    ~TObBaseFrame() override;

    tTraceLevel TraceLevel = TRACE_INFO;

    // Frames do not skip names registered before.
    void RegisterNames(const QString &names) { names_.registerNames(this, names, false); }
    const QString &HandlerName() const { return names_.handlerName(); }
    const QString &FirstHandlerName() const { return names_.firstHandlerName(); }
    // name, followed by "_" + instance number when more than one instance exists.
    virtual QString InstanceName(const QString &name) const;
    // Counts the instances of the frame class; the default keeps no count.
    virtual int GetRefCount(int increment);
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
    // Subclasses that count instances call this from their constructor.
    void fetchInstanceNumber() { instanceNumber_ = GetRefCount(1); }
    void releaseInstanceNumber() { GetRefCount(-1); }
    void showEvent(QShowEvent *event) override;

private:
    THandlerNames names_;
    int instanceNumber_ = 0;
    bool initialising_ = true;
    bool translateOnFirstShow_ = true;
    bool layoutDone_ = false;
};

// A counter per frame class for GetRefCount overrides.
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
