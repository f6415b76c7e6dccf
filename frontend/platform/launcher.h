#pragma once
// Starting the system's programs. A program is started by its bare file name
// from the current directory (never looked up on PATH), with the command line
// as its only argument text, standard input and output on /dev/null, no
// other handle inherited, in the front end's environment and current
// directory. While the front end waits for the program, its standard error
// is read through a pipe and its last bytes kept; a program not waited for
// has it on /dev/null.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// How a program ended, and the end of what it wrote to its standard error.
struct ProgramOutcome {
    // Standard error beyond this is dropped from the front: a program that
    // writes without end must not fill the front end's memory, and the
    // message area shows a few lines only.
    static constexpr qsizetype ErrorTailBound = 4096;

    int exitStatus = 0;     // the status it ended with; 0 when ended by a signal
    int signalNumber = 0;   // the signal that ended it, 0 when it ended by itself
    QByteArray errorTail;   // the last ErrorTailBound bytes at most
    bool errorCut = false;  // earlier bytes of standard error were dropped

    bool Failed() const { return exitStatus != 0 || signalNumber != 0; }
};

// Returns the program's exit status (128 + the signal's number when a signal
// ended it; 0 when wait is false); how it ended, with the end of its
// standard error, goes to ended when given and waited for. A program that
// cannot be started raises QelError with the text "Failed to excecute
// program <appName>. Error Code <errno>".
uint32_t RunProgramAndWait(const QString &appName, const QString &cmdLine, bool wait,
                           ProgramOutcome *ended = nullptr);

// The lines that tell the user that the program failed: none when it ended
// with status 0; otherwise one line that names the program and how it ended,
// then what it wrote to its standard error (in the files' code page, a line
// cut at the front marked "...").
QStringList FailureReport(const QString &program, const ProgramOutcome &outcome);
