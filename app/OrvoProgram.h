/*
 * Declares the object that owns one program run: run() performs start-up, the event loop and
 * shutdown, and returns the exit code.
 */
#pragma once
// The start and the end of the program, in their fixed order.

#include "app/BatchMode.h"

#include <QApplication>
#include <memory>

class TLinuxSystemControl;
class TOrvoModules;
class TSingleInstance;
class tDLLController;
class TDialogUserInterface;

class TOrvoProgram
{
public:
    explicit TOrvoProgram(QApplication &app);
    ~TOrvoProgram();
    int run();

private:
    void startUp();
    bool refuseSecondInstance();
    void showStartupWindow();
    void loadPlugins();
    void runBatchJob();
    void shutDown();
    void terminate(int signal);

    QApplication &app_;
    TBatchJob batch_;
    // Stays 0 unless a failed start, an unreadable batch file or a refused second instance sets
    // it.
    int exitCode_ = 0;
    // Set from the signal callback; start-up then goes no further.
    bool terminating_ = false;
    std::unique_ptr<TLinuxSystemControl> systemControl_;
    std::unique_ptr<TDialogUserInterface> dialogs_;
    std::unique_ptr<TSingleInstance> instance_;
    std::unique_ptr<tDLLController> plugins_;
    std::unique_ptr<TOrvoModules> modules_;
};
