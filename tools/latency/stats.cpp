// Nearest-rank percentiles.
#include "tools/latency/stats.h"

#include <algorithm>
#include <cmath>

namespace latency {

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // With 10 samples, p = 95 gives ceil(9.5) = 10, the largest, and p = 50 gives 5, the lower of
    // the two middle samples.
    auto rank = static_cast<long>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
    rank = std::clamp(rank, 1L, static_cast<long>(samples.size()));
    return samples[static_cast<size_t>(rank - 1)];
}

}  // namespace latency
