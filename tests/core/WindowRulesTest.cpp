/*
 * Checks the pure rules behind several window commands with no widgets involved: status and
 * progress parameters, snapping beside the main window, caption translation keys, exit countdown
 * requests and the restart shell script.
 */
#include "core/Ob_ExitCountdown.h"
#include "core/Ob_RestartScript.h"
#include "core/Ob_WindowRules.h"

#include <gtest/gtest.h>

TEST(WindowCommands, StatusAndProgressParameters)
{
    // Status parameters are text;colour;panel, and the text "_" is shown as an empty panel.
    const TStatusParams yellow = ParseStatusParams("_;clYellow;2");
    EXPECT_EQ(yellow.panel, 2);
    EXPECT_EQ(yellow.color, "clYellow");
    EXPECT_EQ(PanelDisplayText(yellow.text), "");
    EXPECT_EQ(ParseStatusParams("Backup fertig").panel, 1);
    EXPECT_TRUE(ParseStatusParams("@clear;;3").clear);
    EXPECT_EQ(PanelDisplayText("&Speichern"), "Speichern");

    struct Case { const char *params; int panel, count, max; };
    // Progress parameters are panel, count and maximum, split here by a comma, "=", "/", a blank
    // or "|". An empty string gives panel 1 with zero count and maximum.
    const Case cases[] = {{"1,50,0", 1, 50, 0}, {"2=5/10", 2, 5, 10}, {"3 7|9", 3, 7, 9}, {"", 1, 0, 0}};
    for (const Case &c : cases) {
        const TProgressParams p = ParseProgressParams(c.params);
        EXPECT_EQ(p.panel, c.panel) << c.params;
        EXPECT_EQ(p.count, c.count) << c.params;
        EXPECT_EQ(p.max, c.max) << c.params;
    }
}

TEST(WindowSnapping, NearTheMainWindowsEdges)
{
    const QRect main(500, 100, 800, 600);
    struct Case { QRect window; TSnapMode mode; QPoint snapped; };
    // A snapped window sits flush against the main window's side with its top at the main window's
    // top: x = 500 − 300 = 200 on the left and x = 500 + 800 = 1300 on the right. Gaps of 60 and
    // 40 pixels snap; gaps of 100 do not.
    const Case cases[] = {
        {QRect(140, 130, 300, 200), TSnapMode::LeftOfMain, QPoint(200, 100)},   // right edge 440, 60 from 500
        {QRect(1340, 60, 300, 200), TSnapMode::RightOfMain, QPoint(1300, 100)}, // left edge 40 from 1300
        {QRect(140, 200, 300, 200), TSnapMode::None, QPoint(140, 200)},         // tops 100 apart
        {QRect(100, 100, 300, 200), TSnapMode::None, QPoint(100, 100)},         // 100 from the left edge
    };
    for (const Case &c : cases) {
        const TSnapMode mode = SnapModeFor(c.window, main);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(ApplySnapMode(c.window, main, mode).topLeft(), c.snapped);
    }
}

// Ampersands, punctuation and blanks are dropped from the key, and a key left with only digits
// becomes empty, so the numeric captions here get no key.
TEST(CaptionKeys, PunctuationGoesNumbersStayUntranslated)
{
    EXPECT_EQ(CaptionKey("&Speichern"), "Speichern");
    EXPECT_EQ(CaptionKey("Ü&ber OrvoWin..."), "ÜberOrvoWin");
    EXPECT_EQ(CaptionKey("Datei: (neu) - 1/2"), "Dateineu12");
    EXPECT_EQ(CaptionKey("1024"), "");
    EXPECT_EQ(CaptionKey("1,5"), ""); // "15" is a number
    EXPECT_EQ(CaptionKey(" - "), "");
    EXPECT_EQ(CaptionSection("LAGER", true), "Default");
    EXPECT_EQ(CaptionSection("FieldTitles.Lager", true), "FieldTitles.Lager");
    EXPECT_EQ(CaptionSection("LAGER", false), "LAGER");
}

// A negative number gives a countdown of that many seconds that cannot be cancelled, and a
// positive one gives a cancellable countdown. CountdownText shows minutes and seconds (125 as
// 02:05) and clamps negatives to 00:00.
TEST(ExitCountdown, RequestsAndDisplay)
{
    EXPECT_EQ(ParseCloseRequest("0").kind, TCloseRequest::ExitNow);
    EXPECT_EQ(ParseCloseRequest("").kind, TCloseRequest::ExitNow);
    EXPECT_EQ(ParseCloseRequest("cancel").kind, TCloseRequest::CancelCountdown);
    EXPECT_EQ(ParseCloseRequest("30,CANCEL").kind, TCloseRequest::CancelCountdown);
    const TCloseRequest fixed = ParseCloseRequest("-30");
    EXPECT_EQ(fixed.kind, TCloseRequest::Countdown);
    EXPECT_EQ(fixed.seconds, 30);
    EXPECT_FALSE(fixed.cancellable);
    EXPECT_TRUE(ParseCloseRequest("120").cancellable);
    EXPECT_EQ(CountdownText(30), "00:30");
    EXPECT_EQ(CountdownText(125), "02:05");
    EXPECT_EQ(CountdownText(-3), "00:00");
}

TEST(RestartScript, WaitsForThisProcessAndKillsNothing)
{
    // The arguments are the command line, the start folder, the process id to wait for and a delay
    // in seconds. Each argument is single-quoted, with an embedded quote written as '\''.
    const QString script = RestartScriptText({"/opt/orvo/OrvoWinZe", "STATION=3", "WORKPATH=/srv/o'rvo daten"},
                                             "/opt/orvo", 4711, 3);
    EXPECT_EQ(RestartScriptName("/opt/orvo/OrvoWinZe"), "restart_OrvoWinZe.sh");
    EXPECT_TRUE(script.startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(script.contains("while kill -0 4711 2>/dev/null; do sleep 1; done\n"));
    EXPECT_TRUE(script.contains("sleep 3\n"));
    EXPECT_TRUE(script.contains("cd '/opt/orvo' || exit 1\n"));
    EXPECT_TRUE(script.contains("exec '/opt/orvo/OrvoWinZe' 'STATION=3' 'WORKPATH=/srv/o'\\''rvo daten'"));
    EXPECT_FALSE(script.contains("kill -9"));
    EXPECT_FALSE(script.contains("pkill"));
    EXPECT_FALSE(script.contains("killall"));
}
