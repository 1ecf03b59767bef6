#include "app/tools/TerminalSecret.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

struct termios gSaved {};
volatile std::sig_atomic_t gEchoOff = 0;

// An interrupt while echo is off must not leave the terminal blind.
void RestoreAndRaise(int signal)
{
    if (gEchoOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool ReadLine(std::string &line)
{
    line.clear();
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == '\n')
            return true;
        line.push_back(char(c));
    }
    return !line.empty();
}

} // namespace

bool InputIsTerminal()
{
    return isatty(STDIN_FILENO) == 1;
}

bool ReadSecretLine(const QString &prompt, QString &line)
{
    std::string text;
    bool read = false;
    if (InputIsTerminal()) {
        tcgetattr(STDIN_FILENO, &gSaved);
        struct termios quiet = gSaved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(s, RestoreAndRaise);
        gEchoOff = 1;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        // The prompt only once echo is off: nothing typed after it is shown.
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        read = ReadLine(text);
        tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
        gEchoOff = 0;
        std::fputs("\n", stderr);
    } else {
        read = ReadLine(text);
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    line = QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
    // Leave no copy of the secret in freed memory.
    std::memset(text.data(), 0, text.size());
    return read;
}
