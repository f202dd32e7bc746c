#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace korva::bench {

// Keeps the median of each benchmark's repetitions so that a run can print its ratios to the
// baseline measured in the same run. Wall time where a server does part of the work; processor
// time where the machine's disk and its other users are not what is measured.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Wall, Processor };
    explicit RatioReporter(Clock clock = Clock::Wall) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median") {
                times[r.run_name.function_name] =
                    clock_ == Clock::Wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
                cpuTimes[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
    // This process's processor time, whatever the clock: on a busy machine the steadier figure.
    std::map<std::string, double> cpuTimes;

private:
    Clock clock_;
};

} // namespace korva::bench
