// Every command against the machine's floor: the time a memcpy takes to move as many bytes as
// the command must read and write, on as many threads, beside the command's own time as a run
// without a window has it (the document's RunCommand with the step threads set).
//
// The bytes a command must move, for a W x H picture (4 bytes a pixel everywhere):
//   read    4 W H x the passes over the picture it must make at least (1, or 2 where no pixel
//           can be written before the whole picture has been seen: SourcePasses)
//   written 4 W H x the panes it fills
// The floor is a memcpy of half their sum: a copy reads and writes as many bytes as it copies,
// so it moves read + written bytes in all, as the command must.
//
//   tavro_bench --floor [--sizes=WxH] [--threads=N] [--turns=K] [--check]
#pragma once

#include "res/command_table.h"

#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

struct CFloorOptions {
    int nThreads = 1;  // the command's step threads and the copy's threads
    int nTurns = 7;    // timed pairs (command and copy, in alternating order) after a first run
};

struct CFloorRow {
    const CCommandDesc* pCmd = nullptr;
    int nPasses = 0;        // passes over the picture the command must make at least
    int nPanes = 0;         // panes it fills
    double dBytes = 0;      // bytes read and written, as above
    double dMs = 0;         // median of the command's timed turns
    double dFloorMs = 0;    // median of the copy's
    double dRatio = 0;      // median of the turns' command / copy
    bool bFilled = false;   // every pane it fills holds two colours at least afterwards
};

// Passes over the picture command cmd must make at least before its last pixel is written.
int SourcePasses(const CCommandDesc& cmd);

// One row for every command of the table that runs anything, in the table's order.
std::vector<CFloorRow> MeasureFloor(const QImage& picture, const CFloorOptions& options);

// The rows as a table (Markdown), with what they were measured on.
void PrintFloorTable(std::FILE* pFile, const std::vector<CFloorRow>& rows, const QImage& picture,
                     const CFloorOptions& options, const std::string& strConditions);

// Whether the rows measure something: one for every command that runs anything, each with bytes
// to move, a positive floor, a positive finite time and ratio, and its panes written. Empty when
// they do; otherwise one line for each fault.
std::string FloorRowFaults(const std::vector<CFloorRow>& rows);

// Whether the floor's copy on nThreads threads copies every byte of a block, rounds after round.
bool FloorCopiesEveryByte(int nThreads);

// The --floor mode of the benchmark program (argv without the program's own flag before it).
int RunFloorTable(int argc, char* argv[]);
