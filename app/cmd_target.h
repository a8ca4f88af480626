// The next one along the command route after the frame: the application, with the commands
// that belong to no window (About, New, Open, print set-up). The frame passes on what neither
// the document nor it handles, and knows the application only as this.
#pragma once

#include "res/resource.h"

class CCmdTarget
{
public:
    virtual bool HandlesCommand(UINT nID) const = 0;
    // Runs command nID; false when this target does not handle it.
    virtual bool OnCmdMsg(UINT nID) = 0;

protected:
    ~CCmdTarget() = default;
};
