// Why writing an output failed, in words that name the cause: memory, a full disk, the
// process's file size limit, or a drawing that could not be made. Shown in the window's message
// and after "cannot write FILE:" on the command line.
#pragma once

#include <QString>

enum class EWriteFailure {
    Memory,         // a writer could not get the memory it works in
    DiskFull,       // no space left on the device, or the user's quota is used up
    FileSizeLimit,  // the file would grow past the process's file size limit (ulimit -f)
    Drawing,        // the picture to write (a grid) could not be drawn, for want of memory
};

QString WriteFailureText(EWriteFailure failure);

// The reason a write failed with the system's error nErrno: a full disk, the file size limit or
// short memory in the words above, anything else as the system says it.
QString WriteFailureReason(int nErrno);
