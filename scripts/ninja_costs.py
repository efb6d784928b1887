#!/usr/bin/env python3
"""Summarises a build's .ninja_log: seconds per target (compiles and link),
the costliest single steps, and totals for tests, libraries, benchmarks, fuzz.
    scripts/ninja_costs.py build/.ninja_log [how-many]
Times are wall seconds of each step as ninja saw them; with other work on the
machine they are inflated, so read them as proportions."""
import collections
import re
import sys

log = sys.argv[1]
top = int(sys.argv[2]) if len(sys.argv) > 2 else 15
steps = {}
with open(log) as f:
    for line in f:
        if line.startswith('#'):
            continue
        start, end, _, out, _ = line.rstrip('\n').split('\t')
        steps[out] = (int(end) - int(start)) / 1000.0  # a later run of a step replaces the earlier

per_target = collections.Counter()
per_kind = collections.Counter()
for out, secs in steps.items():
    m = re.search(r'CMakeFiles/([^/]+)\.dir/', out)
    target = m.group(1) if m else out.rsplit('/', 1)[-1]
    per_target[target] += secs
    top_dir = out.split('/', 1)[0]
    kind = {'tests': 'tests', 'bench': 'bench', 'fuzz': 'fuzz'}.get(top_dir, 'libraries/programs')
    kind += ' compile' if out.endswith('.o') else ' link/other'
    per_kind[kind] += secs

print(f'{len(steps)} steps, {sum(steps.values()):.0f} s in all')
for kind, secs in sorted(per_kind.items(), key=lambda kv: -kv[1]):
    print(f'  {kind:32s} {secs:8.0f} s')
print(f'costliest targets (compiles and link):')
for target, secs in per_target.most_common(top):
    print(f'  {target:40s} {secs:8.0f} s')
print(f'costliest steps:')
for out, secs in sorted(steps.items(), key=lambda kv: -kv[1])[:top]:
    print(f'  {out[-70:]:70s} {secs:8.1f} s')
