#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// After the usual lines, prints each row of ours beside the peers doing the same work, from medians.
// A row named `BM_<Work>_Ours/<args>` is ours; `BM_<Work>_<Peer>/<args>` is a peer's, and stands beside
// every row of ours with the same work whose arguments are its own or end with them (so a peer row
// without the leading arguments, a memory floor say, stands beside them all).
class ComparisonTable : public benchmark::ConsoleReporter {
public:
    ComparisonTable() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            repetitions_ = std::max<std::int64_t>(repetitions_, run.repetitions);
            Row& row = rows_[run.run_name.function_name + "/" + run.run_name.args];
            const double ms =
                run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median)
                row.median = ms;
            else
                row.times.push_back(ms);
            const auto threads = run.counters.find("thread_count");
            if (threads != run.counters.end()) row.threads = static_cast<int>(threads->second.value);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::vector<Line> lines;
        for (const auto& [name, row] : rows_) {
            const Parts ours = partsOf(name);
            if (ours.side != "Ours") continue;
            for (const auto& [peerName, peer] : rows_) {
                const Parts p = partsOf(peerName);
                if (p.side == "Ours" || p.work != ours.work || !endsWithArgs(ours.args, p.args)) continue;
                lines.push_back({ours.work, ours.args, row, p.side, peer});
            }
        }
        if (lines.empty()) return;
        std::FILE* out = stdout;
        std::fprintf(out,
                     "\nOurs beside peers doing the same work: medians of up to %lld repetitions in ms, the "
                     "threads of each side, ours/peer below 1 where ours is faster.\n",
                     static_cast<long long>(repetitions_));
        std::fprintf(out, "%-20s %-36s %10s %4s  %-22s %10s %4s %9s\n", "work", "arguments", "ours ms", "thr",
                     "peer", "peer ms", "thr", "ours/peer");
        for (const Line& l : lines) {
            const double ours = l.ours.value(), peer = l.peer.value();
            std::fprintf(out, "%-20s %-36s %10.3f %4s  %-22s %10.3f %4s %9.2f\n", l.work.c_str(),
                         l.args.c_str(), ours, threadText(l.ours).c_str(), l.peerName.c_str(), peer,
                         threadText(l.peer).c_str(), peer > 0 ? ours / peer : 0.0);
        }
        std::fflush(out);
    }

private:
    struct Row {
        double median = -1;
        std::vector<double> times;
        int threads = 0;
        // The median aggregate when there were repetitions, else the middle of the runs reported.
        double value() const {
            if (median >= 0 || times.empty()) return median;
            std::vector<double> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
    };
    struct Line {
        std::string work, args;
        Row ours;
        std::string peerName;
        Row peer;
    };
    struct Parts {
        std::string work, side, args;
    };

    static std::string threadText(const Row& row) {
        return row.threads > 0 ? std::to_string(row.threads) : "?";
    }

    // "BM_Blur_Ours/w:1000/" → work "Blur", side "Ours", arguments "w:1000".
    static Parts partsOf(const std::string& name) {
        std::string head = name.substr(0, name.find('/'));
        std::string args = name.size() > head.size() ? name.substr(head.size() + 1) : "";
        while (!args.empty() && args.back() == '/')
            args.pop_back();
        if (head.rfind("BM_", 0) == 0) head = head.substr(3);
        const auto cut = head.rfind('_');
        if (cut == std::string::npos) return {head, "", args};
        return {head.substr(0, cut), head.substr(cut + 1), args};
    }

    static bool endsWithArgs(const std::string& ours, const std::string& peer) {
        if (peer.empty() || peer == ours) return true;
        return ours.size() > peer.size() && ours.compare(ours.size() - peer.size(), peer.size(), peer) == 0 &&
               ours[ours.size() - peer.size() - 1] == '/';
    }

    std::map<std::string, Row> rows_;
    std::int64_t repetitions_ = 1;
};

// Runs the benchmarks named on the command line and prints the comparison table after them.
inline int runComparisons(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparisonTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
