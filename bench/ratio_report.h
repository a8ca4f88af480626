// Prints what Google Benchmark prints, and keeps the best time of every benchmark so that the
// ratios (ours / peer per pane, echo / no echo, point operation / physical reference) can be
// tabled at the end of the run.
#pragma once

#include "bench/bench_commands.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The tables of ratios, in Markdown, for each size that was run.
    void PrintTables(const std::vector<std::string>& sizes) const;
    // The live preview's table: per size and command, the update, the same run on the document,
    // their ratio, a change while a run computes, and the user-interface thread's share.
    void PrintPreviewTable(const std::vector<std::string>& sizes, const std::vector<std::string>& commands) const;

private:
    // Best real time in milliseconds of one iteration of the benchmark of that name; < 0 if
    // it did not run.
    double Best(const std::string& strName) const;

    // Best of a counter over the repetitions of the benchmark of that name; < 0 if none.
    double BestCounter(const std::string& strName, const std::string& strCounter) const;

    std::map<std::string, double> m_best;
    std::map<std::string, double> m_bestCounter;  // by name + "#" + counter
};
