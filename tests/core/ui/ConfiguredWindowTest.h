#pragma once
// Windows on a work folder with its main configuration open, a message controller and a user
// interface that records boxes and cancels modal windows.

#include "core/Ob_CodePage.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Rights.h"
#include "core/Ob_iniVars.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <gtest/gtest.h>

class ConfiguredWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateMessageController(); }
    void TearDown() override
    {
        FreeMessageController();
        CloseMainConfiguration();
        SetAdminCheck(nullptr);
    }
    // Writes the main configuration (code page 1252, as the firm's files are) and opens it as
    // the start does.
    void configure(const QString &ini)
    {
        work.writeFile("OrvoWinZe.INI", ToCp1252(ini));
        ASSERT_TRUE(OpenMainConfiguration());
    }
    void setAdmin(bool admin)
    {
        SetAdminCheck([admin] { return admin; });
    }

    TempWorkDir work;
    RecordingUserInterface ui;
};
