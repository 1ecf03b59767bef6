/*
 * Base of embedded frames. A counter shared by the frames of a class, when one is given, numbers
 * each instance on construction and is decremented on destruction. The frame's captions are
 * translated on its first show unless takeTranslateOnFirstShow has taken that step over. The form
 * calls initBaseFrame and SetFrameLayout.
 */
#include "core/ui/Ob_BaseFrame.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_CaptionTranslator.h"

TObBaseFrame::TObBaseFrame(QWidget *parent, const QString &name, TInstanceCounter *counter)
    : QFrame(parent)
    , counter_(counter)
{
    if (!name.isEmpty())
        setObjectName(name);
    // The count after the increment becomes this frame's number, 1 for the first; without a
    // counter it is 0.
    instanceNumber_ = GetRefCount(1);
}

TObBaseFrame::~TObBaseFrame()
{
    if (counter_)
        counter_->change(-1);
}

QString TObBaseFrame::GetHandlerClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString TObBaseFrame::InstanceName(const QString &name) const
{
    // Instance 3 of "Grid" gives "Grid_3"; numbers 0 and 1 keep the plain name.
    return instanceNumber_ > 1 ? name + QStringLiteral("_") + QString::number(instanceNumber_) : name;
}

int TObBaseFrame::GetRefCount(int increment)
{
    if (counter_)
        return counter_->change(increment);
    trace(QStringLiteral("no refcount for this class"), TRACE_DEBUG);
    return 0;
}

void TObBaseFrame::initBaseFrame()
{
    trace(QStringLiteral("initBaseFrame()"), TRACE_INVOC);
    initialising_ = false;
}

bool TObBaseFrame::SetFrameLayout()
{
    trace(QStringLiteral("SetFrameLayout()"), TRACE_INVOC);
    // Returning the previous flag lets callers tell the first layout (false) from a repeated one.
    const bool previous = layoutDone_;
    layoutDone_ = true;
    return previous;
}

bool TObBaseFrame::ExecCommand(const QString &, const QString &, QString &)
{
    return false;
}

void TObBaseFrame::trace(const QString &text, tTraceLevel level) const
{
    Trace(text, objectName(), level, LOG_NONE);
}

bool TObBaseFrame::takeTranslateOnFirstShow()
{
    // Taking the flag clears it, so a caller that translates the frame itself keeps showEvent from
    // translating it again.
    const bool first = translateOnFirstShow_;
    translateOnFirstShow_ = false;
    return first;
}

void TObBaseFrame::showEvent(QShowEvent *event)
{
    if (translateOnFirstShow_) {
        translateOnFirstShow_ = false;
        TranslateWidgetCaptions(this, objectName());
    }
    QFrame::showEvent(event);
}
