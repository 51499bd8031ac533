// Summaries of a benchmark's samples: median, percentiles, worst.
#pragma once

#include <vector>

namespace latency {

// The p-th percentile (0 < p <= 100) by nearest rank; 0 for no samples.
double percentile(std::vector<double> samples, double p);

}  // namespace latency
