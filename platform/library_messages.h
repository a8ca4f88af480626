// What the picture libraries print on their own. libpng and libtiff write their warnings and
// errors straight to standard error, before and around the program's own message; while a
// CLibraryMessages lives, standard error goes to a scratch file instead, so that what they said
// can be folded into the program's message, or dropped.
#pragma once

#include <QByteArray>
#include <QString>

class CLibraryMessages
{
public:
    CLibraryMessages();
    // Standard error comes back once the last of those alive at a time ends.
    ~CLibraryMessages();
    CLibraryMessages(const CLibraryMessages&) = delete;
    CLibraryMessages& operator=(const CLibraryMessages&) = delete;

    // What the libraries wrote since this one began, as one line ("libpng error: Read Error;
    // ..."), at most a few of their lines; empty when they said nothing, and when another
    // thread decoded at the same time (whose lines could not be told apart from these: they
    // are dropped).
    QString Text() const;

private:
    long long m_nStart = -1;  // where this one's part of the scratch file begins
    bool m_bShared = false;   // another capture was alive when this one began
    long long m_nOverlapsAtStart = 0;
};

// Catching is off until the program turns it on (the program does, at its start): a test or
// a fuzzer keeps every line of its own, reports of a crash included, where it expects them.
void CatchLibraryMessages(bool bCatch);

// Writes to the program's real standard error, also while libraries' lines are being caught.
void WriteStandardError(const QByteArray& text);
