/*
 * Builds a question dialog from message lines split at ';' and checks the centred text and its
 * fixed-pitch font. It also checks that Enter on a lower-case default button does not close the
 * dialog.
 */
#include "core/Ob_MessageBoxes.h"
#include "core/ui/Ob_MessageDialog.h"
#include "tests/fixtures/Screenshots.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(MessageDialog, ShowsThePaddedLinesInFixedPitchAndGuardsALowerCaseDefault)
{
    // The 20-character first line is padded with (34 − 20) / 2 = 7 blanks to centre it over the
    // 34-character second line. The {n} ending is dropped from the text, and No becomes the
    // default button.
    TMessageRequest request = FormatMessageLines(QStringLiteral("Auftrag A-1 löschen?;Die Positionen werden mitgelöscht.{n}"));
    request.kind = TMsgKind::Question;
    request.buttons = {TMsgButton::Yes, TMsgButton::No};
    TMessageDialog dialog(request);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const auto *text = dialog.findChild<QLabel *>(QStringLiteral("MessageText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "       Auftrag A-1 löschen?\nDie Positionen werden mitgelöscht.");
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch()); // blanks line up only in a fixed pitch
    SaveScreenshot(&dialog, "message-question");

    QPushButton *no = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->isDefault())
            no = button;
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->text(), "&Nein");
    QTest::keyClick(no, Qt::Key_Return); // a habitual Enter is refused
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(no, Qt::Key_Tab);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}
