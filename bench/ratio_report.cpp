/*
 * Collects the fastest time and the lowest counter values of each benchmark while the console
 * report prints, then turns them into Markdown tables of ratios on standard output. ReportRuns
 * fills two maps keyed by benchmark name; the printing methods read them through Best and
 * BestCounter, so they show results only once the runs have been reported. Names are rebuilt as
 * size, slash, command, slash, variant, and must match the registered ones exactly, or the cell
 * reads as not run. A negative number stands for "no value" throughout: Ratio passes it on, Cell
 * prints it as a dash, and no target comparison is met by it.
 */
#include "bench/ratio_report.h"

#include <string>

#include "bench/peer.h"

#include <algorithm>
#include <cstdio>

void CRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    // The base class still prints the usual console lines; the code below only records.
    ConsoleReporter::ReportRuns(runs);
    // Means, medians and other aggregates are skipped, since they are not single measurements, and
    // so are runs that ended in an error, whose times mean nothing.
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        // Every benchmark here reports in milliseconds.
        const double dMs = run.GetAdjustedRealTime();
        // The function name leaves out suffixes the library appends, such as "/iterations:9" or
        // "/real_time", so lookups by the plain registered name succeed.
        const std::string& strName = run.run_name.function_name;
        auto it = m_best.find(strName);
        if (it == m_best.end())
            m_best.emplace(strName, dMs);
        else
            it->second = std::min(it->second, dMs);
        // Each counter keeps its own minimum, so two counters of one benchmark may come from
        // different repetitions. This suits counters where less is better, such as times.
        for (const auto& [strCounter, counter] : run.counters) {
            const std::string strKey = strName + "#" + strCounter;
            auto itCounter = m_bestCounter.find(strKey);
            if (itCounter == m_bestCounter.end())
                m_bestCounter.emplace(strKey, counter.value);
            else
                itCounter->second = std::min(itCounter->second, counter.value);
        }
    }
}

// Must join name and counter with the same "#" as ReportRuns does.
double CRatioReporter::BestCounter(const std::string& strName, const std::string& strCounter) const
{
    auto it = m_bestCounter.find(strName + "#" + strCounter);
    return it == m_bestCounter.end() ? -1.0 : it->second;
}

double CRatioReporter::Best(const std::string& strName) const
{
    auto it = m_best.find(strName);
    return it == m_best.end() ? -1.0 : it->second;
}

namespace {
// The format must take exactly one double. Zero is a real value and is printed; only negatives
// become a dash.
std::string Cell(double dValue, const char* pszFormat)
{
    if (dValue < 0)
        return "-";
    char sz[32];
    std::snprintf(sz, sizeof sz, pszFormat, dValue);
    return sz;
}

// A missing numerator, or a denominator that is missing or zero, gives -1, so there is never a
// division by zero. A zero numerator gives a true ratio of 0.
double Ratio(double dA, double dB)
{
    return dA < 0 || dB <= 0 ? -1.0 : dA / dB;
}
} // namespace

