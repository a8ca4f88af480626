// The busy cursor for work that runs to its end without events (a command, an open, an export):
// CWaitCursor shows it over the program's windows for as long as it lives. CNormalCursor brings
// the ordinary arrow back for a while, for a message box that such work shows, and leaves the
// cursor as it was afterwards.
#pragma once

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

class CNormalCursor
{
public:
    CNormalCursor();
    ~CNormalCursor();
    CNormalCursor(const CNormalCursor&) = delete;
    CNormalCursor& operator=(const CNormalCursor&) = delete;

private:
    bool m_bOverridden;  // only a busy cursor is covered; with none, the cursor is left alone
};
