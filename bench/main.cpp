#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

#include "summary.h"

namespace bench {
namespace {
std::map<std::string, std::string>& Lines() {
    static std::map<std::string, std::string> lines;
    return lines;
}
}  // namespace

// Keyed by the first word so a benchmark run several times keeps its last figure.
void Summary(const std::string& line, const std::string& key) {
    Lines()[key.empty() ? line.substr(0, line.find(' ')) : key] = line;
}
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [key, line] : bench::Lines()) std::cout << line << "\n";
    return 0;
}