void CRatioReporter::PrintTables(const std::vector<std::string>& sizes) const
{
    for (const std::string& strSize : sizes) {
        const double dMemset = Best(strSize + "/ref/memset");
        const double dMemcpy = Best(strSize + "/ref/memcpy");
        // A size gets a section if a memory reference or at least one command without echo was
        // timed; a filtered run therefore prints no empty sections.
        bool bAny = dMemset >= 0 || dMemcpy >= 0;
        for (const CBenchCommand& cmd : BenchCommands())
            bAny = bAny || Best(strSize + "/" + cmd.pszName + "/no_echo") >= 0;
        if (!bAny)
            continue;
        std::printf("\n### %s, single thread, best of the run's repetitions\n\n", strSize.c_str());
        std::printf("Physical reference, one pane (W x H x 4 bytes): memset %s ms, memcpy %s ms.",
                    Cell(dMemset, "%.2f").c_str(), Cell(dMemcpy, "%.2f").c_str());
        const double dLoad = Best(strSize + "/load_bmp24");
        if (dLoad >= 0)
            std::printf(" Loading the 24-bit BMP: %.1f ms.", dLoad);
        static const char* const kKinds[][2] = {{"png", "PNG"}, {"jpeg", "JPEG"}};
        for (const auto& kind : kKinds) {
            const double dKind = Best(strSize + "/load_" + kind[0]);
            if (dKind >= 0 && dLoad > 0)
                std::printf(" The %s: %.1f ms, %.2f times the BMP.", kind[1], dKind, dKind / dLoad);
        }
        const double dGrid = Best(strSize + "/grid");
        if (dGrid >= 0)
            std::printf(" Drawing the 2 x 2 grid: %.1f ms.", dGrid);
        std::printf("\n\n");
        std::printf("| command | panes | ms, no echo | ms/pane | echo / no echo | peer ms/pane | ours / peer per pane | ours / memcpy per pane | ours / memset per pane |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        // Over target: ours / peer above 2, a point operation above 4 times the copy of a pane,
        // the echo above 1.10 times no echo (the best runs made in turns).
        std::vector<std::string> over;
        for (const CBenchCommand& cmd : BenchCommands()) {
            const std::string strBase = strSize + "/" + cmd.pszName;
            const double dOurs = Best(strBase + "/no_echo");
            const double dEcho = Best(strBase + "/echo");
            if (dOurs < 0 && dEcho < 0)
                continue;
            // With only the echo timed, dOurs is -1 and four panes give -0.25: still negative, so
            // still "no value".
            const double dPerPane = cmd.nPanes > 0 ? dOurs / cmd.nPanes : -1.0;
            const int nPeerPanes = CPeer::PanesOf(cmd);
            const double dPeer = Best(strBase + "/peer");
            // The peer may write fewer panes than the command, so each side is divided by its own
            // count. For example, 8 ms over 4 panes is 2.00, a peer's 3 ms over 2 panes is 1.50,
            // and the ratio is 1.33.
            const double dPeerPerPane = nPeerPanes > 0 && dPeer >= 0 ? dPeer / nPeerPanes : -1.0;
            // The echo's cost from the runs made in turns where there are some.
            const double dPairEcho = BestCounter(strBase + "/echo_pair", "echo_ms");
            const double dPairAlone = BestCounter(strBase + "/echo_pair", "alone_ms");
            const double dEchoRatio = dPairEcho >= 0 && dPairAlone > 0 ? dPairEcho / dPairAlone
                                                                       : Ratio(dEcho, dOurs);
            const double dPeerRatio = Ratio(dPerPane, dPeerPerPane);
            // Other commands get -1 here, which leaves their cells blank below and keeps them off
            // the over-target list.
            const double dCopyRatio = cmd.bPointOp ? Ratio(dPerPane, dMemcpy) : -1.0;
            const double dSetRatio = cmd.bPointOp ? Ratio(dPerPane, dMemset) : -1.0;
            // The temporary strings behind c_str() live until the whole printf call ends, so the
            // pointers stay valid.
            std::printf("| %s | %d | %s | %s | %s | %s | %s | %s | %s |\n", cmd.pszName, cmd.nPanes,
                        Cell(dOurs, "%.2f").c_str(), Cell(dPerPane, "%.2f").c_str(),
                        Cell(dEchoRatio, "%.3f").c_str(), Cell(dPeerPerPane, "%.2f").c_str(),
                        Cell(dPeerRatio, "%.2f").c_str(),
                        cmd.bPointOp ? Cell(dCopyRatio, "%.2f").c_str() : "",
                        cmd.bPointOp ? Cell(dSetRatio, "%.2f").c_str() : "");
            if (dPeerRatio > 2.0)
                over.push_back(std::string(cmd.pszName) + " ours / peer " + Cell(dPeerRatio, "%.2f"));
            if (dCopyRatio > 4.0)
                over.push_back(std::string(cmd.pszName) + " ours / memcpy " + Cell(dCopyRatio, "%.2f"));
            // A command that does next to nothing (placeholder, split and merge) is all noise.
            if (dEchoRatio > 1.10 && dOurs >= 0.05)
                over.push_back(std::string(cmd.pszName) + " echo / no echo " + Cell(dEchoRatio, "%.3f"));
        }
        // Commands held to one of the original commands: time per pane against its time per pane.
        bool bHeader = false;
        for (const CBenchCommand& cmd : BenchCommands()) {
            if (!cmd.pszHeldTo)
                continue;
            // Compared as strings, because equal names may sit at different addresses. An unknown
            // name leaves pRef null.
            const CBenchCommand* pRef = nullptr;
            for (const CBenchCommand& ref : BenchCommands())
                if (std::string(ref.pszName) == cmd.pszHeldTo)
                    pRef = &ref;
            const double dOurs = Best(strSize + "/" + cmd.pszName + "/no_echo");
            const double dRef = pRef ? Best(strSize + "/" + pRef->pszName + "/no_echo") : -1.0;
            // The order matters: a null pRef makes dRef -1, so the test stops before pRef->nPanes
            // is read.
            if (dOurs < 0 || dRef < 0 || cmd.nPanes <= 0 || pRef->nPanes <= 0)
                continue;
            // The header waits for the first row, so a size without such pairs prints no empty
            // table.
            if (!bHeader) {
                std::printf("\n| command | held to | ms/pane | its ms/pane | ratio | target |\n|---|---|---:|---:|---:|---:|\n");
                bHeader = true;
            }
            // For example, 6 ms over 3 panes against 4 ms over 4 panes is 2.00 to 1.00, a ratio of
            // 2.00; it is listed as over if dHeldTo is below that.
            const double dRatio = Ratio(dOurs / cmd.nPanes, dRef / pRef->nPanes);
            std::printf("| %s | %s | %s | %s | %s | %.1f |\n", cmd.pszName, cmd.pszHeldTo,
                        Cell(dOurs / cmd.nPanes, "%.2f").c_str(), Cell(dRef / pRef->nPanes, "%.2f").c_str(),
                        Cell(dRatio, "%.2f").c_str(), cmd.dHeldTo);
            if (dRatio > cmd.dHeldTo)
                over.push_back(std::string(cmd.pszName) + " / " + cmd.pszHeldTo + " " + Cell(dRatio, "%.2f"));
        }
        std::printf("\nOver target at %s: %s\n", strSize.c_str(), over.empty() ? "none" : "");
        for (const std::string& str : over)
            std::printf("- %s\n", str.c_str());
    }
    std::fflush(stdout);
}

void CRatioReporter::PrintPreviewTable(const std::vector<std::string>& sizes,
                                       const std::vector<std::string>& commands) const
{
    std::printf("\n### Live preview (ms; value changed, result in place)\n\n");
    std::printf("| size | command | update | direct run | update / direct | changed again mid-run | "
                "UI thread | first after a command |\n|---|---|---:|---:|---:|---:|---:|---:|\n");
    for (const std::string& strSize : sizes) {
        for (const std::string& strCmd : commands) {
            const std::string strBase = strSize + "/preview/" + strCmd;
            const double dUpdate = Best(strBase + "/update");
            const double dDirect = Best(strBase + "/direct");
            // Either time is enough for a row; whatever else was not run shows as a dash.
            if (dUpdate < 0 && dDirect < 0)
                continue;
            std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", strSize.c_str(), strCmd.c_str(),
                        Cell(dUpdate, "%.2f").c_str(), Cell(dDirect, "%.2f").c_str(),
                        Cell(Ratio(dUpdate, dDirect), "%.2f").c_str(), Cell(Best(strBase + "/retarget"), "%.2f").c_str(),
                        Cell(Best(strBase + "/ui_thread"), "%.3f").c_str(),
                        Cell(Best(strBase + "/first_after_command"), "%.2f").c_str());
        }
    }
    std::fflush(stdout);
}
