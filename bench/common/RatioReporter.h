#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace korva::bench {

// Keeps the median of each benchmark's repetitions so that a run can print its ratios to the
// baseline measured in the same run. Wall time where a server does part of the work; processor
// time where the machine's disk and its other users are not what is measured. Both clocks are
// kept, for reports that show the two.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Wall, Processor };
    explicit RatioReporter(Clock clock = Clock::Wall) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median") {
                const std::string& name = r.run_name.function_name;
                wall[name] = r.GetAdjustedRealTime();
                processor[name] = r.GetAdjustedCPUTime();
                times[name] = clock_ == Clock::Wall ? wall[name] : processor[name];
                for (const auto& [counter, value] : r.counters)
                    counters[name][counter] = value.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
    std::map<std::string, double> wall;
    std::map<std::string, double> processor;
    // The medians of each benchmark's user counters.
    std::map<std::string, std::map<std::string, double>> counters;

private:
    Clock clock_;
};

} // namespace korva::bench
