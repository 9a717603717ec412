#pragma once
// Summary lines that the benchmark binary prints after Google Benchmark's table,
// one per measured figure, e.g. "store-bench us_per_write=12.3".
#include <string>

namespace bench {
void Summary(const std::string& line);
}
