#pragma once
// Summary lines that the benchmark binary prints after Google Benchmark's table,
// one per measured figure, e.g. "store-bench us_per_write=12.3".
#include <string>

namespace bench {
// One summary line; a later line with the same key (its first word unless given)
// replaces it.
void Summary(const std::string& line, const std::string& key = "");
}  // namespace bench
