#!/usr/bin/env bash
# The conditions a benchmark's figures were measured under, printed after
# them: the machine's cores and its load (other work running beside it).
echo "conditions: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"
