// The protocol of the settings pages: loaded once on the first activation, changes counted only
// after loading, the host told whenever the changed flag moves.
#include "core/ui/Ob_SetupFrame.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TestPage : public TSetupFrame
{
public:
    TestPage() : TSetupFrame(nullptr, QStringLiteral("TestPage"), 130)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit = new QLineEdit);
        layout->addWidget(box = new QCheckBox(QStringLiteral("für alle sperren")));
        WatchControls();
    }
    void SetValues() override
    {
        ++loads;
        edit->setText(QStringLiteral("2,5")); // filling the controls is no change
        TSetupFrame::SetValues();
    }
    bool Activate() override { return allow && TSetupFrame::Activate(); }

    QLineEdit *edit;
    QCheckBox *box;
    int loads = 0;
    bool allow = true;
};

} // namespace

TEST(SetupFrame, LoadsOnceCountsChangesAfterLoadingAndTellsTheHost)
{
    TempWorkDir work;
    TestPage page;
    QList<bool> told;
    QObject::connect(&page, &TSetupFrame::changedChanged, [&](TSetupFrame *p, bool changed) {
        EXPECT_EQ(p, &page);
        told << changed;
    });
    EXPECT_EQ(page.Tag(), 130);
    page.box->setChecked(true); // before loading: not a change
    EXPECT_FALSE(page.Changed());

    page.allow = false;
    EXPECT_FALSE(page.Activate());
    EXPECT_EQ(page.loads, 0);
    page.allow = true;
    ASSERT_TRUE(page.Activate());
    EXPECT_EQ(page.loads, 1);
    EXPECT_TRUE(page.ValuesLoaded());
    EXPECT_FALSE(page.Changed());
    EXPECT_TRUE(told.isEmpty());

    page.edit->setText("2,5,7");
    page.box->setChecked(false);
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(told, QList<bool>({true}));

    // Looking at another page and coming back loses nothing: the values are not loaded again
    // and the changes still wait to be applied.
    page.Activate();
    EXPECT_EQ(page.loads, 1);
    EXPECT_EQ(page.edit->text(), "2,5,7");
    EXPECT_TRUE(page.Changed());
    page.SetChanged(false); // applied
    page.SuppressChanges = true;
    page.edit->setText("1");
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(told, QList<bool>({true, false}));
    EXPECT_TRUE(page.Validate());
}
